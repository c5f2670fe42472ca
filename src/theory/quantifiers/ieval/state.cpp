#include "theory/quantifiers/ieval/state.h"

#include <deque>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"

namespace tovra::internal::theory::quantifiers::ieval {

State::State(Env& env, context::Context* c, QuantifiersState& qs, TermDb& tdb)
    : EnvObj(env),
      d_ctx(c),
      d_qstate(qs),
      d_tdb(tdb),
      d_registeredTerms(c),
      d_groundTerms(c),
      d_initialized(c, false),
      d_numActiveQuant(c, 0)
{
  NodeManager* nm = nodeManager();
  SkolemManager* sm = nm->getSkolemManager();
  d_none = sm->mkInternalSkolemFunction(InternalSkolemId::IEVAL_NONE,
                                        nm->booleanType());
  d_some = sm->mkInternalSkolemFunction(InternalSkolemId::IEVAL_SOME,
                                        nm->booleanType());
}

void State::setEvaluatorMode(TermEvaluatorMode tev)
{
  d_tevMode = tev;
  if (tev != TermEvaluatorMode::NONE)
  {
    d_tec = std::make_unique<TermEvaluatorEntailed>(d_env, tev, d_qstate, d_tdb);
  }
}

PatTermInfo& State::getOrMkPatTermInfo(TNode p)
{
  std::unique_ptr<PatTermInfo>& pi = d_pInfo[p];
  if (pi == nullptr)
  {
    pi = std::make_unique<PatTermInfo>(d_ctx);
    pi->initialize(p);
  }
  return *pi;
}

void State::watch(Node q, const std::vector<Node>& vars, Node body)
{
  std::unique_ptr<QuantInfo>& qi = d_quantInfo[q];
  if (qi != nullptr)
  {
    return;
  }
  qi = std::make_unique<QuantInfo>(d_ctx);
  qi->initialize(q, body);
  for (const Node& v : vars)
  {
    std::unique_ptr<FreeVarInfo>& fi = d_fvInfo[v];
    if (fi == nullptr)
    {
      fi = std::make_unique<FreeVarInfo>(d_ctx);
    }
    fi->d_quantList.push_back(q);
  }
  std::vector<TNode> stack;
  for (const std::pair<const Node, bool>& c : qi->getConstraints())
  {
    getOrMkPatTermInfo(c.first).d_parentNotify.push_back(q);
    stack.push_back(c.first);
  }
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (d_registeredTerms.find(t) != d_registeredTerms.end())
    {
      continue;
    }
    d_registeredTerms.insert(t);
    if (t.getKind() == kind::BOUND_VARIABLE)
    {
      continue;
    }
    if (QuantInfo::isTraverseTerm(t))
    {
      std::set<TNode> children(t.begin(), t.end());
      size_t nchild = 0;
      for (TNode c : children)
      {
        if (c.isConst())
        {
          continue;
        }
        getOrMkPatTermInfo(c).d_parentNotify.push_back(t);
        stack.push_back(c);
        nchild++;
      }
      if (nchild > 0)
      {
        getOrMkPatTermInfo(t).d_numUnassigned = nchild;
        continue;
      }
    }
    d_groundTerms.push_back(t);
  }
  d_numActiveQuant = d_numActiveQuant.get() + 1;
}

bool State::initialize()
{
  d_initialized = true;
  for (size_t i = 0; i < d_groundTerms.size(); i++)
  {
    Node g = d_groundTerms[i];
    notifyPatternEqGround(g, d_tec->evaluateBase(*this, g));
    if (isFinished())
    {
      return false;
    }
  }
  return true;
}

bool State::assignVar(TNode v,
                      TNode r,
                      std::vector<Node>& assignedQuants,
                      bool trackAssignedQuant)
{
  notifyPatternEqGround(v, r);
  bool ret = !isFinished();
  if (trackAssignedQuant && ret)
  {
    auto it = d_fvInfo.find(v);
    if (it != d_fvInfo.end())
    {
      for (const Node& q : it->second->d_quantList)
      {
        QuantInfo& qi = *d_quantInfo[q];
        if (!qi.isActive())
        {
          continue;
        }
        if (qi.getNumUnassignedVars() == 1)
        {
          assignedQuants.push_back(q);
          setQuantInactive(qi);
        }
        else
        {
          qi.decrementUnassignedVar();
        }
      }
    }
  }
  return ret;
}

void State::notifyPatternEqGround(TNode p, TNode g)
{
  auto it = d_pInfo.find(p);
  if (it == d_pInfo.end() || !it->second->isActive())
  {
    return;
  }
  it->second->d_eq = g;
  std::deque<PatTermInfo*> queue{it->second.get()};
  while (!queue.empty())
  {
    PatTermInfo* pi = queue.front();
    queue.pop_front();
    Node t = pi->d_pattern;
    Node v = pi->d_eq.get();
    for (size_t i = 0; i < pi->d_parentNotify.size(); i++)
    {
      Node parent = pi->d_parentNotify[i];
      if (parent.getKind() == kind::FORALL)
      {
        notifyQuant(parent, t, v);
        if (isFinished())
        {
          break;
        }
        continue;
      }
      PatTermInfo& ppi = *d_pInfo[parent];
      if (ppi.notifyChild(*this, t, v, d_tec.get()))
      {
        queue.push_back(&ppi);
      }
    }
  }
}

void State::setQuantInactive(QuantInfo& qi)
{
  if (qi.isActive())
  {
    qi.setActive(false);
    d_numActiveQuant = d_numActiveQuant.get() - 1;
  }
}

void State::notifyQuant(TNode q, TNode atom, TNode val)
{
  QuantInfo& qi = *d_quantInfo[q];
  if (!qi.isActive())
  {
    return;
  }
  bool none = isNone(val);
  bool some = !none && !val.isConst();
  bool fails;
  if (none)
  {
    fails = d_tevMode == TermEvaluatorMode::CONFLICT
            || d_tevMode == TermEvaluatorMode::PROP_EQ;
  }
  else if (some)
  {
    fails = d_tevMode == TermEvaluatorMode::CONFLICT;
  }
  else
  {
    const std::map<Node, bool>& cs = qi.getConstraints();
    auto it = cs.find(atom);
    fails = it != cs.end() && val != nodeManager()->mkConst(it->second);
  }
  if (fails)
  {
    qi.setFailureConstraint(atom);
    setQuantInactive(qi);
  }
}

void State::getFailureExp(Node q, std::set<Node>& processed) const
{
  auto it = d_quantInfo.find(q);
  if (it == d_quantInfo.end())
  {
    return;
  }
  std::vector<Node> stack{it->second->getFailureConstraint()};
  while (!stack.empty())
  {
    Node t = stack.back();
    stack.pop_back();
    if (t.isNull() || !processed.insert(t).second)
    {
      continue;
    }
    if (expr::hasBoundVar(t) && QuantInfo::isTraverseTerm(t))
    {
      auto itp = d_pInfo.find(t);
      Node exp = itp == d_pInfo.end() ? Node::null()
                                      : itp->second->d_evalExpChild.get();
      if (!exp.isNull())
      {
        stack.push_back(exp);
      }
      else
      {
        stack.insert(stack.end(), t.begin(), t.end());
      }
    }
  }
}

Node State::evaluate(TNode n) const
{
  if (n.isConst())
  {
    return n;
  }
  return d_tec->evaluateBase(*this, n);
}

Node State::getValue(TNode n) const
{
  if (n.isConst())
  {
    return n;
  }
  auto it = d_pInfo.find(n);
  if (it != d_pInfo.end())
  {
    return it->second->d_eq.get();
  }
  return d_tec->evaluateBase(*this, n);
}

Node State::doRewrite(Node n) const { return rewrite(n); }

bool State::isQuantActive(TNode q) const
{
  auto it = d_quantInfo.find(q);
  return it != d_quantInfo.end() && it->second->isActive();
}

}  // namespace tovra::internal::theory::quantifiers::ieval
