#include "theory/quantifiers/ematching/inst_strategy_e_matching.h"

#include <algorithm>
#include <set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "options/output_tag.h"
#include "theory/quantifiers/ematching/pattern_term_selector.h"
#include "theory/quantifiers/ematching/trigger.h"
#include "theory/quantifiers/ematching/trigger_database.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"
#include "theory/quantifiers/quant_relevance.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "util/random.h"

namespace tovra::internal::theory::quantifiers {

bool sortTriggers::operator()(Node i, Node j)
{
  int32_t wi = inst::TriggerTermInfo::getTriggerWeight(i);
  int32_t wj = inst::TriggerTermInfo::getTriggerWeight(j);
  if (wi == wj)
  {
    return i < j;
  }
  return wi < wj;
}

bool sortQuantifiersForSymbol::operator()(Node i, Node j)
{
  size_t nqfsi = d_quant_rel->getNumQuantifiersForSymbol(d_op_map[i]);
  size_t nqfsj = d_quant_rel->getNumQuantifiersForSymbol(d_op_map[j]);
  return nqfsi < nqfsj;
}

InstStrategyAutoGenTriggers::InstStrategyAutoGenTriggers(
    Env& env,
    inst::TriggerDatabase& td,
    QuantifiersState& qs,
    QuantifiersInferenceManager& qim,
    QuantifiersRegistry& qr,
    TermRegistry& tr,
    QuantRelevance* qrlv)
    : InstStrategy(env, td, qs, qim, qr, tr),
      d_tr_strategy(options().quantifiers.triggerSel),
      d_regenerate(options().quantifiers.incrementTriggers),
      d_regenerate_frequency(d_regenerate ? 3 : 1),
      d_quant_rel(qrlv)
{
}

void InstStrategyAutoGenTriggers::processResetInstantiationRound(
    Theory::Effort effort)
{
  for (std::map<Node, TriggerMap>& tables : d_auto_gen_trigger)
  {
    for (std::pair<const Node, TriggerMap>& qt : tables)
    {
      for (std::pair<inst::Trigger* const, bool>& t : qt.second)
      {
        t.first->resetInstantiationRound();
        t.first->reset(Node::null());
      }
    }
  }
  d_processed_trigger.clear();
}

InstProcessStatus InstStrategyAutoGenTriggers::process(Node q,
                                                       Theory::Effort effort,
                                                       int e)
{
  options::UserPatMode upMode = getInstUserPatMode();
  bool hasUser = hasUserPatterns(q);
  if (hasUser
      && (upMode == options::UserPatMode::Trust
          || upMode == options::UserPatMode::Strict))
  {
    return PROCESS_DONE;
  }
  int peffort = (hasUser && upMode != options::UserPatMode::Resort
                 && upMode != options::UserPatMode::Ignore)
                    ? 2
                    : 1;
  if (e < peffort)
  {
    return PROCESS_UNFINISHED;
  }
  bool gen = false;
  if (e == peffort)
  {
    auto itc = d_counter.find(q);
    if (itc == d_counter.end())
    {
      d_counter[q] = 0;
      gen = true;
    }
    else
    {
      itc->second++;
      gen = d_regenerate && itc->second % d_regenerate_frequency == 0;
    }
  }
  else
  {
    gen = true;
  }
  if (gen)
  {
    generateTriggers(q);
    if (d_counter[q] == 0 && d_auto_gen_trigger[0][q].empty()
        && d_auto_gen_trigger[1][q].empty() && !QuantAttributes::hasPattern(q)
        && isOutputOn(options::OutputTag::Trigger))
    {
      output(options::OutputTag::Trigger)
          << "(no-trigger " << q << ")" << std::endl;
    }
  }
  options::TriggerActiveSelMode tas = options().quantifiers.triggerActiveSel;
  if (tas != options::TriggerActiveSelMode::All)
  {
    TriggerMap& singles = d_auto_gen_trigger[0][q];
    inst::Trigger* chosen = nullptr;
    int bestScore = 0;
    for (std::pair<inst::Trigger* const, bool>& t : singles)
    {
      int score = t.first->getActiveScore();
      if (tas == options::TriggerActiveSelMode::Min)
      {
        if (score >= 0 && (chosen == nullptr || score < bestScore))
        {
          chosen = t.first;
          bestScore = score;
        }
      }
      else if (score > -1 && (chosen == nullptr || score > bestScore))
      {
        chosen = t.first;
        bestScore = score;
      }
      t.second = false;
    }
    if (chosen != nullptr)
    {
      singles[chosen] = true;
    }
  }
  bool hasInst = false;
  for (size_t i = 0; i < 2; i++)
  {
    TriggerMap& processed = d_processed_trigger[q];
    for (std::pair<inst::Trigger* const, bool>& t : d_auto_gen_trigger[i][q])
    {
      if (!t.second || processed.find(t.first) != processed.end())
      {
        continue;
      }
      processed[t.first] = true;
      if (t.first->addInstantiations() > 0)
      {
        hasInst = true;
      }
      if (d_qstate.isInConflict())
      {
        break;
      }
    }
    if (d_qstate.isInConflict()
        || (hasInst && options().quantifiers.multiTriggerPriority))
    {
      return PROCESS_DONE;
    }
  }
  return PROCESS_DONE;
}

bool InstStrategyAutoGenTriggers::hasUserPatterns(Node q)
{
  if (q.getNumChildren() != 3)
  {
    return false;
  }
  auto it = d_hasUserPatterns.find(q);
  if (it != d_hasUserPatterns.end())
  {
    return it->second;
  }
  bool hasPat = false;
  for (const Node& a : q[2])
  {
    if (a.getKind() == kind::INST_PATTERN)
    {
      hasPat = true;
      break;
    }
  }
  d_hasUserPatterns[q] = hasPat;
  return hasPat;
}

void InstStrategyAutoGenTriggers::generateTriggers(Node q)
{
  if (!generatePatternTerms(q))
  {
    return;
  }
  bool first = d_madeMultiTrigger.find(q) == d_madeMultiTrigger.end();
  if (first)
  {
    d_madeMultiTrigger.insert(q);
    std::vector<Node>& singles = d_patTerms[0][q];
    if (!singles.empty())
    {
      size_t nsingles = singles.size();
      if (options().quantifiers.relevantTriggers)
      {
        sortPatTermsByRelevance(singles);
        size_t count0 = d_quant_rel->getNumQuantifiersForSymbol(
            singles[0].getOperator());
        nsingles = 1;
        while (nsingles < singles.size()
               && d_quant_rel->getNumQuantifiersForSymbol(
                      singles[nsingles].getOperator())
                      <= count0)
        {
          nsingles++;
        }
      }
      for (size_t i = 0; i < nsingles; i++)
      {
        inst::Trigger* tr =
            d_td.mkTrigger(q,
                           singles[i],
                           false,
                           inst::TriggerDatabase::REJECT_EXISTING,
                           d_num_trigger_vars[q]);
        addTrigger(tr, q);
      }
      if (!options().quantifiers.multiTriggerWhenSingle)
      {
        return;
      }
    }
  }
  std::vector<Node>& multis = d_patTerms[1][q];
  if (multis.empty())
  {
    return;
  }
  if (first)
  {
    sortPatTermsByRelevance(multis);
  }
  else
  {
    Random::getRandom().shuffle(multis);
  }
  inst::Trigger* tr = d_td.mkTrigger(q,
                                     multis,
                                     false,
                                     inst::TriggerDatabase::REUSE_EXISTING,
                                     d_num_trigger_vars[q]);
  addTrigger(tr, q);
}

void InstStrategyAutoGenTriggers::sortPatTermsByRelevance(
    std::vector<Node>& patTerms)
{
  if (!options().quantifiers.relevantTriggers)
  {
    return;
  }
  sortQuantifiersForSymbol sqfs;
  sqfs.d_quant_rel = d_quant_rel;
  for (const Node& p : patTerms)
  {
    sqfs.d_op_map[p] = d_pat_to_mpat[p].getOperator();
  }
  std::sort(patTerms.begin(), patTerms.end(), sqfs);
}

bool InstStrategyAutoGenTriggers::generatePatternTerms(Node q)
{
  if (d_patTerms[0].find(q) != d_patTerms[0].end())
  {
    return true;
  }
  d_patTerms[0][q].clear();
  d_patTerms[1][q].clear();
  std::vector<Node> patTermsF;
  std::map<Node, inst::TriggerTermInfo> tinfo;
  NodeManager* nm = nodeManager();
  Node bd = d_qreg.getInstConstantBody(q);
  Node head = options().quantifiers.quantFunWd ? QuantAttributes::getFunDefHead(q)
                                                : Node::null();
  if (!head.isNull())
  {
    Node ihead = d_qreg.substituteBoundVariablesToInstConstants(head, q);
    patTermsF.push_back(ihead);
    tinfo[ihead].init(q, ihead);
  }
  else
  {
    inst::PatternTermSelector pts(
        options(), q, d_tr_strategy, d_user_no_gen[q], true);
    pts.collect(bd, patTermsF, tinfo);
    if (options().quantifiers.relationalTriggers)
    {
      std::sort(patTermsF.begin(), patTermsF.end(), sortTriggers());
    }
  }
  // candidates that bring no new variable and weigh more are expendable
  std::set<Node> vcMap;
  std::set<Node> rmPatTermsF;
  int32_t lastWeight = -1;
  for (const Node& p : patTermsF)
  {
    const std::vector<Node>& vcs = tinfo[p].d_instConstants;
    bool newVar = false;
    for (const Node& v : vcs)
    {
      newVar = vcMap.insert(v).second || newVar;
    }
    int32_t curWeight = inst::TriggerTermInfo::getTriggerWeight(p);
    if (options().quantifiers.relationalTriggers && !newVar
        && lastWeight != -1 && curWeight > lastWeight && curWeight >= 2)
    {
      rmPatTermsF.insert(p);
    }
    else
    {
      lastWeight = curWeight;
    }
  }
  d_num_trigger_vars[q] = vcMap.size();
  size_t nvars = q[0].getNumChildren();
  if (!vcMap.empty() && vcMap.size() < nvars)
  {
    QAttributes qa;
    QuantAttributes::computeQuantAttributes(q, qa);
    if (!options().quantifiers.partialTriggers || !qa.isStandard())
    {
      return false;
    }
    std::vector<Node> vcs[2];
    for (size_t i = 0; i < nvars; i++)
    {
      Node ic = d_qreg.getInstantiationConstant(q, i);
      vcs[vcMap.find(ic) == vcMap.end() ? 0 : 1].push_back(q[0][i]);
    }
    for (size_t i = 0; i < 2; i++)
    {
      d_vc_partition[i][q] = nm->mkNode(kind::BOUND_VAR_LIST, vcs[i]);
    }
  }
  options::LiteralMatchMode lm = options().quantifiers.literalMatching;
  for (const Node& patf : patTermsF)
  {
    if (rmPatTermsF.find(patf) != rmPatTermsF.end())
    {
      continue;
    }
    Node pat = patf;
    const inst::TriggerTermInfo& ti = tinfo[pat];
    int32_t rpol = ti.d_requiredPolarity;
    Node rpoleq = ti.d_requiredEqTerm;
    size_t numFv = ti.d_instConstants.size();
    bool relOnly = inst::TriggerTermInfo::isRelationalTrigger(pat)
                   && !inst::TriggerTermInfo::isUsableRelationTrigger(pat);
    if (rpol != 0)
    {
      if (relOnly)
      {
        pat = rpol == -1 ? pat.negate() : pat;
      }
      else if (pat.getType().isBoolean() && rpoleq.isNull())
      {
        if (lm == options::LiteralMatchMode::Use)
        {
          pat = pat.eqNode(nm->mkConst(rpol == -1)).negate();
        }
        else if (lm != options::LiteralMatchMode::None)
        {
          pat = pat.eqNode(nm->mkConst(rpol == 1));
        }
      }
      else if (rpol == 1 && lm == options::LiteralMatchMode::Agg)
      {
        pat = pat.eqNode(rpoleq);
      }
      else if (rpol == -1 && lm != options::LiteralMatchMode::None)
      {
        pat = pat.eqNode(rpoleq).negate();
      }
    }
    else if (relOnly)
    {
      addPatternToPool(q, pat.negate(), numFv, pat);
    }
    addPatternToPool(q, pat, numFv, patf);
  }
  return true;
}

void InstStrategyAutoGenTriggers::addPatternToPool(Node q,
                                                   Node pat,
                                                   size_t numFv,
                                                   Node mpat)
{
  d_pat_to_mpat[pat] = mpat;
  size_t num = options().quantifiers.partialTriggers ? d_num_trigger_vars[q]
                                                     : q[0].getNumChildren();
  d_patTerms[numFv == num ? 0 : 1][q].push_back(pat);
}

void InstStrategyAutoGenTriggers::addTrigger(inst::Trigger* tr, Node q)
{
  if (tr == nullptr)
  {
    return;
  }
  if (d_num_trigger_vars[q] < q[0].getNumChildren())
  {
    NodeManager* nm = nodeManager();
    Node p = d_qreg.substituteInstConstantsToBoundVariables(tr->getInstPattern(), q);
    Node ipl = nm->mkNode(kind::INST_PATTERN_LIST, p);
    Node qq = nm->mkNode(
        kind::FORALL,
        d_vc_partition[1][q],
        nm->mkNode(kind::FORALL, d_vc_partition[0][q], q[1]),
        ipl);
    Node lem = nm->mkNode(kind::OR, q.negate(), qq);
    d_qim.addPendingLemma(lem, InferenceId::QUANTIFIERS_PARTIAL_TRIGGER_REDUCE);
    return;
  }
  size_t i = tr->isMultiTrigger() ? 1 : 0;
  TriggerMap& table = d_auto_gen_trigger[i][q];
  if (i == 1)
  {
    for (std::pair<inst::Trigger* const, bool>& t : table)
    {
      t.second = false;
    }
  }
  if (table.find(tr) == table.end())
  {
    tr->resetInstantiationRound();
    tr->reset(Node::null());
  }
  table[tr] = true;
}

void InstStrategyAutoGenTriggers::addUserNoPattern(Node q, Node pat)
{
  std::vector<Node>& ung = d_user_no_gen[q];
  if (std::find(ung.begin(), ung.end(), pat[0]) == ung.end())
  {
    ung.push_back(pat[0]);
  }
}

}  // namespace tovra::internal::theory::quantifiers
