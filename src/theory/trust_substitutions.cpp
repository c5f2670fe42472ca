#include "theory/trust_substitutions.h"

#include "smt/env.h"
#include "util/exception.h"

namespace tovra::internal::theory {

TrustSubstitutionMap::TrustSubstitutionMap(Env& env,
                                           context::Context* c,
                                           const std::string& name,
                                           TrustId trustId,
                                           MethodId ssId)
    : EnvObj(env),
      d_ctx(c),
      d_subs(c, true),
      d_name(name),
      d_trustId(trustId),
      d_ssId(ssId)
{
  if (env.getProofNodeManager() != nullptr)
  {
    throwNotYetSupported("proofs of substitutions");
  }
}

void TrustSubstitutionMap::addSubstitution(TNode, TNode, ProofGenerator*)
{
  throwNotYetSupported("trusted substitution maps");
}

void TrustSubstitutionMap::addSubstitutions(TrustSubstitutionMap&)
{
  throwNotYetSupported("trusted substitution maps");
}

Node TrustSubstitutionMap::apply(Node n, Rewriter* r)
{
  return d_subs.apply(n, r, nullptr, nullptr);
}

}  // namespace tovra::internal::theory
