#include "proof/proof_generator.h"

#include <ostream>

#include "proof/proof.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, CDPOverwrite opol)
{
  switch (opol)
  {
    case CDPOverwrite::ALWAYS: return out << "ALWAYS";
    case CDPOverwrite::ASSUME_ONLY: return out << "ASSUME_ONLY";
    case CDPOverwrite::NEVER: return out << "NEVER";
  }
  return out << "CDPOverwrite:unknown";
}

std::shared_ptr<ProofNode> ProofGenerator::getProofFor(Node)
{
  Unreachable() << "ProofGenerator::getProofFor: " << identify()
                << " has no implementation" << std::endl;
}

bool ProofGenerator::addProofTo(Node f,
                                CDProof* pf,
                                CDPOverwrite opolicy,
                                bool doCopy)
{
  std::shared_ptr<ProofNode> pfn = getProofFor(f);
  if (pfn == nullptr)
  {
    return false;
  }
  return pf->addProof(pfn, opolicy, doCopy);
}

bool ProofGenerator::hasProofFor(Node) { return true; }

}  // namespace tovra::internal
