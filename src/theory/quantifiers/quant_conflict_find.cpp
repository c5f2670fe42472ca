#include "theory/quantifiers/quant_conflict_find.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/instantiate.h"
#include "theory/quantifiers/qcf_match_gen.h"
#include "theory/quantifiers/qcf_quant_info.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/term_util.h"
#include "util/rational.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::quantifiers {

QuantConflictFind::Statistics::Statistics(StatisticsRegistry& sr)
    : d_instRounds(sr.registerInt("QuantConflictFind::Inst_Rounds", true)),
      d_entailmentChecks(
          sr.registerInt("QuantConflictFind::Entailment_Checks", true))
{
}

QuantConflictFind::QuantConflictFind(Env& env,
                                     QuantifiersState& qs,
                                     QuantifiersInferenceManager& qim,
                                     QuantifiersRegistry& qr,
                                     TermRegistry& tr)
    : QuantifiersModule(env, qs, qim, qr, tr),
      d_statistics(statisticsRegistry())
{
  d_bool[0] = nodeManager()->mkConst(false);
  d_bool[1] = nodeManager()->mkConst(true);
}

QuantConflictFind::~QuantConflictFind() {}

bool QuantConflictFind::needsCheck(Theory::Effort level)
{
  return level == Theory::EFFORT_FULL && !d_qstate.isConflictingInst();
}

void QuantConflictFind::reset_round(Theory::Effort level)
{
  d_eqcsByType.clear();
  eq::EqualityEngine* ee = getEqualityEngine();
  TermDb* tdb = getTermDatabase();
  for (eq::EqClassesIterator it(ee); !it.isFinished(); ++it)
  {
    TNode r = *it;
    if (tdb->hasTermCurrent(r, true) && !TermUtil::hasInstConstAttr(r))
    {
      d_eqcsByType[r.getType()].push_back(r);
    }
  }
}

void QuantConflictFind::check(Theory::Effort level, QEffort quant_e)
{
  CodeTimer codeTimer(d_qstate.getStats().d_cbqi_time);
  if (quant_e != QEFFORT_CONFLICT || d_qstate.isConflictingInst())
  {
    return;
  }
  ++d_statistics.d_instRounds;
  beginCallDebug();
  d_irrelevantOps.clear();
  d_irrelevantQuants.clear();
  bool isConflict = false;
  unsigned addedLemmas = 0;
  FirstOrderModel* fm = d_treg.getModel();
  size_t nquant = fm->getNumAssertedQuantifiers();
  Effort last = options().quantifiers.cbqiMode == options::QcfMode::PropEq
                    ? EFFORT_PROP_EQ
                    : EFFORT_CONFLICT;
  for (uint32_t e = EFFORT_CONFLICT; e <= last; e++)
  {
    d_effort = static_cast<Effort>(e);
    for (size_t i = 0; i < nquant; i++)
    {
      Node q = fm->getAssertedQuantifier(i, true);
      if (!d_qreg.hasOwnership(q, this)
          || d_irrelevantQuants.find(q) != d_irrelevantQuants.end()
          || !fm->isQuantifierActive(q))
      {
        continue;
      }
      checkQuantifiedFormula(q, isConflict, addedLemmas);
      if (d_qstate.isConflictingInst() || d_qstate.isInConflict())
      {
        break;
      }
    }
    if (addedLemmas > 0 || d_qstate.isInConflict())
    {
      break;
    }
  }
  if (isConflict)
  {
    d_qstate.notifyConflictingInst();
  }
  endCallDebug();
}

void QuantConflictFind::checkQuantifiedFormula(Node q,
                                               bool& isConflict,
                                               unsigned& addedLemmas)
{
  auto itq = d_quantInfoMap.find(q);
  if (itq == d_quantInfoMap.end())
  {
    return;
  }
  QuantInfo* qi = itq->second.get();
  if (!qi->getMatchGenerator()->isValid() || !qi->reset_round())
  {
    return;
  }
  Instantiate* qinst = d_qim.getInstantiate();
  FirstOrderModel* fm = d_treg.getModel();
  while (qi->getMatchGenerator()->getNextMatch())
  {
    d_qim.safePoint(Resource::QuantifierStep);
    if (d_qstate.isInConflict())
    {
      return;
    }
    if (qi->isMatchSpurious())
    {
      continue;
    }
    std::vector<size_t> assigned;
    if (!qi->completeMatch(assigned))
    {
      continue;
    }
    std::vector<Node> terms;
    qi->getMatch(terms);
    if (qi->isTConstraintSpurious(terms))
    {
      qi->revertMatch(assigned);
      d_builtTerms.clear();
      continue;
    }
    InferenceId id = d_effort == EFFORT_CONFLICT
                         ? InferenceId::QUANTIFIERS_INST_CBQI_CONFLICT
                         : InferenceId::QUANTIFIERS_INST_CBQI_PROP;
    if (!qinst->addInstantiation(q, terms, id, Node::null(), false))
    {
      return;
    }
    addedLemmas++;
    if (d_effort == EFFORT_CONFLICT)
    {
      fm->markRelevant(q);
      if (options().quantifiers.cbqiAllConflict)
      {
        isConflict = true;
      }
      else
      {
        d_qstate.notifyConflictingInst();
      }
      return;
    }
    if (d_effort == EFFORT_PROP_EQ)
    {
      fm->markRelevant(q);
    }
    qi->revertMatch(assigned);
    d_builtTerms.clear();
  }
}

void QuantConflictFind::registerQuantifier(Node q)
{
  if (!d_qreg.hasOwnership(q, this))
  {
    return;
  }
  d_quantInfoMap[q] = std::make_unique<QuantInfo>(d_env, d_qstate, d_treg, this, q);
}

void QuantConflictFind::setIrrelevantFunction(TNode f)
{
  if (d_irrelevantOps.find(f) != d_irrelevantOps.end())
  {
    return;
  }
  d_irrelevantOps[f] = true;
  auto it = d_opRelevantQuants.find(f);
  if (it != d_opRelevantQuants.end())
  {
    for (const Node& q : it->second)
    {
      d_irrelevantQuants[q] = true;
    }
  }
}

bool QuantConflictFind::isPropagatingInstance(Node n) const
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  eq::EqualityEngine* ee = getEqualityEngine();
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second || cur.getKind() == kind::FORALL)
    {
      continue;
    }
    if (TermUtil::isBoolConnective(cur.getKind()))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
    else if (!ee->hasTerm(cur))
    {
      return false;
    }
  }
  return true;
}

Node QuantConflictFind::getZero(TypeNode tn, Kind k)
{
  std::pair<TypeNode, Kind> key(tn, k);
  auto it = d_zeroCache.find(key);
  if (it != d_zeroCache.end())
  {
    return it->second;
  }
  Node z;
  if (k == kind::ADD)
  {
    z = NodeManager::mkConstRealOrInt(tn, Rational(0));
  }
  d_zeroCache[key] = z;
  return z;
}

}  // namespace tovra::internal::theory::quantifiers
