// The proof-producing bit-blaster: it bit-blasts atoms through a node
// bit-blaster and, when the theories produce proofs, records how, so that
// the equality of an atom with its bit-blasted formula can be proved. In
// coarse mode each atom gets one MACRO_BV_BITBLAST step; in fine-grained
// mode every bit-vector term below it gets a BV_BITBLAST_STEP and the
// steps are joined by term conversion.
#ifndef TOVRA__THEORY__BV__BITBLAST__PROOF_BITBLASTER_H
#define TOVRA__THEORY__BV__BITBLAST__PROOF_BITBLASTER_H

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "proof/proof_generator.h"
#include "smt/env_obj.h"
#include "theory/bv/bitblast/node_bitblaster.h"

namespace tovra::internal {

class TConvProofGenerator;
class TermContext;

namespace theory {

class TheoryModel;
class TheoryState;

namespace bv {

/** Proves the recorded equalities of atoms with their bit-blasted forms. */
class BitblastProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /** tcpg may be null while no fine-grained step was recorded. */
  BitblastProofGenerator(Env& env, TConvProofGenerator* tcpg);
  ~BitblastProofGenerator() override;

  /** Records eq: (atom, formula), both null in coarse mode. */
  void addBitblastStep(TNode t, TNode bbt, TNode eq);
  std::shared_ptr<ProofNode> getProofFor(Node eq) override;
  std::string identify() const override
  {
    return "BitblastStepProofGenerator";
  }
  void setConvGenerator(TConvProofGenerator* tcpg) { d_convGenerator = tcpg; }

 private:
  TConvProofGenerator* d_convGenerator;
  std::unordered_map<Node, std::pair<Node, Node>> d_steps;
};

class BBProof : protected EnvObj
{
 public:
  /** state may be null. */
  BBProof(Env& env, TheoryState* state, bool fineGrained);
  ~BBProof() override;

  void bbAtom(TNode node);
  bool isProofsEnabled() const;
  bool hasBBAtom(TNode atom) const;
  bool hasBBTerm(TNode node) const;
  Node getStoredBBAtom(TNode node);
  void getBBTerm(TNode node, std::vector<Node>& bits) const;
  bool collectModelValues(TheoryModel* m, const std::set<Node>& relevantTerms);
  ProofGenerator* getProofGenerator() { return d_stepGenerator.get(); }

 private:
  /** t over the bit-blasted forms of its children. */
  Node reconstruct(TNode t);
  /** Made with the first proof step: its construction needs proofs. */
  TConvProofGenerator* getConvGenerator();

  std::unique_ptr<NodeBitblaster> d_bitblaster;
  std::unique_ptr<TermContext> d_termContext;
  std::unique_ptr<TConvProofGenerator> d_convGenerator;
  std::unique_ptr<BitblastProofGenerator> d_stepGenerator;
  /** The BITVECTOR_FROM_BOOLS form of every term recorded finely. */
  std::unordered_map<Node, Node> d_bitblastedTerms;
  bool d_fineGrained;
};

}  // namespace bv
}  // namespace theory
}  // namespace tovra::internal

#endif
