// Files proofs that a component holds when it derives a fact, keyed by the
// formula each proves, and hands out trust nodes naming itself. It also
// builds small proofs of one rule application.
#ifndef TOVRA__PROOF__EAGER_PROOF_GENERATOR_H
#define TOVRA__PROOF__EAGER_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

/**
 * Filing under a key that is present replaces the stored proof; a pop
 * restores the earlier one. Nothing checks that a proof proves its key.
 * The operations that build proofs need the environment's proof node
 * manager; it never tests whether proofs are on.
 */
class EagerProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /** Entries follow c, or a private context that never pops. */
  EagerProofGenerator(Env& env,
                      context::Context* c = nullptr,
                      const std::string& name = "EagerProofGenerator");
  ~EagerProofGenerator() override;

  /** The proof filed under exactly f, or null. */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** Whether a proof is filed under exactly f. */
  bool hasProofFor(Node f) override;

  void setProofFor(Node f, std::shared_ptr<ProofNode> pf);
  /** Files under (not conf). */
  void setProofForConflict(Node conf, std::shared_ptr<ProofNode> pf);
  void setProofForLemma(Node lem, std::shared_ptr<ProofNode> pf);
  /** Files under (=> exp lit). */
  void setProofForPropExp(TNode lit, Node exp, std::shared_ptr<ProofNode> pf);

  /** A lemma (or conflict) for n proven by pf; null for a null pf. */
  TrustNode mkTrustNode(Node n,
                        std::shared_ptr<ProofNode> pf,
                        bool isConflict = false);
  /**
   * conc by one step of the rule from exp; with premises the trusted
   * formula is what the SCOPE over them concludes: (=> P conc), or
   * (not P) when conc is false. Null when the step does not check.
   */
  TrustNode mkTrustNode(Node conc,
                        ProofRule id,
                        const std::vector<Node>& exp,
                        const std::vector<Node>& args,
                        bool isConflict = false);
  /** As above with a TRUST step of the identifier. */
  TrustNode mkTrustNodeTrusted(Node conc,
                               TrustId id,
                               const std::vector<Node>& exp,
                               const std::vector<Node>& args,
                               bool isConflict = false);
  /** The rewrite a to b by one THEORY_REWRITE step of the rule. */
  TrustNode mkTrustNodeRewrite(const Node& a,
                               const Node& b,
                               ProofRewriteRule id);
  /** The rewrite a to b by one step of the rule. */
  TrustNode mkTrustedRewrite(Node a,
                             Node b,
                             ProofRule id,
                             const std::vector<Node>& args);
  /** The rewrite a to b proven by pf; null for a null pf. */
  TrustNode mkTrustedRewrite(Node a, Node b, std::shared_ptr<ProofNode> pf);
  /** The propagation of n explained by exp, proven by pf. */
  TrustNode mkTrustedPropagation(Node n,
                                 Node exp,
                                 std::shared_ptr<ProofNode> pf);
  /** The lemma (or f (not f)) by a SPLIT step. */
  TrustNode mkTrustNodeSplit(Node f);

  std::string identify() const override;

 private:
  using NodeProofNodeMap =
      context::CDHashMap<Node, std::shared_ptr<ProofNode>>;

  std::string d_name;
  context::Context d_context;
  NodeProofNodeMap d_proofs;
};

}  // namespace tovra::internal

#endif
