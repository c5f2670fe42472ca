#include "theory/quantifiers/ieval/inst_evaluator_manager.h"

#include "options/options.h"

namespace tovra::internal::theory::quantifiers::ieval {

InstEvaluatorManager::InstEvaluatorManager(Env& env,
                                           QuantifiersState& qs,
                                           TermDb& tdb)
    : QuantifiersUtil(env), d_qstate(qs), d_tdb(tdb)
{
}

InstEvaluatorManager::~InstEvaluatorManager() {}

bool InstEvaluatorManager::reset(Theory::Effort e)
{
  for (auto& ev : d_evals)
  {
    ev.second->resetAll(false);
  }
  return true;
}

InstEvaluator* InstEvaluatorManager::getEvaluator(Node q, TermEvaluatorMode tev)
{
  options::IevalMode mode = options().quantifiers.ieval;
  if (tev == TermEvaluatorMode::NONE || mode == options::IevalMode::Off)
  {
    return nullptr;
  }
  std::unique_ptr<InstEvaluator>& ev = d_evals[{q, tev}];
  if (ev == nullptr)
  {
    ev = std::make_unique<InstEvaluator>(d_env,
                                         d_qstate,
                                         d_tdb,
                                         tev,
                                         mode == options::IevalMode::UseLearn);
    ev->watch(q);
  }
  return ev.get();
}

}  // namespace tovra::internal::theory::quantifiers::ieval
