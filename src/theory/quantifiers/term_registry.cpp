#include "theory/quantifiers/term_registry.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/quantifiers/entailment_check.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/ho_term_database.h"
#include "theory/quantifiers/ieval/inst_evaluator_manager.h"
#include "theory/quantifiers/oracle_checker.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_enumeration.h"
#include "theory/quantifiers/term_pools.h"

namespace tovra::internal::theory::quantifiers {

TermRegistry::TermRegistry(Env& env,
                           QuantifiersState& qs,
                           QuantifiersRegistry& qr)
    : EnvObj(env),
      d_termEnum(new TermEnumeration(nullptr)),
      d_termPools(new TermPools(env, qs)),
      d_termDb(env.getLogicInfo().isHigherOrder() ? new HoTermDb(env, qs, qr)
                                                  : new TermDb(env, qs, qr)),
      d_echeck(new EntailmentCheck(env, qs, *d_termDb)),
      d_ievalMan(new ieval::InstEvaluatorManager(env, qs, *d_termDb)),
      d_qmodel(nullptr)
{
  if (options().quantifiers.oracles)
  {
    d_ochecker = std::make_unique<OracleChecker>(env);
  }
}

TermRegistry::~TermRegistry() {}

ieval::InstEvaluator* TermRegistry::getEvaluator(Node q,
                                                 ieval::TermEvaluatorMode tev)
{
  return d_ievalMan->getEvaluator(q, tev);
}

void TermRegistry::finishInit(FirstOrderModel* fm,
                              QuantifiersInferenceManager* qim)
{
  d_qmodel = fm;
  d_termDb->finishInit(qim);
}

void TermRegistry::addQuantifierBody(TNode n) { addTermInternal(n, true); }

void TermRegistry::eqNotifyNewClass(TNode t) { addTermInternal(t, false); }

void TermRegistry::eqNotifyMerge(TNode t1, TNode t2)
{
  d_termDb->eqNotifyMerge(t1, t2);
}

void TermRegistry::addTermInternal(TNode n, bool withinQuant)
{
  if (withinQuant && !options().quantifiers.registerQuantBodyTerms)
  {
    return;
  }
  d_termDb->addTerm(n);
}

Node TermRegistry::getTermForType(TypeNode tn)
{
  if (tn.isClosedEnumerable())
  {
    return d_termEnum->getEnumerateTerm(tn, 0);
  }
  return d_termDb->getOrMakeTypeGroundTerm(tn, false);
}

void TermRegistry::declarePool(Node p, const std::vector<Node>& initValue)
{
  d_termPools->registerPool(p, initValue);
}

void TermRegistry::getTermsForPool(Node p, std::vector<Node>& terms)
{
  if (p.getKind() == kind::SET_UNIVERSE)
  {
    TypeNode tn = p.getType().getSetElementType();
    size_t n = d_termDb->getNumTypeGroundTerms(tn);
    for (size_t i = 0; i < n; ++i)
    {
      terms.push_back(d_termDb->getTypeGroundTerm(tn, i));
    }
    return;
  }
  d_termPools->getTermsForPool(p, terms);
}

void TermRegistry::processInstantiation(Node q,
                                        const std::vector<Node>& terms)
{
  d_termPools->processInstantiation(q, terms);
}

void TermRegistry::processSkolemization(Node q,
                                        const std::vector<Node>& skolems)
{
  d_termPools->processSkolemization(q, skolems);
}

}  // namespace tovra::internal::theory::quantifiers
