#include "prop/prop_engine.h"

#include "util/exception.h"

namespace tovra::internal::prop {

namespace {

[[noreturn]] void notBuilt()
{
  throwNotYetSupported("the propositional engine");
}

}  // namespace

PropEngine::PropEngine(Env& env, TheoryEngine* te)
    : EnvObj(env), d_theoryEngine(te)
{
}

PropEngine::~PropEngine() {}

void PropEngine::assertLemma(theory::InferenceId,
                             TrustNode,
                             theory::LemmaProperty)
{
  notBuilt();
}

Node PropEngine::ensureLiteral(TNode) { notBuilt(); }

Node PropEngine::getPreprocessedTerm(TNode) { notBuilt(); }

Node PropEngine::getPreprocessedTerm(TNode,
                                     std::vector<Node>&,
                                     std::vector<Node>&)
{
  notBuilt();
}

Node PropEngine::getValue(TNode) const { notBuilt(); }

bool PropEngine::hasValue(TNode, bool&) const { notBuilt(); }

bool PropEngine::isDecision(Node) const { notBuilt(); }

bool PropEngine::isFixed(TNode) const { notBuilt(); }

uint32_t PropEngine::getAssertionLevel() const { notBuilt(); }

bool PropEngine::isSatLiteral(TNode) const { notBuilt(); }

void PropEngine::preferPhase(TNode, bool) { notBuilt(); }

void PropEngine::getBooleanVariables(std::vector<Node>&) const { notBuilt(); }

}  // namespace tovra::internal::prop
