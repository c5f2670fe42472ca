#include "theory/quantifiers/qcf_quant_info.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "options/theory_of_mode.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"
#include "theory/quantifiers/entailment_check.h"
#include "theory/quantifiers/ieval/term_evaluator_mode.h"
#include "theory/quantifiers/qcf_match_gen.h"
#include "theory/quantifiers/quant_conflict_find.h"
#include "theory/quantifiers/quant_phase_req.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/valuation.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory::quantifiers {

QuantInfo::QuantInfo(Env& env,
                     QuantifiersState& qs,
                     TermRegistry& tr,
                     QuantConflictFind* p,
                     Node q)
    : EnvObj(env), d_state(qs), d_parent(p), d_instMatch(env, qs, tr, q), d_quant(q)
{
  size_t nvars = q[0].getNumChildren();
  for (size_t i = 0; i < nvars; i++)
  {
    d_match.push_back(TNode::null());
    d_matchTerm.push_back(TNode::null());
    d_varIndex[q[0][i]] = i;
    d_vars.push_back(q[0][i]);
    d_varTypes.push_back(q[0][i].getType());
  }
  Node body = q[1];
  registerNode(body, true, true);
  d_matchGen = std::make_unique<MatchGen>(env, p, this, body);
  if (d_matchGen->isValid())
  {
    for (size_t j = nvars; j < d_vars.size(); j++)
    {
      TNode t = d_vars[j];
      if (t.getKind() == kind::BOUND_VARIABLE)
      {
        continue;
      }
      std::unique_ptr<MatchGen>& mg = d_varMatchGens[j];
      bool interpreted =
          !MatchGen::isHandledUfTerm(t) && t.getKind() != kind::ITE;
      if (interpreted)
      {
        d_theorySymbolVars.push_back(j);
      }
      if (!interpreted || options().quantifiers.cbqiTconstraint)
      {
        mg = std::make_unique<MatchGen>(env, p, this, t, true);
      }
      if (mg == nullptr || !mg->isValid())
      {
        d_matchGen->setInvalid();
        break;
      }
      std::vector<size_t> bvars;
      mg->determineVariableOrder(bvars);
    }
  }
  if (d_matchGen->isValid())
  {
    std::vector<size_t> bvars;
    d_matchGen->determineVariableOrder(bvars);
  }
  if (d_matchGen->isValid())
  {
    std::vector<TNode> gvars;
    if (options().quantifiers.cbqiSkipRd)
    {
      for (size_t j = nvars; j < d_vars.size(); j++)
      {
        gvars.push_back(d_vars[j]);
      }
    }
    else
    {
      std::map<TNode, bool> visited;
      getPropagateVars(gvars, body, false, visited);
    }
    TermDb* tdb = p->getTermDatabase();
    for (TNode t : gvars)
    {
      Node f = tdb->getMatchOperator(t);
      if (f.isNull())
      {
        continue;
      }
      for (size_t k = 0, nc = t.getNumChildren(); k < nc; k++)
      {
        auto it = d_varIndex.find(t[k]);
        if (it == d_varIndex.end())
        {
          continue;
        }
        std::vector<size_t>& pos = d_varArgPositions[it->second][f];
        if (std::find(pos.begin(), pos.end(), k) == pos.end())
        {
          pos.push_back(k);
        }
      }
    }
  }
}

QuantInfo::~QuantInfo() {}

QuantifiersInferenceManager& QuantInfo::getInferenceManager()
{
  return d_parent->getInferenceManager();
}

void QuantInfo::registerNode(Node n, bool hasPol, bool pol)
{
  // the boolean structure of a body is shallow next to its terms
  std::vector<std::tuple<Node, bool, bool>> stack{{n, hasPol, pol}};
  while (!stack.empty())
  {
    auto [cur, chasPol, cpol] = stack.back();
    stack.pop_back();
    if (cur.getKind() == kind::FORALL)
    {
      stack.emplace_back(cur[1], chasPol, cpol);
      continue;
    }
    if (MatchGen::isHandledBoolConnective(cur))
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        bool newHasPol, newPol;
        QuantPhaseReq::getPolarity(cur, i - 1, chasPol, cpol, newHasPol, newPol);
        stack.emplace_back(cur[i - 1], newHasPol, newPol);
      }
      continue;
    }
    if (!expr::hasBoundVar(cur))
    {
      continue;
    }
    Kind k = cur.getKind();
    if (k == kind::EQUAL)
    {
      flatten(cur[0]);
      flatten(cur[1]);
    }
    else if (inst::TriggerTermInfo::isAtomicTriggerKind(k))
    {
      flatten(cur);
    }
    else if (k == kind::ITE)
    {
      flatten(cur[1]);
      flatten(cur[2]);
      stack.emplace_back(cur[0], false, false);
    }
    else if (options().quantifiers.cbqiTconstraint)
    {
      for (const Node& c : cur)
      {
        flatten(c);
      }
    }
  }
}

void QuantInfo::flatten(Node n)
{
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (!expr::hasBoundVar(cur) || d_varIndex.find(cur) != d_varIndex.end())
    {
      continue;
    }
    d_varIndex[cur] = d_vars.size();
    d_varTerms.push_back(cur);
    d_vars.push_back(cur);
    d_varTypes.push_back(cur.getType());
    d_match.push_back(TNode::null());
    d_matchTerm.push_back(TNode::null());
    if (cur.getKind() == kind::BOUND_VARIABLE)
    {
      d_nestedBoundVars.push_back(cur);
    }
    else if (cur.getKind() == kind::ITE)
    {
      registerNode(cur, false, false);
    }
    else
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        stack.push_back(cur[i - 1]);
      }
    }
  }
}

void QuantInfo::getPropagateVars(std::vector<TNode>& vars,
                                 TNode n,
                                 bool pol,
                                 std::map<TNode, bool>& visited)
{
  std::vector<std::pair<TNode, bool>> stack{{n, pol}};
  TermDb* tdb = d_parent->getTermDatabase();
  while (!stack.empty())
  {
    auto [cur, cpol] = stack.back();
    stack.pop_back();
    if (visited.find(cur) != visited.end())
    {
      continue;
    }
    visited[cur] = true;
    bool rec = true;
    bool newPol = cpol;
    if (d_varIndex.find(cur) != d_varIndex.end())
    {
      vars.push_back(cur);
      TNode f = tdb->getMatchOperator(cur);
      if (!f.isNull())
      {
        std::vector<Node>& qs = d_parent->d_opRelevantQuants[f];
        if (std::find(qs.begin(), qs.end(), d_quant) == qs.end())
        {
          qs.push_back(d_quant);
        }
      }
    }
    else if (MatchGen::isHandledBoolConnective(cur))
    {
      bool newHasPol;
      QuantPhaseReq::getEntailPolarity(cur, 0, true, cpol, newHasPol, newPol);
      rec = newHasPol;
    }
    if (rec)
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        stack.emplace_back(cur[i - 1], newPol);
      }
    }
  }
}

bool QuantInfo::reset_round()
{
  for (size_t i = 0, n = d_match.size(); i < n; i++)
  {
    d_match[i] = TNode::null();
    d_matchTerm[i] = TNode::null();
  }
  d_instMatch.resetAll();
  d_instMatch.setEvaluatorMode(
      d_parent->getEffort() == QuantConflictFind::EFFORT_CONFLICT
          ? ieval::TermEvaluatorMode::CONFLICT
          : ieval::TermEvaluatorMode::PROP_EQ);
  d_varsSet.clear();
  d_varDisequalities.clear();
  d_theoryConstraints.clear();
  d_matchGen->reset_round();
  for (std::pair<const size_t, std::unique_ptr<MatchGen>>& vg : d_varMatchGens)
  {
    if (vg.second != nullptr && !vg.second->reset_round())
    {
      return false;
    }
  }
  d_matchGen->reset(false);
  return true;
}

int QuantInfo::getVarNum(TNode v) const
{
  auto it = d_varIndex.find(v);
  return it == d_varIndex.end() ? -1 : static_cast<int>(it->second);
}

size_t QuantInfo::getCurrentRepVar(size_t v)
{
  while (!d_match[v].isNull())
  {
    int vn = getVarNum(d_match[v]);
    if (vn == -1)
    {
      break;
    }
    v = static_cast<size_t>(vn);
  }
  return v;
}

TNode QuantInfo::getCurrentValue(TNode n)
{
  int v = getVarNum(n);
  while (v != -1 && !d_match[v].isNull())
  {
    n = d_match[v];
    v = getVarNum(n);
  }
  return n;
}

TNode QuantInfo::getCurrentExpValue(TNode n)
{
  int v = getVarNum(n);
  if (v == -1 || d_match[v].isNull())
  {
    return n;
  }
  if (!d_matchTerm[v].isNull())
  {
    return d_matchTerm[v];
  }
  return getCurrentValue(d_match[v]);
}

bool QuantInfo::getCurrentCanBeEqual(size_t v, TNode n, bool chDiseq)
{
  auto it = d_varDisequalities.find(v);
  if (it == d_varDisequalities.end())
  {
    return true;
  }
  for (const std::pair<const TNode, size_t>& d : it->second)
  {
    TNode cv = getCurrentValue(d.first);
    if (cv == n)
    {
      return false;
    }
    if (chDiseq && getVarNum(n) == -1 && getVarNum(cv) == -1
        && !d_state.areDisequal(n, cv))
    {
      return false;
    }
  }
  return true;
}

int QuantInfo::addConstraint(size_t v, TNode n, bool polarity)
{
  v = getCurrentRepVar(v);
  int vn = getVarNum(n);
  if (vn != -1)
  {
    vn = static_cast<int>(getCurrentRepVar(static_cast<size_t>(vn)));
  }
  n = getCurrentValue(n);
  return addConstraint(v, n, vn, polarity, false);
}

int QuantInfo::addConstraint(
    size_t v, TNode n, int vn, bool polarity, bool doRemove)
{
  if (polarity)
  {
    if (vn == static_cast<int>(v))
    {
      return 0;
    }
    if (doRemove)
    {
      if (vn != -1 && d_match[vn] == d_vars[v])
      {
        return addConstraint(static_cast<size_t>(vn), d_vars[v], static_cast<int>(v), true, true);
      }
      if (vn != -1)
      {
        auto itd = d_varDisequalities.find(static_cast<size_t>(vn));
        if (itd != d_varDisequalities.end())
        {
          for (auto it = itd->second.begin(); it != itd->second.end();)
          {
            it = it->second == v ? itd->second.erase(it) : std::next(it);
          }
        }
      }
      unsetMatch(v);
      return 1;
    }
    if (vn != -1)
    {
      size_t w = static_cast<size_t>(vn);
      if (!d_match[v].isNull())
      {
        if (d_match[w].isNull())
        {
          return addConstraint(w, d_vars[v], static_cast<int>(v), true, false);
        }
        return d_match[v] == d_match[w] ? 0 : -1;
      }
      auto itd = d_varDisequalities.find(v);
      if (itd != d_varDisequalities.end())
      {
        for (const std::pair<const TNode, size_t>& d : itd->second)
        {
          TNode dv = getCurrentValue(d.first);
          if (d_match[w].isNull())
          {
            std::map<TNode, size_t>& dw = d_varDisequalities[w];
            if (dw.find(dv) == dw.end())
            {
              dw[dv] = v;
            }
          }
          else if (d_match[w] == dv)
          {
            return -1;
          }
        }
      }
      if (!d_match[w].isNull())
      {
        n = getCurrentValue(n);
      }
      return setMatch(v, n, false, false) ? 1 : -1;
    }
    if (!d_match[v].isNull())
    {
      return d_match[v] == n ? 0 : -1;
    }
    return setMatch(v, n, false, true) ? 1 : -1;
  }
  if (vn == static_cast<int>(v))
  {
    return -1;
  }
  if (doRemove)
  {
    d_varDisequalities[v].erase(n);
    return 1;
  }
  std::map<TNode, size_t>& dv = d_varDisequalities[v];
  if (dv.find(n) != dv.end())
  {
    return 0;
  }
  if (!d_match[v].isNull() && getCurrentValue(n) == d_match[v])
  {
    return -1;
  }
  dv[n] = v;
  return 1;
}

bool QuantInfo::setMatch(size_t v, TNode n, bool isGroundRep, bool isGround)
{
  if (!getCurrentCanBeEqual(v, n))
  {
    return false;
  }
  if (isGroundRep)
  {
    auto it = d_varArgPositions.find(v);
    if (it != d_varArgPositions.end())
    {
      TermDb* tdb = d_parent->getTermDatabase();
      for (const std::pair<const TNode, std::vector<size_t>>& fp : it->second)
      {
        for (size_t k : fp.second)
        {
          if (!tdb->inRelevantDomain(fp.first, k, n))
          {
            return false;
          }
        }
      }
    }
  }
  size_t nvars = d_quant[0].getNumChildren();
  if (isGround && d_vars[v].getKind() == kind::BOUND_VARIABLE)
  {
    if (v < nvars)
    {
      if (!d_instMatch.get(v).isNull())
      {
        d_instMatch.reset(v);
      }
      if (!d_instMatch.set(v, n))
      {
        return false;
      }
    }
    d_varsSet.insert(v);
  }
  d_match[v] = n;
  return true;
}

void QuantInfo::unsetMatch(size_t v)
{
  if (d_vars[v].getKind() == kind::BOUND_VARIABLE
      && d_varsSet.find(v) != d_varsSet.end())
  {
    d_varsSet.erase(v);
    if (v < d_quant[0].getNumChildren() && !d_instMatch.get(v).isNull())
    {
      d_instMatch.reset(v);
    }
  }
  d_match[v] = TNode::null();
}

void QuantInfo::revertMatch(const std::vector<size_t>& assigned)
{
  for (size_t v : assigned)
  {
    unsetMatch(v);
  }
}

bool QuantInfo::isConstrainedVar(size_t v)
{
  auto it = d_varDisequalities.find(v);
  if (it != d_varDisequalities.end() && !it->second.empty())
  {
    return true;
  }
  for (const TNode& m : d_match)
  {
    if (m == d_vars[v])
    {
      return true;
    }
  }
  for (const std::pair<const size_t, std::map<TNode, size_t>>& d :
       d_varDisequalities)
  {
    if (d.second.find(d_vars[v]) != d.second.end())
    {
      return true;
    }
  }
  return false;
}

bool QuantInfo::isMatchSpurious()
{
  bool strict = d_parent->getEffort() == QuantConflictFind::EFFORT_CONFLICT;
  for (size_t i = 0, n = d_match.size(); i < n; i++)
  {
    if (!d_match[i].isNull() && !getCurrentCanBeEqual(i, d_match[i], strict))
    {
      return true;
    }
  }
  return false;
}

bool QuantInfo::isTConstraintSpurious(const std::vector<Node>& terms)
{
  if (options().quantifiers.ieval != options::IevalMode::Off)
  {
    return false;
  }
  EntailmentCheck::Subs subs;
  for (size_t i = 0, n = terms.size(); i < n; i++)
  {
    subs[d_quant[0][i]] = terms[i];
  }
  for (const Node& v : d_nestedBoundVars)
  {
    subs[v] = getCurrentExpValue(v);
  }
  EntailmentCheck* ec = d_parent->getTermRegistry().getEntailmentCheck();
  bool conflictEffort =
      d_parent->getEffort() == QuantConflictFind::EFFORT_CONFLICT;
  if (!conflictEffort)
  {
    Node r = ec->evaluateTerm(
        d_quant[1], subs, false, options().quantifiers.cbqiTconstraint, true);
    if (r.isNull() || (r.isConst() && r.getConst<bool>()))
    {
      return true;
    }
  }
  else if (!ec->isEntailed(d_quant[1], subs, false, false))
  {
    return true;
  }
  QuantifiersRegistry& qr = d_parent->getQuantifiersRegistry();
  for (const std::pair<const Node, bool>& tc : d_theoryConstraints)
  {
    Node lit = qr.substituteBoundVariables(tc.first, d_quant, terms);
    if (!tc.second)
    {
      lit = lit.negate();
    }
    if (!entailmentTest(lit, conflictEffort))
    {
      return true;
    }
  }
  return d_state.isInConflict();
}

bool QuantInfo::entailmentTest(Node lit, bool chEnt)
{
  Node rew = rewrite(lit);
  if (rew.isConst())
  {
    return rew.getConst<bool>();
  }
  if (!chEnt)
  {
    rew = rewrite(rew.negate());
  }
  std::pair<bool, Node> et =
      d_state.getValuation().entailmentCheck(options::TheoryOfMode::Type, rew);
  ++d_parent->d_statistics.d_entailmentChecks;
  return chEnt ? et.first : !et.first;
}

void QuantInfo::getMatch(std::vector<Node>& terms)
{
  for (size_t i = 0, nvars = d_quant[0].getNumChildren(); i < nvars; i++)
  {
    size_t r = getCurrentRepVar(i);
    terms.push_back(!d_matchTerm[r].isNull() ? Node(d_matchTerm[r])
                                             : Node(d_match[r]));
  }
}

bool QuantInfo::isBaseMatchComplete() const
{
  return d_varsSet.size()
         == d_quant[0].getNumChildren() + d_nestedBoundVars.size();
}

bool QuantInfo::completeMatch(std::vector<size_t>& assigned)
{
  if (isBaseMatchComplete())
  {
    return true;
  }
  bool ok = completeTheoryTerms(assigned);
  if (ok)
  {
    std::vector<size_t> withGen;
    std::vector<size_t> others;
    for (size_t i = 0, n = d_match.size(); i < n; i++)
    {
      if (!d_match[i].isNull())
      {
        continue;
      }
      (d_varMatchGens.find(i) != d_varMatchGens.end() ? withGen : others)
          .push_back(i);
      assigned.push_back(i);
    }
    d_unassigned = withGen;
    d_unassigned.insert(d_unassigned.end(), others.begin(), others.end());
    d_unassignedTypes.clear();
    for (size_t v : d_unassigned)
    {
      d_unassignedTypes.push_back(d_varTypes[v]);
    }
    d_unassignedWithGen = withGen.size();
    d_unassignedTried.clear();
    d_unassignedIndex = 0;
    ok = d_unassigned.empty() || searchUnassigned();
  }
  if (!ok)
  {
    revertMatch(assigned);
    assigned.clear();
  }
  return ok;
}

bool QuantInfo::completeTheoryTerms(std::vector<size_t>& assigned)
{
  NodeManager* nm = nodeManager();
  bool conflictEffort =
      d_parent->getEffort() == QuantConflictFind::EFFORT_CONFLICT;
  for (size_t idx = d_theorySymbolVars.size(); idx > 0; idx--)
  {
    size_t t = d_theorySymbolVars[idx - 1];
    TNode T = d_vars[t];
    Kind k = T.getKind();
    if (k != kind::ADD && k != kind::MULT)
    {
      continue;
    }
    TNode V = getCurrentValue(T);
    int slv = V == T ? static_cast<int>(t) : -1;
    std::vector<Node> known;
    for (const Node& a : T)
    {
      int vn = getVarNum(a);
      if (vn == -1)
      {
        known.push_back(a);
        continue;
      }
      TNode av = getCurrentValue(a);
      if (av != a)
      {
        known.push_back(av);
        continue;
      }
      if (slv == -1)
      {
        slv = vn;
        if (!conflictEffort)
        {
          break;
        }
        continue;
      }
      Node z = d_parent->getZero(d_varTypes[t], k);
      if (!z.isNull())
      {
        assigned.push_back(static_cast<size_t>(vn));
        if (!setMatch(static_cast<size_t>(vn), z, false, true))
        {
          return false;
        }
      }
    }
    if (slv == -1)
    {
      Node e = known.size() == 1 ? known[0] : nm->mkNode(k, known);
      d_parent->d_builtTerms.push_back(e);
      if (!entailmentTest(e.eqNode(V), true))
      {
        return false;
      }
      continue;
    }
    Node p;
    if (known.empty())
    {
      p = d_parent->getZero(d_varTypes[t], k);
    }
    else if (known.size() == 1)
    {
      p = known[0];
    }
    else
    {
      p = nm->mkNode(k, known);
    }
    Node val;
    if (static_cast<size_t>(slv) == t)
    {
      val = p;
    }
    else if (k == kind::ADD && conflictEffort && !p.isNull())
    {
      val = nm->mkNode(kind::SUB, V, p);
    }
    if (val.isNull())
    {
      continue;
    }
    d_parent->d_builtTerms.push_back(val);
    assigned.push_back(static_cast<size_t>(slv));
    if (!setMatch(static_cast<size_t>(slv), val, false, true))
    {
      return false;
    }
  }
  return true;
}

bool QuantInfo::searchUnassigned()
{
  bool forwards = true;
  while (true)
  {
    size_t p = d_unassignedIndex;
    if (p == d_unassigned.size())
    {
      if (!isMatchSpurious())
      {
        return true;
      }
      // retry the last position with its next candidate
      d_unassignedIndex = p - 1;
      forwards = false;
      if (d_unassignedTried.back() == -1)
      {
        goto moveBack;
      }
      continue;
    }
    {
      size_t v = d_unassigned[p];
      if (forwards && d_unassignedTried.size() == p)
      {
        if (p < d_unassignedWithGen)
        {
          if (isConstrainedVar(v))
          {
            d_varMatchGens[v]->reset(true);
            d_unassignedTried.push_back(0);
          }
          else
          {
            d_unassignedTried.push_back(-1);
          }
        }
        else
        {
          d_unassignedTried.push_back(0);
        }
      }
      if (p < d_unassignedWithGen)
      {
        if (d_unassignedTried[p] == -1)
        {
          d_unassignedIndex = p + 1;
          forwards = true;
          continue;
        }
        if (d_varMatchGens[v]->getNextMatch())
        {
          d_unassignedIndex = p + 1;
          forwards = true;
          continue;
        }
        goto moveBack;
      }
      const std::vector<TNode>& cands = d_parent->d_eqcsByType[d_unassignedTypes[p]];
      bool advanced = false;
      while (static_cast<size_t>(d_unassignedTried[p]) < cands.size())
      {
        // each candidate is charged, so that limits stop a wide search
        getInferenceManager().safePoint(Resource::QuantifierStep);
        size_t c = static_cast<size_t>(d_unassignedTried[p]);
        d_unassignedTried[p]++;
        if (setMatch(v, cands[c], true, true))
        {
          d_matchTerm[v] = TNode::null();
          advanced = true;
          break;
        }
      }
      if (advanced)
      {
        d_unassignedIndex = p + 1;
        forwards = true;
        continue;
      }
    }
  moveBack:
    d_unassignedTried.pop_back();
    while (true)
    {
      if (d_unassignedTried.empty())
      {
        return false;
      }
      size_t q = d_unassignedTried.size() - 1;
      if (d_unassignedTried[q] != -1)
      {
        d_unassignedIndex = q;
        break;
      }
      d_unassignedTried.pop_back();
    }
    forwards = false;
  }
}

}  // namespace tovra::internal::theory::quantifiers
