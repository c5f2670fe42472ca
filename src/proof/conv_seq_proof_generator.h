// Proves t0 = tn for a term converted by a fixed sequence of conversions,
// each with its own generator, by transitivity over their proofs.
#ifndef TOVRA__PROOF__CONV_SEQ_PROOF_GENERATOR_H
#define TOVRA__PROOF__CONV_SEQ_PROOF_GENERATOR_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"

namespace tovra::internal {

class ProofNodeManager;

class TConvSeqProofGenerator : public ProofGenerator
{
 public:
  /**
   * ts (not owned, never empty) are the generators of the conversions, in
   * order; the conversions recorded follow c, which must not be null.
   */
  TConvSeqProofGenerator(ProofNodeManager* pnm,
                         const std::vector<ProofGenerator*>& ts,
                         context::Context* c,
                         std::string name = "TConvSeqProofGenerator");
  ~TConvSeqProofGenerator() override;

  /** Conversion index turned t into s. */
  void registerConvertedTerm(Node t, Node s, size_t index);
  /** The proof of the equality f over the whole sequence. */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** The proof of f over the conversions start to end, both included. */
  std::shared_ptr<ProofNode> getSubsequenceProofFor(Node f,
                                                    size_t start,
                                                    size_t end);
  /**
   * The rewrite from the first to the last of the terms of one conversion
   * run (one more term than conversions), justified by the one generator
   * that changed it or by this one; null when the ends are equal.
   */
  TrustNode mkTrustRewriteSequence(const std::vector<Node>& cterms);
  std::string identify() const override;

 private:
  using NodeIndexPair = std::pair<Node, size_t>;
  struct NodeIndexPairHash
  {
    size_t operator()(const NodeIndexPair& p) const
    {
      return std::hash<Node>()(p.first) * 31 + p.second;
    }
  };

  ProofNodeManager* d_pnm;
  std::vector<ProofGenerator*> d_tconvs;
  context::CDHashMap<NodeIndexPair, Node, NodeIndexPairHash> d_converted;
  std::string d_name;
};

}  // namespace tovra::internal

#endif
