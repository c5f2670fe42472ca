#include "proof/lazy_proof_chain.h"

#include "util/exception.h"

namespace tovra::internal {

LazyCDProofChain::LazyCDProofChain(Env& env,
                                   bool,
                                   context::Context* c,
                                   ProofGenerator*,
                                   bool,
                                   const std::string& name)
    : CDProof(env, c, name, false), d_name(name)
{
  throwNotYetSupported("lazy proof chains");
}

LazyCDProofChain::~LazyCDProofChain() {}

std::shared_ptr<ProofNode> LazyCDProofChain::getProofFor(Node)
{
  throwNotYetSupported("lazy proof chains");
}

std::string LazyCDProofChain::identify() const { return d_name; }

void LazyCDProofChain::addLazyStep(Node, ProofGenerator*)
{
  throwNotYetSupported("lazy proof chains");
}

void LazyCDProofChain::addLazyStep(Node,
                                   ProofGenerator*,
                                   const std::vector<Node>&,
                                   const char*)
{
  throwNotYetSupported("lazy proof chains");
}

bool LazyCDProofChain::hasGenerator(Node) const
{
  throwNotYetSupported("lazy proof chains");
}

ProofGenerator* LazyCDProofChain::getGeneratorFor(Node)
{
  throwNotYetSupported("lazy proof chains");
}

std::map<Node, std::shared_ptr<ProofNode>> LazyCDProofChain::getLinks() const
{
  throwNotYetSupported("lazy proof chains");
}

}  // namespace tovra::internal
