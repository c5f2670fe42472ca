// Proves an equality t = s when rewriting t by one fixed method gives s.
#ifndef TOVRA__PROOF__REWRITE_PROOF_GENERATOR_H
#define TOVRA__PROOF__REWRITE_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_generator.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class RewriteProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  RewriteProofGenerator(Env& env, MethodId id = MethodId::RW_REWRITE);

  /**
   * A MACRO_SR_EQ_INTRO step for the equality fact; null for any other
   * fact and for an equality the method does not establish.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  MethodId d_id;
  /** The arguments that name the method after the rewritten term. */
  std::vector<Node> d_pargs;
};

}  // namespace tovra::internal

#endif
