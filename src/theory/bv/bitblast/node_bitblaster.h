// The bit-blaster over Boolean nodes: bit i of a term treated as a
// variable is the BITVECTOR_BIT term of index i over it, so no fresh
// propositional variables are made. It caches the definition of every atom
// (the result of the atom's strategy on the rewritten atom, simplified) and
// reads model values of terms from the SAT values of their bits.
#ifndef TOVRA__THEORY__BV__BITBLAST__NODE_BITBLASTER_H
#define TOVRA__THEORY__BV__BITBLAST__NODE_BITBLASTER_H

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "smt/env_obj.h"
#include "theory/bv/bitblast/bitblaster.h"
#include "theory/bv/bitblast/circuit_simplifier.h"

namespace tovra::internal::theory {

class TheoryModel;
class TheoryState;

namespace bv {

class NodeBitblaster : public TBitblaster<Node>, protected EnvObj
{
 public:
  /** state may be null: then no bit has a SAT value. */
  NodeBitblaster(Env& env, TheoryState* state);
  ~NodeBitblaster() override;

  /** The constant of the SAT values of the bits; unassigned bits read 0. */
  Node getModelFromSatSolver(TNode term, bool fullModel) override;
  /** This bit-blaster has no SAT solver of its own. */
  prop::SatSolver* getSatSolver() override;
  void bbAtom(TNode atom) override;
  void bbTerm(TNode term, Bits& bits) override;
  void makeVariable(TNode term, Bits& bits) override;
  /** atom itself. */
  Node getBBAtom(TNode atom) const override;
  bool hasBBAtom(TNode atom) const override;
  void storeBBAtom(TNode atom, Node def) override;

  /** The strategy of the atom's kind on the atom as it is. */
  Node applyAtomBBStrategy(TNode atom);
  /** The definition of the bit-blasted atom, negated below a NOT. */
  Node getStoredBBAtom(TNode atom);
  /** Adds every term bit-blasted as a variable. */
  void computeRelevantTerms(std::set<Node>& termSet);
  /** Asserts the values of the variables among terms; false on refusal. */
  bool collectModelValues(TheoryModel* m, const std::set<Node>& terms);
  /** Whether term was bit-blasted as a variable. */
  bool isVariable(TNode term);

 private:
  /** Simplifies definitions unless they must be proved by rewriting. */
  CircuitSimplifier d_simplifier;
  std::unordered_set<Node> d_variables;
  std::unordered_map<Node, Node> d_bbAtoms;
  TheoryState* d_state;
};

}  // namespace bv
}  // namespace tovra::internal::theory

#endif
