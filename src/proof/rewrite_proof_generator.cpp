#include "proof/rewrite_proof_generator.h"

#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal {

RewriteProofGenerator::RewriteProofGenerator(Env& env, MethodId id)
    : EnvObj(env), d_id(id)
{
  addMethodIds(nodeManager(),
               d_pargs,
               MethodId::SB_DEFAULT,
               MethodId::SBA_SEQUENTIAL,
               d_id);
}

std::shared_ptr<ProofNode> RewriteProofGenerator::getProofFor(Node fact)
{
  if (fact.getKind() != kind::EQUAL)
  {
    return nullptr;
  }
  if (d_env.rewriteViaMethod(fact[0], d_id) != fact[1])
  {
    return nullptr;
  }
  std::vector<Node> args{fact[0]};
  args.insert(args.end(), d_pargs.begin(), d_pargs.end());
  return d_env.getProofNodeManager()->mkNode(
      ProofRule::MACRO_SR_EQ_INTRO, {}, args, fact);
}

std::string RewriteProofGenerator::identify() const
{
  return "RewriteProofGenerator";
}

}  // namespace tovra::internal
