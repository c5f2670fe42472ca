#include "theory/quantifiers/ematching/pattern_term_selector.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/arith/arith_msum.h"
#include "theory/quantifiers/quant_phase_req.h"
#include "theory/quantifiers/term_util.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers::inst {

namespace {

void addUnique(std::vector<Node>& list, const Node& n)
{
  if (std::find(list.begin(), list.end(), n) == list.end())
  {
    list.push_back(n);
  }
}

}  // namespace

PatternTermSelector::PatternTermSelector(const Options& opts,
                                         Node q,
                                         options::TriggerSelMode tstrt,
                                         const std::vector<Node>& exc,
                                         bool filterInst)
    : PatternTermSelector(q,
                          tstrt,
                          exc,
                          filterInst,
                          opts.quantifiers.purifyTriggers,
                          opts.quantifiers.relationalTriggers)
{
}

PatternTermSelector::PatternTermSelector(Node q,
                                         options::TriggerSelMode tstrt,
                                         const std::vector<Node>& exc,
                                         bool filterInst,
                                         bool usePurify,
                                         bool useRelational)
    : d_quantifiedFormula(q),
      d_selectionMode(tstrt),
      d_excludedTerms(exc),
      d_filterByInstances(filterInst),
      d_usePurify(usePurify),
      d_useRelational(useRelational)
{
}

bool PatternTermSelector::isUsable(Node n, Node q) const
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (TermUtil::getInstConstAttr(cur) != q)
    {
      continue;
    }
    if (TriggerTermInfo::isAtomicTrigger(cur))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
    else if (cur.getKind() != kind::INST_CONSTANT
             && (!d_usePurify || getInversionVariable(cur).isNull()))
    {
      return false;
    }
  }
  return true;
}

bool PatternTermSelector::isUsableAtomicTrigger(Node n, Node q) const
{
  return TermUtil::getInstConstAttr(n) == q
         && TriggerTermInfo::isAtomicTrigger(n) && isUsable(n, q);
}

bool PatternTermSelector::isUsableTrigger(Node n, Node q) const
{
  return !getIsUsableTrigger(n, q).isNull();
}

Node PatternTermSelector::getIsUsableTrigger(Node n, Node q) const
{
  NodeManager* nm = n.getNodeManager();
  bool pol = true;
  if (n.getKind() == kind::NOT)
  {
    pol = false;
    n = n[0];
  }
  if (n.getKind() == kind::INST_CONSTANT)
  {
    return pol ? n : n.eqNode(nm->mkConst(true)).notNode();
  }
  if (TriggerTermInfo::isRelationalTrigger(n))
  {
    Node rtr = getIsUsableEq(q, n);
    if (rtr.isNull() && n[0].getType().isRealOrInt())
    {
      // solve for a usable monomial
      std::map<Node, Node> m;
      if (ArithMSum::getMonomialSumLit(n, m))
      {
        for (const std::pair<const Node, Node>& mp : m)
        {
          const Node& v = mp.first;
          if (v.isNull())
          {
            continue;
          }
          bool usable = v.getKind() == kind::INST_CONSTANT
                            ? d_useRelational
                            : isUsableTrigger(v, q);
          if (!usable)
          {
            continue;
          }
          Node veq;
          if (ArithMSum::isolate(v, m, veq, n.getKind()) != 0)
          {
            rtr = getIsUsableEq(q, veq);
          }
          break;
        }
      }
    }
    if (rtr.isNull())
    {
      return rtr;
    }
    return pol ? rtr : rtr.negate();
  }
  if (isUsableAtomicTrigger(n, q))
  {
    return pol ? n : n.eqNode(nm->mkConst(true)).notNode();
  }
  return Node::null();
}

Node PatternTermSelector::getIsUsableEq(Node q, Node n) const
{
  if (!d_useRelational && n.getKind() != kind::EQUAL)
  {
    return Node::null();
  }
  if (isUsableEqTerms(q, n[0], n[1]))
  {
    return n;
  }
  if (isUsableEqTerms(q, n[1], n[0]))
  {
    if (n.getKind() == kind::EQUAL && !TermUtil::hasInstConstAttr(n[0]))
    {
      return n[1].eqNode(n[0]);
    }
    return n;
  }
  return Node::null();
}

bool PatternTermSelector::isUsableEqTerms(Node q, Node n1, Node n2) const
{
  if (n1.getKind() == kind::INST_CONSTANT)
  {
    if (!d_useRelational || TermUtil::getInstConstAttr(n1) != q)
    {
      return false;
    }
    Node q2 = TermUtil::getInstConstAttr(n2);
    return q2.isNull()
           || (n2.getKind() == kind::INST_CONSTANT && q2 == q);
  }
  if (!isUsableAtomicTrigger(n1, q))
  {
    return false;
  }
  if (d_useRelational && n2.getKind() == kind::INST_CONSTANT
      && TermUtil::getInstConstAttr(n2) == q && !expr::hasSubterm(n1, n2))
  {
    return true;
  }
  return !TermUtil::hasInstConstAttr(n2);
}

void PatternTermSelector::collect(Node n,
                                  std::vector<Node>& patTerms,
                                  std::map<Node, TriggerTermInfo>& tinfo)
{
  collectInternal(n, patTerms, tinfo, d_selectionMode, d_filterByInstances);
}

void PatternTermSelector::collectInternal(
    Node n,
    std::vector<Node>& patTerms,
    std::map<Node, TriggerTermInfo>& tinfo,
    options::TriggerSelMode tstrt,
    bool filterInst)
{
  std::map<Node, std::vector<Node>> visited;
  if (filterInst)
  {
    std::vector<Node> patTerms2;
    std::map<Node, TriggerTermInfo> tinfo2;
    collectInternal(
        n, patTerms2, tinfo2, options::TriggerSelMode::All, false);
    std::vector<Node> temp = patTerms2;
    filterInstances(temp);
    if (tstrt == options::TriggerSelMode::All)
    {
      for (const Node& t : temp)
      {
        TriggerTermInfo& ti = tinfo[t];
        const TriggerTermInfo& ti2 = tinfo2[t];
        ti.d_instConstants.insert(ti.d_instConstants.end(),
                                  ti2.d_instConstants.begin(),
                                  ti2.d_instConstants.end());
        ti.d_requiredPolarity = ti2.d_requiredPolarity;
        ti.d_requiredEqTerm = ti2.d_requiredEqTerm;
        patTerms.push_back(t);
      }
      return;
    }
    for (const Node& t : patTerms2)
    {
      if (std::find(temp.begin(), temp.end(), t) == temp.end())
      {
        visited[t].clear();
      }
    }
  }
  std::vector<Node> added;
  collectTermsInternal(n, visited, tinfo, tstrt, added);
  for (const std::pair<const Node, TriggerTermInfo>& t : tinfo)
  {
    patTerms.push_back(t.first);
  }
}

namespace {

/** One term of the trigger walk, with its polarities and its progress. */
struct WalkFrame
{
  WalkFrame(Node n,
            std::vector<Node>* added,
            bool pol,
            bool hasPol,
            bool epol,
            bool hasEPol,
            bool knownUsable)
      : d_n(n),
        d_added(added),
        d_pol(pol),
        d_hasPol(hasPol),
        d_epol(epol),
        d_hasEPol(hasEPol),
        d_knownUsable(knownUsable)
  {
  }
  Node d_n;
  std::vector<Node>* d_added;
  bool d_pol;
  bool d_hasPol;
  bool d_epol;
  bool d_hasEPol;
  bool d_knownUsable;
  /** 0 on entry, 1 while the children are walked, 2 after a redirect. */
  int d_stage = 0;
  Node d_u;
  Node d_r;
  size_t d_child = 0;
  std::vector<Node> d_childAdded;
};

}  // namespace

void PatternTermSelector::collectTermsInternal(
    Node top,
    std::map<Node, std::vector<Node>>& visited,
    std::map<Node, TriggerTermInfo>& tinfo,
    options::TriggerSelMode tstrt,
    std::vector<Node>& topAdded)
{
  Node q = d_quantifiedFormula;
  size_t nvars = q[0].getNumChildren();
  // a deque keeps the candidate lists of the frames below in place
  std::deque<WalkFrame> stack;
  stack.emplace_back(top, &topAdded, true, true, false, true, false);
  while (!stack.empty())
  {
    WalkFrame& f = stack.back();
    const Node n = f.d_n;
    std::vector<Node>& added = *f.d_added;
    if (f.d_stage == 2)
    {
      std::vector<Node>& entry = visited[n];
      entry.insert(entry.end(), added.begin(), added.end());
      stack.pop_back();
      continue;
    }
    if (f.d_stage == 0)
    {
      auto itv = visited.find(n);
      if (itv != visited.end())
      {
        for (const Node& t : itv->second)
        {
          addUnique(added, t);
        }
        stack.pop_back();
        continue;
      }
      visited[n].clear();
      if (n.isClosure() || n.getKind() == kind::INST_CONSTANT)
      {
        stack.pop_back();
        continue;
      }
      Node u;
      if (f.d_knownUsable)
      {
        u = n;
      }
      else if (n.getKind() != kind::NOT
               && std::find(d_excludedTerms.begin(), d_excludedTerms.end(), n)
                      == d_excludedTerms.end())
      {
        u = getIsUsableTrigger(n, q);
        if (!u.isNull() && u != n)
        {
          f.d_stage = 2;
          stack.emplace_back(
              u, f.d_added, f.d_pol, f.d_hasPol, f.d_epol, f.d_hasEPol, true);
          continue;
        }
      }
      if (!u.isNull())
      {
        Node e;
        if (u.getKind() == kind::EQUAL && TriggerTermInfo::isAtomicTrigger(u[0])
            && !TermUtil::hasInstConstAttr(u[1]))
        {
          if (f.d_hasPol)
          {
            e = u[1];
          }
          u = u[0];
        }
        int32_t rpol = f.d_hasEPol ? (f.d_epol ? 1 : -1) : 0;
        tinfo[u].init(q, u, rpol, e);
      }
      f.d_u = u;
      f.d_r = u.isNull() ? n : u;
      f.d_stage = 1;
    }
    if (f.d_child < f.d_r.getNumChildren())
    {
      size_t i = f.d_child++;
      bool newHasPol, newPol, newHasEPol, newEPol;
      QuantPhaseReq::getPolarity(
          f.d_r, i, f.d_hasPol, f.d_pol, newHasPol, newPol);
      QuantPhaseReq::getEntailPolarity(
          f.d_r, i, f.d_hasEPol, f.d_epol, newHasEPol, newEPol);
      stack.emplace_back(f.d_r[i],
                         &f.d_childAdded,
                         newPol,
                         newHasPol,
                         newEPol,
                         newHasEPol,
                         false);
      continue;
    }
    // all children walked: pass the candidates up
    Node u = f.d_u;
    if (u.isNull())
    {
      stack.pop_back();
      continue;
    }
    bool single = tinfo[u].d_instConstants.size() == nvars;
    bool covered = false;
    for (const Node& t : f.d_childAdded)
    {
      if (tinfo.find(t) == tinfo.end())
      {
        continue;
      }
      if (tstrt == options::TriggerSelMode::Max
          || (tstrt == options::TriggerSelMode::MinSMax && !single))
      {
        if (tinfo[u].d_weight <= tinfo[t].d_weight)
        {
          visited[t].clear();
          tinfo.erase(t);
        }
      }
      else
      {
        if (tinfo[u].d_instConstants.size() == tinfo[t].d_instConstants.size()
            && tinfo[t].d_weight <= tinfo[u].d_weight)
        {
          covered = true;
        }
        addUnique(added, t);
      }
    }
    if ((covered && tstrt == options::TriggerSelMode::Min)
        || (single && tstrt == options::TriggerSelMode::MinSAll))
    {
      tinfo.erase(u);
    }
    else
    {
      addUnique(added, u);
    }
    std::vector<Node>& entry = visited[n];
    entry.insert(entry.end(), added.begin(), added.end());
    stack.pop_back();
  }
}

void PatternTermSelector::filterInstances(std::vector<Node>& nodes) const
{
  std::vector<std::vector<Node>> fvs(nodes.size());
  for (size_t i = 0; i < nodes.size(); i++)
  {
    std::unordered_set<Node> ics;
    expr::getSubtermsKind(kind::INST_CONSTANT, nodes[i], ics);
    fvs[i].assign(ics.begin(), ics.end());
  }
  std::vector<bool> active(nodes.size(), true);
  for (size_t i = 0; i < nodes.size(); i++)
  {
    if (!active[i])
    {
      continue;
    }
    for (size_t j = i + 1; j < nodes.size(); j++)
    {
      if (!active[j])
      {
        continue;
      }
      int result = isInstanceOf(nodes[i], nodes[j], fvs[i], fvs[j]);
      if (result == 1)
      {
        active[i] = false;
        break;
      }
      if (result == -1)
      {
        active[j] = false;
      }
    }
  }
  std::vector<Node> kept;
  for (size_t i = 0; i < nodes.size(); i++)
  {
    if (active[i])
    {
      kept.push_back(nodes[i]);
    }
  }
  nodes = std::move(kept);
}

int PatternTermSelector::isInstanceOf(Node n1,
                                      Node n2,
                                      const std::vector<Node>& fv1,
                                      const std::vector<Node>& fv2) const
{
  auto has = [](const std::vector<Node>& l, const Node& v) {
    return std::find(l.begin(), l.end(), v) != l.end();
  };
  std::vector<std::pair<TNode, TNode>> stack{{n1, n2}};
  std::set<std::pair<TNode, TNode>> visited;
  std::unordered_set<TNode> used;
  int status = 0;
  while (!stack.empty())
  {
    std::pair<TNode, TNode> cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    TNode p1 = cur.first;
    TNode p2 = cur.second;
    if (NodeManager::hasOperator(p1.getKind())
        && NodeManager::hasOperator(p2.getKind())
        && p1.getNumChildren() == p2.getNumChildren()
        && p1.getOperator() == p2.getOperator()
        && p1.getOperator().getKind() != kind::INST_CONSTANT)
    {
      for (size_t i = 0, nc = p1.getNumChildren(); i < nc; i++)
      {
        if (p1[i] != p2[i])
        {
          stack.emplace_back(p1[i], p2[i]);
        }
        else if (p1[i].getKind() == kind::INST_CONSTANT)
        {
          if (!used.insert(p1[i]).second)
          {
            return 0;
          }
        }
      }
      continue;
    }
    if (status != -1 && p1.getKind() == kind::INST_CONSTANT
        && used.find(p1) == used.end()
        && TriggerTermInfo::getTriggerWeight(p2) == 0 && has(fv2, p1))
    {
      used.insert(p1);
      status = 1;
    }
    else if (status != 1 && p2.getKind() == kind::INST_CONSTANT
             && used.find(p2) == used.end()
             && TriggerTermInfo::getTriggerWeight(p1) == 0 && has(fv1, p2))
    {
      used.insert(p2);
      status = -1;
    }
    else
    {
      return 0;
    }
  }
  return status;
}

Node PatternTermSelector::getInversionVariable(Node n)
{
  Kind nk = n.getKind();
  if (nk == kind::INST_CONSTANT)
  {
    return n;
  }
  if (nk != kind::ADD && nk != kind::MULT)
  {
    return Node::null();
  }
  Node ret;
  for (const Node& c : n)
  {
    if (TermUtil::hasInstConstAttr(c))
    {
      if (!ret.isNull())
      {
        return Node::null();
      }
      ret = getInversionVariable(c);
      if (ret.isNull())
      {
        return Node::null();
      }
    }
    else if (nk == kind::MULT && !c.isConst())
    {
      return Node::null();
    }
  }
  return ret;
}

Node PatternTermSelector::getInversion(Node n, Node x)
{
  Kind nk = n.getKind();
  if (nk == kind::INST_CONSTANT)
  {
    return x;
  }
  if (nk != kind::ADD && nk != kind::MULT)
  {
    return Node::null();
  }
  NodeManager* nm = n.getNodeManager();
  int cindex = -1;
  for (size_t i = 0, nc = n.getNumChildren(); i < nc; i++)
  {
    const Node& c = n[i];
    if (TermUtil::hasInstConstAttr(c))
    {
      cindex = static_cast<int>(i);
      continue;
    }
    if (nk == kind::ADD)
    {
      x = nm->mkNode(kind::SUB, x, c);
      continue;
    }
    const Rational& r = c.getConst<Rational>();
    if (x.getType().isInteger())
    {
      Rational ar = r.abs();
      if (!ar.isOne())
      {
        x = nm->mkNode(kind::INTS_DIVISION_TOTAL, x, nm->mkConstInt(ar));
      }
      if (r.sgn() < 0)
      {
        x = nm->mkNode(kind::NEG, x);
      }
    }
    else
    {
      x = nm->mkNode(kind::MULT, x, nm->mkConstReal(Rational(1) / r));
    }
  }
  return cindex < 0 ? Node::null() : getInversion(n[cindex], x);
}

void PatternTermSelector::getTriggerVariables(const Options& opts,
                                              Node n,
                                              Node q,
                                              std::vector<Node>& tvars)
{
  PatternTermSelector pts(opts, q, options::TriggerSelMode::All, {}, true);
  std::vector<Node> patTerms;
  std::map<Node, TriggerTermInfo> tinfo;
  pts.collect(n, patTerms, tinfo);
  for (const Node& t : patTerms)
  {
    TermUtil::computeInstConstContainsForQuant(q, t, tvars);
  }
}

}  // namespace tovra::internal::theory::quantifiers::inst
