#include "theory/quantifiers/qcf_match_gen.h"

#include <limits>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"
#include "theory/quantifiers/entailment_check.h"
#include "theory/quantifiers/qcf_quant_info.h"
#include "theory/quantifiers/quant_conflict_find.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers {

namespace {
constexpr size_t s_noVar = std::numeric_limits<size_t>::max();
}

MatchGen::MatchGen(
    Env& env, QuantConflictFind* p, QuantInfo* qi, Node n, bool isVar)
    : EnvObj(env), d_conflictFind(p), d_quantInfo(qi)
{
  if (isVar)
  {
    d_node = n;
    if (n.getKind() == kind::ITE
        || (n.getKind() == kind::APPLY_UF && expr::hasFreeVar(n.getOperator())))
    {
      d_type = TYPE_INVALID;
      return;
    }
    d_type = isHandledUfTerm(n) ? TYPE_UF_TERM : TYPE_THEORY_TERM;
    int vn = qi->getVarNum(n);
    d_positionVar[0] = vn < 0 ? s_noVar : static_cast<size_t>(vn);
    for (size_t j = 0, nc = n.getNumChildren(); j < nc; j++)
    {
      int an = qi->getVarNum(n[j]);
      if (an >= 0)
      {
        d_positionVar[j + 1] = static_cast<size_t>(an);
      }
      else
      {
        d_positionTerm[j + 1] = n[j];
      }
    }
    d_numPositions = n.getNumChildren() + 1;
    return;
  }
  if (!expr::hasBoundVar(n))
  {
    d_node = n;
    d_type = TYPE_GROUND;
    return;
  }
  d_node = n;
  if (n.getKind() == kind::NOT)
  {
    d_node = n[0];
    d_negated = true;
  }
  if (isHandledBoolConnective(d_node))
  {
    d_type = TYPE_FORMULA;
    size_t start = d_node.getKind() == kind::FORALL ? 1 : 0;
    size_t end = d_node.getKind() == kind::FORALL ? 2 : d_node.getNumChildren();
    for (size_t i = start; i < end; i++)
    {
      auto c = std::make_unique<MatchGen>(env, p, qi, d_node[i]);
      if (!c->isValid())
      {
        setInvalid();
        return;
      }
      d_children.push_back(std::move(c));
    }
    return;
  }
  Kind k = d_node.getKind();
  if (inst::TriggerTermInfo::isAtomicTriggerKind(k))
  {
    d_type = TYPE_PREDICATE;
    return;
  }
  if (k == kind::BOUND_VARIABLE)
  {
    d_type = TYPE_BOOL_VAR;
    return;
  }
  if (k != kind::EQUAL && !options().quantifiers.cbqiTconstraint)
  {
    d_type = TYPE_INVALID;
    return;
  }
  for (size_t i = 0, nc = d_node.getNumChildren(); i < nc; i++)
  {
    if (expr::hasBoundVar(d_node[i]))
    {
      int vn = qi->getVarNum(d_node[i]);
      if (k != kind::EQUAL && vn >= 0)
      {
        d_positionVar[i + 1] = static_cast<size_t>(vn);
      }
    }
    else
    {
      d_positionTerm[i] = d_node[i];
    }
  }
  d_type = k == kind::EQUAL ? TYPE_EQUALITY : TYPE_THEORY_LITERAL;
}

MatchGen::~MatchGen() {}

void MatchGen::setInvalid()
{
  d_type = TYPE_INVALID;
  while (!d_children.empty())
  {
    d_children.pop_back();
  }
}

bool MatchGen::isHandledBoolConnective(TNode n)
{
  return TermUtil::isBoolConnectiveTerm(n) && n.getKind() != kind::SEP_STAR;
}

bool MatchGen::isHandledUfTerm(TNode n)
{
  return inst::TriggerTermInfo::isAtomicTriggerKind(n.getKind());
}

bool MatchGen::isHandled(TNode n)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (cur.getKind() == kind::BOUND_VARIABLE || !expr::hasBoundVar(cur))
    {
      continue;
    }
    Kind k = cur.getKind();
    if (!isHandledBoolConnective(cur) && !isHandledUfTerm(cur)
        && k != kind::EQUAL && k != kind::ITE)
    {
      return false;
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  return true;
}

void MatchGen::collectBoundVar(Node n,
                               std::vector<int>& cbvars,
                               std::map<Node, bool>& visited)
{
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (visited.find(cur) != visited.end())
    {
      continue;
    }
    visited[cur] = true;
    int v = d_quantInfo->getVarNum(cur);
    if (v != -1 && std::find(cbvars.begin(), cbvars.end(), v) == cbvars.end())
    {
      cbvars.push_back(v);
    }
    // left to right: push the children in reverse
    for (size_t i = cur.getNumChildren(); i > 0; i--)
    {
      stack.push_back(cur[i - 1]);
    }
  }
}

void MatchGen::determineVariableOrder(std::vector<size_t>& bvars)
{
  Kind k = d_node.getKind();
  bool anyOrder = d_type == TYPE_FORMULA
                  && (k == kind::EQUAL || k == kind::AND || k == kind::OR);
  auto contains = [](const std::vector<size_t>& l, size_t v) {
    return std::find(l.begin(), l.end(), v) != l.end();
  };
  if (!anyOrder)
  {
    for (size_t i = 0, nc = d_children.size(); i < nc; i++)
    {
      d_childOrder.push_back(i);
      d_children[i]->determineVariableOrder(bvars);
      std::vector<int> cvars;
      std::map<Node, bool> visited;
      collectBoundVar(d_children[i]->d_node, cvars, visited);
      for (int v : cvars)
      {
        if (!contains(bvars, static_cast<size_t>(v)))
        {
          bvars.push_back(static_cast<size_t>(v));
        }
      }
    }
    return;
  }
  size_t nchild = d_children.size();
  std::vector<std::vector<int>> cvars(nchild);
  std::map<int, std::vector<size_t>> childrenOf;
  std::vector<int32_t> bound(nchild, 0);
  std::vector<int32_t> unbound(nchild, 0);
  for (size_t i = 0; i < nchild; i++)
  {
    std::map<Node, bool> visited;
    collectBoundVar(d_children[i]->d_node, cvars[i], visited);
    for (int v : cvars[i])
    {
      childrenOf[v].push_back(i);
      (contains(bvars, static_cast<size_t>(v)) ? bound[i] : unbound[i])++;
    }
  }
  int32_t nvars = static_cast<int32_t>(d_quantInfo->d_vars.size());
  bool vo = options().quantifiers.cbqiVoExp;
  std::vector<bool> placed(nchild, false);
  for (size_t count = 0; count < nchild; count++)
  {
    int32_t best = -1;
    int32_t bestScore = 0;
    for (size_t i = 0; i < nchild; i++)
    {
      if (placed[i])
      {
        continue;
      }
      int32_t score = unbound[i];
      if (vo)
      {
        score = unbound[i] == 0 ? 0
                                : 1 + nvars * (nvars - bound[i])
                                      + (nvars - unbound[i]);
      }
      if (best == -1 || score < bestScore)
      {
        best = static_cast<int32_t>(i);
        bestScore = score;
      }
    }
    size_t m = static_cast<size_t>(best);
    placed[m] = true;
    d_childOrder.push_back(m);
    d_children[m]->determineVariableOrder(bvars);
    if (unbound[m] > 0)
    {
      for (int v : cvars[m])
      {
        if (contains(bvars, static_cast<size_t>(v)))
        {
          continue;
        }
        for (size_t c : childrenOf[v])
        {
          unbound[c]--;
          bound[c]++;
        }
        bvars.push_back(static_cast<size_t>(v));
      }
    }
  }
}

bool MatchGen::reset_round()
{
  for (std::unique_ptr<MatchGen>& c : d_children)
  {
    if (!c->reset_round())
    {
      return false;
    }
  }
  QuantifiersState& qs = d_conflictFind->getState();
  if (d_type == TYPE_GROUND)
  {
    EntailmentCheck* ec = d_conflictFind->getTermRegistry().getEntailmentCheck();
    NodeManager* nm = nodeManager();
    if (ec->isEntailed(d_node, true))
    {
      d_groundValue[0] = nm->mkConst(true);
      if (qs.isInConflict())
      {
        return false;
      }
    }
    if (ec->isEntailed(d_node, false))
    {
      d_groundValue[0] = nm->mkConst(false);
      if (qs.isInConflict())
      {
        return false;
      }
    }
  }
  else if (d_type == TYPE_EQUALITY && !d_positionTerm.empty()
           && qs.isInConflict())
  {
    return false;
  }
  d_addedConstraint.clear();
  d_addedConstraintVar.clear();
  d_boundVars.clear();
  return true;
}

void MatchGen::reset(bool tgt)
{
  d_target = tgt != d_negated;
  d_trieStack.clear();
  d_iterStack.clear();
  d_boundVars.clear();
  d_counter = -1;
  d_enumerates = true;
  d_inBinding = false;
  QuantInfo* qi = d_quantInfo;
  if (d_type == TYPE_GROUND)
  {
    d_enumerates = false;
    auto it = d_groundValue.find(0);
    if (it != d_groundValue.end() && it->second.isConst()
        && it->second.getConst<bool>() == d_target)
    {
      d_counter = 0;
    }
    return;
  }
  if (d_type == TYPE_INVALID)
  {
    d_enumerates = false;
    return;
  }
  if (qi->isBaseMatchComplete())
  {
    d_enumerates = false;
    d_counter = 0;
    return;
  }
  switch (d_type)
  {
    case TYPE_PREDICATE:
    case TYPE_EQUALITY:
    {
      Node side[2];
      if (d_type == TYPE_PREDICATE)
      {
        side[0] = qi->getCurrentValue(d_node);
        side[1] = d_conflictFind->d_bool[d_target ? 1 : 0];
        d_target = true;
      }
      else
      {
        for (size_t i = 0; i < 2; i++)
        {
          auto it = d_positionTerm.find(i);
          TNode si = it != d_positionTerm.end() ? it->second : TNode(d_node[i]);
          side[i] = qi->getCurrentValue(si);
        }
      }
      int vn[2];
      for (size_t i = 0; i < 2; i++)
      {
        int v = qi->getVarNum(side[i]);
        vn[i] = v < 0 ? -1 : static_cast<int>(qi->getCurrentRepVar(v));
      }
      if (vn[0] == -1 && vn[1] == -1)
      {
        bool match;
        if (d_target)
        {
          match = side[0] == side[1];
        }
        else if (d_conflictFind->getEffort()
                 == QuantConflictFind::EFFORT_CONFLICT)
        {
          match = d_conflictFind->areDisequal(side[0], side[1]);
        }
        else
        {
          match = side[0] != side[1];
        }
        if (match)
        {
          d_trieStack.push_back(nullptr);
        }
        return;
      }
      if (vn[0] == -1)
      {
        std::swap(side[0], side[1]);
        std::swap(vn[0], vn[1]);
      }
      size_t v0 = static_cast<size_t>(vn[0]);
      Node s1 = side[1];
      int ret = qi->addConstraint(v0, s1, vn[1], d_target, false);
      if (ret == -1)
      {
        return;
      }
      if (ret == 1)
      {
        d_boundVars[v0] = v0;
        if (vn[1] != -1)
        {
          d_boundVars[static_cast<size_t>(vn[1])] = static_cast<size_t>(vn[1]);
        }
        d_addedConstraint[v0] = s1;
        d_addedConstraintVar[v0] =
            vn[1] == -1 ? s_noVar : static_cast<size_t>(vn[1]);
      }
      d_trieStack.push_back(nullptr);
      break;
    }
    case TYPE_UF_TERM:
    {
      TermDb* tdb = d_conflictFind->getTermDatabase();
      Node f = tdb->getMatchOperator(d_node);
      TNodeTrie* tat = tdb->getTermArgTrie(Node::null(), f);
      if (tat != nullptr && !tat->d_branches.empty())
      {
        d_trieStack.push_back(tat);
      }
      else
      {
        d_conflictFind->setIrrelevantFunction(f);
      }
      break;
    }
    case TYPE_BOOL_VAR:
    {
      TNode v = qi->getCurrentValue(d_node);
      int vn = qi->getVarNum(v);
      if (vn != -1)
      {
        size_t r = qi->getCurrentRepVar(static_cast<size_t>(vn));
        d_boundVars[0] = r;
        qi->setMatch(r, d_conflictFind->d_bool[d_target ? 1 : 0], false, true);
        d_trieStack.push_back(nullptr);
      }
      else
      {
        EntailmentCheck* ec =
            d_conflictFind->getTermRegistry().getEntailmentCheck();
        if (ec->isEntailed(v, d_target))
        {
          d_trieStack.push_back(nullptr);
        }
      }
      break;
    }
    case TYPE_THEORY_LITERAL:
    case TYPE_THEORY_TERM:
    {
      for (const std::pair<const size_t, size_t>& pv : d_positionVar)
      {
        if (pv.second == s_noVar)
        {
          continue;
        }
        size_t r = qi->getCurrentRepVar(pv.second);
        if (qi->d_match[r].isNull())
        {
          d_boundVars[pv.first] = r;
        }
      }
      d_trieStack.push_back(nullptr);
      break;
    }
    case TYPE_FORMULA:
    {
      if (d_children.empty())
      {
        break;
      }
      if (d_node.getKind() == kind::FORALL
          && (d_target
              || d_conflictFind->getEffort()
                     == QuantConflictFind::EFFORT_CONFLICT))
      {
        break;
      }
      d_counter = 0;
      d_children[d_childOrder[0]]->reset(d_target);
      break;
    }
    default: break;
  }
}

bool MatchGen::getNextMatch()
{
  if (!d_enumerates)
  {
    if (d_counter == 0)
    {
      d_counter = -1;
      return true;
    }
    return false;
  }
  if (d_type == TYPE_FORMULA)
  {
    return getNextMatchFormula();
  }
  if (d_type == TYPE_INVALID || d_type == TYPE_GROUND)
  {
    return false;
  }
  bool startFail = d_inBinding;
  while (true)
  {
    if (!d_inBinding)
    {
      if (!doMatching())
      {
        cleanUp();
        return false;
      }
      d_inBinding = true;
      d_bindingPos = d_boundVars.begin();
      startFail = false;
      if (d_type == TYPE_THEORY_LITERAL)
      {
        auto it = d_quantInfo->d_theoryConstraints.find(d_node);
        if (it == d_quantInfo->d_theoryConstraints.end())
        {
          d_quantInfo->d_theoryConstraints[d_node] = d_target;
          d_addedConstraint[0] = d_node;
        }
        else if (it->second != d_target)
        {
          d_inBinding = false;
          cleanUp();
          return false;
        }
      }
    }
    if (bindNext(startFail))
    {
      if (d_boundVars.empty())
      {
        d_inBinding = false;
      }
      return true;
    }
    d_inBinding = false;
    startFail = false;
  }
}

bool MatchGen::bindNext(bool startFail)
{
  QuantInfo* qi = d_quantInfo;
  auto takesPart = [&](std::map<size_t, size_t>::iterator it) {
    if (it->first == 0)
    {
      return false;
    }
    auto itg = qi->d_varMatchGens.find(it->second);
    return itg != qi->d_varMatchGens.end() && itg->second != nullptr;
  };
  // moves d_bindingPos back to the previous entry that takes part
  auto moveBack = [&]() {
    while (d_bindingPos != d_boundVars.begin())
    {
      --d_bindingPos;
      if (takesPart(d_bindingPos))
      {
        return true;
      }
    }
    return false;
  };
  bool forwards = true;
  if (startFail)
  {
    if (!moveBack())
    {
      return false;
    }
    forwards = false;
  }
  while (d_bindingPos != d_boundVars.end())
  {
    if (!takesPart(d_bindingPos))
    {
      ++d_bindingPos;
      forwards = true;
      continue;
    }
    MatchGen* g = qi->d_varMatchGens[d_bindingPos->second].get();
    if (forwards)
    {
      g->reset(true);
    }
    if (g->getNextMatch())
    {
      ++d_bindingPos;
      forwards = true;
    }
    else
    {
      if (!moveBack())
      {
        return false;
      }
      forwards = false;
    }
  }
  return true;
}

void MatchGen::cleanUp()
{
  QuantInfo* qi = d_quantInfo;
  if (d_type == TYPE_PREDICATE || d_type == TYPE_EQUALITY)
  {
    for (const std::pair<const size_t, TNode>& ac : d_addedConstraint)
    {
      if (ac.second.isNull())
      {
        continue;
      }
      auto itv = d_addedConstraintVar.find(ac.first);
      int vn = itv == d_addedConstraintVar.end() || itv->second == s_noVar
                   ? -1
                   : static_cast<int>(itv->second);
      qi->addConstraint(ac.first, ac.second, vn, d_target, true);
    }
    d_addedConstraint.clear();
    d_addedConstraintVar.clear();
    d_boundVars.clear();
    return;
  }
  for (const std::pair<const size_t, size_t>& bv : d_boundVars)
  {
    qi->unsetMatch(bv.second);
    qi->d_matchTerm[bv.second] = TNode::null();
  }
  d_boundVars.clear();
  if (d_type == TYPE_THEORY_LITERAL)
  {
    if (d_addedConstraint.find(0) != d_addedConstraint.end())
    {
      qi->d_theoryConstraints.erase(d_node);
      d_addedConstraint.clear();
    }
  }
}

bool MatchGen::doMatching()
{
  if (d_trieStack.empty())
  {
    return false;
  }
  if (d_trieStack[0] == nullptr)
  {
    d_trieStack.clear();
    return true;
  }
  QuantInfo* qi = d_quantInfo;
  bool invalid;
  do
  {
    invalid = false;
    if (d_trieStack.size() > d_iterStack.size())
    {
      size_t i = d_iterStack.size();
      TNodeTrie* level = d_trieStack.back();
      TNode wanted;
      auto itpv = d_positionVar.find(i);
      if (itpv != d_positionVar.end() && itpv->second != s_noVar)
      {
        size_t r = qi->getCurrentRepVar(itpv->second);
        if (!qi->d_match[r].isNull())
        {
          wanted = qi->d_match[r];
        }
        else
        {
          d_boundVars[i] = r;
          if (level->d_branches.empty())
          {
            d_trieStack.pop_back();
            continue;
          }
          auto it = level->d_branches.begin();
          d_iterStack.push_back(it);
          if (it->first.getType() == qi->d_varTypes[r]
              && qi->setMatch(r, it->first, true, true))
          {
            if (d_trieStack.size() < d_numPositions)
            {
              d_trieStack.push_back(&it->second);
            }
          }
          else
          {
            invalid = true;
          }
          continue;
        }
      }
      else
      {
        auto itpt = d_positionTerm.find(i);
        if (itpt != d_positionTerm.end())
        {
          wanted = itpt->second;
        }
      }
      if (wanted.isNull())
      {
        d_trieStack.pop_back();
        continue;
      }
      Node rep = d_conflictFind->getRepresentative(wanted);
      auto it = level->d_branches.find(rep);
      if (it == level->d_branches.end())
      {
        d_trieStack.pop_back();
        continue;
      }
      d_iterStack.push_back(it);
      if (d_trieStack.size() < d_numPositions)
      {
        d_trieStack.push_back(&it->second);
      }
      continue;
    }
    // advancing at the last chosen position
    size_t i = d_iterStack.size() - 1;
    auto itb = d_boundVars.find(i);
    if (itb == d_boundVars.end())
    {
      d_iterStack.pop_back();
      d_trieStack.pop_back();
      continue;
    }
    size_t r = itb->second;
    ++d_iterStack.back();
    if (d_iterStack.back() == d_trieStack.back()->d_branches.end())
    {
      qi->unsetMatch(r);
      qi->d_matchTerm[r] = TNode::null();
      d_iterStack.pop_back();
      d_trieStack.pop_back();
      continue;
    }
    if (qi->setMatch(r, d_iterStack.back()->first, true, true))
    {
      if (d_trieStack.size() < d_numPositions)
      {
        d_trieStack.push_back(&d_iterStack.back()->second);
      }
    }
    else
    {
      invalid = true;
    }
  } while (invalid
           || (!d_trieStack.empty() && d_iterStack.size() < d_numPositions));
  if (d_trieStack.empty())
  {
    return false;
  }
  TNode t = d_iterStack.back()->second.d_branches.begin()->first;
  auto itv0 = d_positionVar.find(0);
  if (itv0 != d_positionVar.end() && itv0->second != s_noVar)
  {
    qi->d_matchTerm[itv0->second] = t;
  }
  for (const std::pair<const size_t, size_t>& bv : d_boundVars)
  {
    if (bv.first > 0)
    {
      qi->d_matchTerm[bv.second] = t[bv.first - 1];
    }
  }
  return true;
}

bool MatchGen::getNextMatchFormula()
{
  if (d_counter < 0)
  {
    d_counter = -1;
    return false;
  }
  Kind k = d_node.getKind();
  size_t nc = d_childOrder.size();
  auto child = [&](size_t pos) { return d_children[d_childOrder[pos]].get(); };
  while (d_counter >= 0)
  {
    if ((k == kind::AND && d_target) || (k == kind::OR && !d_target))
    {
      size_t c = static_cast<size_t>(d_counter);
      if (child(c)->getNextMatch())
      {
        if (c + 1 == nc)
        {
          return true;
        }
        d_counter++;
        child(c + 1)->reset(d_target);
      }
      else
      {
        d_counter--;
      }
    }
    else if (k == kind::AND || k == kind::OR)
    {
      size_t c = static_cast<size_t>(d_counter);
      if (child(c)->getNextMatch())
      {
        return true;
      }
      if (c + 1 < nc)
      {
        d_counter++;
        child(c + 1)->reset(d_target);
      }
      else
      {
        d_counter = -1;
      }
    }
    else if (k == kind::EQUAL)
    {
      if (d_counter % 2 == 0)
      {
        if (child(0)->getNextMatch())
        {
          d_counter++;
          child(1)->reset(d_counter == 1);
        }
        else if (d_counter == 0)
        {
          d_counter = 2;
          child(0)->reset(!d_target);
        }
        else
        {
          d_counter = -1;
        }
      }
      else if (child(1)->getNextMatch())
      {
        return true;
      }
      else
      {
        d_counter--;
      }
    }
    else if (k == kind::ITE)
    {
      // children in d_childOrder are the condition, then- and else-branch
      MatchGen* cc = child(0);
      MatchGen* ct = child(1);
      MatchGen* ce = child(2);
      switch (d_counter)
      {
        case 0:
          if (cc->getNextMatch())
          {
            d_counter = 1;
            (d_target ? ct : ce)->reset(d_target);
          }
          else
          {
            d_counter = 2;
            cc->reset(!d_target);
          }
          break;
        case 2:
          if (cc->getNextMatch())
          {
            d_counter = 3;
            (d_target ? ce : ct)->reset(d_target);
          }
          else
          {
            d_counter = 4;
            ct->reset(d_target);
          }
          break;
        case 4:
          if (ct->getNextMatch())
          {
            d_counter = 5;
            ce->reset(d_target);
          }
          else
          {
            d_counter = -1;
          }
          break;
        case 1:
          if ((d_target ? ct : ce)->getNextMatch())
          {
            return true;
          }
          d_counter--;
          break;
        case 3:
          if ((d_target ? ce : ct)->getNextMatch())
          {
            return true;
          }
          d_counter--;
          break;
        default:
          if (ce->getNextMatch())
          {
            return true;
          }
          d_counter--;
          break;
      }
    }
    else if (k == kind::FORALL)
    {
      if (child(0)->getNextMatch())
      {
        return true;
      }
      d_counter = -1;
    }
    else
    {
      // a double negation: not handled
      d_counter = -1;
    }
  }
  return false;
}

}  // namespace tovra::internal::theory::quantifiers
