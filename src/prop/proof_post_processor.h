// Connects the SAT refutation to the clause conversion: every clause leaf
// of the refutation is replaced by the CNF proof of that clause.
#ifndef TOVRA__PROP__PROOF_POST_PROCESSOR_H
#define TOVRA__PROP__PROOF_POST_PROCESSOR_H

#include <map>
#include <memory>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/proof_node.h"
#include "proof/proof_node_updater.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofGenerator;

namespace prop {

/**
 * The proofs spliced in are blocked: the walk never enters them again,
 * until a user pop forgets them.
 */
class ProofPostprocessCallback : protected EnvObj,
                                 public ProofNodeUpdaterCallback
{
 public:
  ProofPostprocessCallback(Env& env, ProofGenerator* pg);

  /** Forgets the leaf proofs of an earlier run. */
  void initializeUpdate();
  /** Every assumption leaf that is not blocked. */
  bool shouldUpdate(std::shared_ptr<ProofNode> pn,
                    const std::vector<Node>& fa,
                    bool& continueUpdate) override;
  /** Splices in the generator's proof of the leaf's fact. */
  bool update(Node res,
              ProofRule id,
              const std::vector<Node>& children,
              const std::vector<Node>& args,
              CDProof* cdp,
              bool& continueUpdate) override;
  void addBlocked(std::shared_ptr<ProofNode> pfn);
  bool isBlocked(std::shared_ptr<ProofNode> pfn);

 private:
  /**
   * Hashes by the node's identity, as membership is: a node changed in
   * place after it was blocked is still found.
   */
  struct PtrHash
  {
    size_t operator()(const std::shared_ptr<ProofNode>& p) const
    {
      return std::hash<const ProofNode*>()(p.get());
    }
  };

  ProofGenerator* d_proofGenerator;
  context::CDHashSet<std::shared_ptr<ProofNode>, PtrHash> d_blocked;
  std::map<Node, std::shared_ptr<ProofNode>> d_assumptionProofs;
};

class ProofPostprocess : protected EnvObj
{
 public:
  ProofPostprocess(Env& env, ProofGenerator* pg);
  /** Connects pf in place. */
  void process(std::shared_ptr<ProofNode> pf);

 private:
  ProofPostprocessCallback d_callback;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
