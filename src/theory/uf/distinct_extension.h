// Decides the DISTINCT literals of the UF theory without expanding them:
// for each class of the equality engine it keeps the asserted DISTINCT
// atoms with a child in the class, so that two children of one atom
// becoming equal is a conflict. Negated atoms and model collisions are
// handled by lemmas at last call.
#ifndef TOVRA__THEORY__UF__DISTINCT_EXTENSION_H
#define TOVRA__THEORY__UF__DISTINCT_EXTENSION_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/undo_hash_map.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace tovra::internal {

class EagerProofGenerator;

namespace theory {

class TheoryInferenceManager;
class TheoryState;

namespace uf {

class DistinctProofGenerator;

/**
 * The per-class lists are plain vectors reused across contexts: a
 * context-dependent count per representative says how many of their
 * leading entries are valid, and a stale tail is cut off before the next
 * entry is appended.
 */
class DistinctExtension : protected EnvObj
{
 public:
  DistinctExtension(Env& env, TheoryState& state, TheoryInferenceManager& im);
  ~DistinctExtension() override;

  /** Registers an asserted DISTINCT literal; may raise a conflict. */
  void assertDistinct(TNode atom, bool pol, TNode fact);
  /**
   * The class of t2 was merged into that of t1, which stays; a conflict
   * found here waits for the next check.
   */
  void eqNotifyMerge(TNode t1, TNode t2);
  /**
   * Raises a pending conflict at any effort; at last call also reduces the
   * negated atoms and refutes the model collisions of positive ones.
   */
  void check(Theory::Effort level);
  bool needsCheckLastEffort() const;

 private:
  /** Sends the conflict that eq, two children of atom equal, shows. */
  void sendConflict(const Node& eq, const Node& atom);
  /** Sends the lemmas of the negated atoms not yet reduced; any sent? */
  bool reduceNegatedAtoms();
  /** Sends a lemma for each two children of an atom equal in the model. */
  void checkModelCollisions();

  Node d_false;
  TheoryState& d_state;
  TheoryInferenceManager& d_im;
  /** How many leading entries of a representative's lists are valid. */
  context::CDHashMap<Node, uint64_t> d_repFactCount;
  /** The asserted atoms with a child in a representative's class. */
  std::unordered_map<Node, std::vector<Node>> d_repFacts;
  /** Parallel to d_repFacts: the child of that atom in the class. */
  std::unordered_map<Node, std::vector<Node>> d_repTerms;
  context::CDList<Node> d_negFacts;
  /** How many entries of d_negFacts were reduced. */
  context::CDO<uint64_t> d_negFactsDone;
  context::CDList<Node> d_posFacts;
  /** Only with theory proofs. */
  std::shared_ptr<DistinctProofGenerator> d_proofGen;
  std::shared_ptr<EagerProofGenerator> d_conflictPg;
  /**
   * A conflict found by a merge: two children of an atom that became
   * equal. Its formula (and (= left right) atom) is built only when it is
   * sent, since later merges may replace it first. The atom and its
   * children stay alive while the atom is asserted, which is at least as
   * long as the level that set the conflict.
   */
  struct PendingConflict
  {
    TNode d_left;
    TNode d_right;
    TNode d_atom;
  };
  context::CDO<PendingConflict> d_pendingConflict;
  /**
   * Scratch space, reused so that a merge allocates nothing: the first
   * place of each atom in the lists of the absorbed class, and the child
   * of each class among the children of an asserted atom.
   */
  context::UndoHashMap<TNode, uint64_t, std::hash<TNode>> d_firstOf;
  context::UndoHashMap<TNode, TNode, std::hash<TNode>> d_childOf;
};

}  // namespace uf
}  // namespace theory
}  // namespace tovra::internal

#endif
