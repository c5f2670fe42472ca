#include "smt/pf_manager.h"

#include "util/exception.h"

namespace tovra::internal::smt {

PfManager::PfManager(Env& env) : EnvObj(env)
{
  throwNotYetSupported("producing proofs");
}

ProofNodeManager* PfManager::getProofNodeManager() const
{
  throwNotYetSupported("producing proofs");
}

ProofLogger* PfManager::getProofLogger() const
{
  throwNotYetSupported("producing proofs");
}

}  // namespace tovra::internal::smt
