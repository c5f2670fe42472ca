#include "decision/decision_engine.h"

#include "expr/node_algorithm.h"
#include "util/resource_manager.h"

namespace tovra::internal::decision {

DecisionEngine::DecisionEngine(Env& env,
                               prop::CDCLTSatSolver* ss,
                               prop::CnfStream* cs)
    : EnvObj(env), d_satSolver(ss), d_cnfStream(cs)
{
}

prop::SatLiteral DecisionEngine::getNext(bool& stopSearch)
{
  resourceManager()->spendResource(Resource::DecisionStep);
  return getNextInternal(stopSearch);
}

bool DecisionEngine::isTheoryLiteral(TNode n)
{
  return expr::isTheoryAtom(n.getKind() == kind::NOT ? n[0] : n);
}

DecisionEngineEmpty::DecisionEngineEmpty(Env& env)
    : DecisionEngine(env, nullptr, nullptr)
{
}

bool DecisionEngineEmpty::isDone() { return false; }

void DecisionEngineEmpty::addAssertions(const std::vector<TNode>&) {}

prop::SatLiteral DecisionEngineEmpty::getNextInternal(bool&)
{
  return prop::undefSatLiteral;
}

}  // namespace tovra::internal::decision
