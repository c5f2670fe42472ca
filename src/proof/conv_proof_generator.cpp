#include "proof/conv_proof_generator.h"

#include <ostream>

#include "util/exception.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, TConvPolicy tcpol)
{
  switch (tcpol)
  {
    case TConvPolicy::FIXPOINT: return out << "FIXPOINT";
    case TConvPolicy::ONCE: return out << "ONCE";
  }
  return out << "TConvPolicy:unknown";
}

std::ostream& operator<<(std::ostream& out, TConvCachePolicy tcpol)
{
  switch (tcpol)
  {
    case TConvCachePolicy::STATIC: return out << "STATIC";
    case TConvCachePolicy::DYNAMIC: return out << "DYNAMIC";
    case TConvCachePolicy::NEVER: return out << "NEVER";
  }
  return out << "TConvCachePolicy:unknown";
}

TConvProofGenerator::TConvProofGenerator(Env& env,
                                         context::Context*,
                                         TConvPolicy,
                                         TConvCachePolicy,
                                         std::string name,
                                         TermContext*,
                                         bool)
    : EnvObj(env), d_name(name)
{
  throwNotYetSupported("term-conversion proofs");
}

TConvProofGenerator::~TConvProofGenerator() {}

void TConvProofGenerator::addRewriteStep(
    Node, Node, ProofGenerator*, bool, TrustId, bool, uint32_t)
{
  throwNotYetSupported("term-conversion proofs");
}

void TConvProofGenerator::addRewriteStep(Node,
                                         Node,
                                         ProofRule,
                                         const std::vector<Node>&,
                                         const std::vector<Node>&,
                                         bool,
                                         uint32_t)
{
  throwNotYetSupported("term-conversion proofs");
}

std::shared_ptr<ProofNode> TConvProofGenerator::getProofFor(Node)
{
  throwNotYetSupported("term-conversion proofs");
}

std::shared_ptr<ProofNode> TConvProofGenerator::getProofForRewriting(Node)
{
  throwNotYetSupported("term-conversion proofs");
}

std::string TConvProofGenerator::identify() const { return d_name; }

}  // namespace tovra::internal
