// Records, per fact, the one step that proves it; a proof is built from
// that step only when it is asked for.
#ifndef TOVRA__PROOF__BUFFERED_PROOF_GENERATOR_H
#define TOVRA__PROOF__BUFFERED_PROOF_GENERATOR_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofStep;

/**
 * The steps follow the context. With mkUniqueAssume every premise is the
 * same assumption leaf in every proof built here, so that linking that
 * leaf once links it everywhere; with autoSymm a step recorded for the
 * symmetric form of an equality serves it too.
 */
class BufferedProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  BufferedProofGenerator(Env& env,
                         context::Context* c,
                         bool mkUniqueAssume = false,
                         bool autoSymm = true);

  /**
   * Records ps for fact; refused (false) when fact, or its symmetric
   * form, has a step already and the policy is not ALWAYS.
   */
  bool addStep(Node fact,
               ProofStep ps,
               CDPOverwrite opolicy = CDPOverwrite::NEVER);
  /** The proof of fact from its step; null when none is recorded. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  bool hasProofFor(Node fact) override;
  /**
   * The step recorded for fact itself (not for its symmetric form); null
   * when none is.
   */
  const ProofStep* getStep(Node fact) const;
  std::string identify() const override;

 private:
  using NodeProofStepMap = context::CDHashMap<Node, std::shared_ptr<ProofStep>>;
  using NodeProofNodeMap = context::CDHashMap<Node, std::shared_ptr<ProofNode>>;

  NodeProofStepMap d_facts;
  bool d_mkUniqueAssume;
  bool d_autoSymm;
  /** The assumption leaf of each premise, with mkUniqueAssume. */
  NodeProofNodeMap d_assumptionsToPfNodes;
};

}  // namespace tovra::internal

#endif
