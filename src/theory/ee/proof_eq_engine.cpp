#include "theory/ee/proof_eq_engine.h"

#include "theory/ee/equality_engine.h"
#include "util/exception.h"

namespace tovra::internal::theory::eq {

namespace {

[[noreturn]] void notBuilt()
{
  throwNotYetSupported("the proof-producing equality engine");
}

}  // namespace

ProofEqEngine::ProofEqEngine(Env& env, EqualityEngine& ee)
    : EagerProofGenerator(env, nullptr, "pfee::" + ee.identify()), d_ee(ee)
{
  notBuilt();
}

ProofEqEngine::~ProofEqEngine() {}

bool ProofEqEngine::assertFact(Node,
                               ProofRule,
                               const std::vector<Node>&,
                               const std::vector<Node>&)
{
  notBuilt();
}

bool ProofEqEngine::assertFact(Node, ProofRule, Node, const std::vector<Node>&)
{
  notBuilt();
}

bool ProofEqEngine::assertFact(Node, Node, ProofStepBuffer&) { notBuilt(); }

bool ProofEqEngine::assertFact(Node, Node, ProofGenerator*) { notBuilt(); }

TrustNode ProofEqEngine::assertConflict(Node) { notBuilt(); }

TrustNode ProofEqEngine::assertConflict(ProofRule,
                                        const std::vector<Node>&,
                                        const std::vector<Node>&)
{
  notBuilt();
}

TrustNode ProofEqEngine::assertConflict(const std::vector<Node>&,
                                        ProofGenerator*)
{
  notBuilt();
}

TrustNode ProofEqEngine::assertLemma(Node,
                                     ProofRule,
                                     const std::vector<Node>&,
                                     const std::vector<Node>&,
                                     const std::vector<Node>&)
{
  notBuilt();
}

TrustNode ProofEqEngine::assertLemma(Node,
                                     const std::vector<Node>&,
                                     const std::vector<Node>&,
                                     ProofGenerator*)
{
  notBuilt();
}

TrustNode ProofEqEngine::explain(Node) { notBuilt(); }

}  // namespace tovra::internal::theory::eq
