// The context-dependent store of proof steps, keyed by the fact each step
// proves. Steps are added in any order; a premise without a step is an
// assumption leaf that is updated in place when its step arrives, so every
// proof already holding the leaf sees the step.
#ifndef TOVRA__PROOF__PROOF_H
#define TOVRA__PROOF__PROOF_H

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
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofNode;
class ProofNodeManager;
class ProofStep;
class ProofStepBuffer;

/**
 * With automatic symmetry, an equality is matched up to the orientation of
 * its sides and SYMM steps are made on demand. Entries follow the given
 * context, or a private one that never pops.
 */
class CDProof : protected EnvObj, public ProofGenerator
{
 public:
  CDProof(Env& env,
          context::Context* c = nullptr,
          const std::string& name = "CDProof",
          bool autoSymm = true);
  ~CDProof() override;

  /**
   * The proof of fact, never null: the stored proof, one linked by
   * symmetry, or a new assumption leaf that is stored.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;

  /**
   * Adds a step proving expected by the rule from the premises' facts.
   * With ensureChildren every premise must have a node already; false
   * when it has none, when the step does not check, or when updating the
   * stored node fails. A fact that keeps its node by the policy answers
   * true.
   */
  bool addStep(Node expected,
               ProofRule id,
               const std::vector<Node>& children,
               const std::vector<Node>& args,
               bool ensureChildren = false,
               CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  bool addStep(Node expected,
               const ProofStep& step,
               bool ensureChildren = false,
               CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /** addStep of each buffered step in order; stops at the first failure. */
  bool addSteps(const ProofStepBuffer& psb,
                bool ensureChildren = false,
                CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /** A TRUST step with the arguments id, expected, then args. */
  bool addTrustedStep(Node expected,
                      TrustId id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      bool ensureChildren = false,
                      CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /** A THEORY_REWRITE step for the equality eq; false for a non-equality. */
  bool addTheoryRewriteStep(Node eq,
                            ProofRewriteRule id,
                            bool ensureChildren = false,
                            CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /**
   * Adds a whole proof: linked in as it is, or with doCopy step by step
   * (then false when any step failed).
   */
  bool addProof(std::shared_ptr<ProofNode> pn,
                CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY,
                bool doCopy = false);

  /** Whether fact (or with symmetry its symmetric fact) has a step. */
  bool hasStep(Node fact);
  /** The number of facts with a stored node at the current level. */
  size_t getNumProofNodes() const;
  ProofNodeManager* getManager() const;
  std::string identify() const override;

  /** ASSUME, or SYMM over an assumption once double SYMMs are cancelled. */
  static bool isAssumption(ProofNode* pn);
  /**
   * The fact with the sides of its equality swapped: b = a for a = b, and
   * not (b = a) for not (a = b), when a and b differ; otherwise null.
   */
  static Node getSymmFact(TNode f);
  /** Whether the policy lets a step of rule newId replace pn. */
  static bool shouldOverwrite(ProofNode* pn,
                              ProofRule newId,
                              CDPOverwrite opol);
  /** Equal, or (negated) equalities with their sides crosswise equal. */
  static bool isSame(TNode f, TNode g);

 protected:
  using NodeProofNodeMap =
      context::CDHashMap<Node, std::shared_ptr<ProofNode>>;

  /** The node stored for exactly fact, or null. */
  std::shared_ptr<ProofNode> getProof(Node fact) const;
  /**
   * The node of fact, linked to the node of its symmetric fact when that
   * is a step: made (and stored) when fact has none, or an assumption of
   * fact updated into a SYMM step in place.
   */
  std::shared_ptr<ProofNode> getProofSymm(Node fact);
  /** Connects the uses of the symmetric fact of a newly proven fact. */
  void notifyNewProof(Node expected);

  context::Context d_context;
  NodeProofNodeMap d_nodes;
  std::string d_name;
  bool d_autoSymm;
};

}  // namespace tovra::internal

#endif
