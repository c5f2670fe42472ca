#include "theory/quantifiers/entailment_check.h"

#include <vector>

#include "expr/node_manager.h"
#include "options/theory_of_mode.h"
#include "smt/env.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"

namespace tovra::internal::theory::quantifiers {

EntailmentCheck::EntailmentCheck(Env& env, QuantifiersState& qs, TermDb& tdb)
    : EnvObj(env),
      d_qstate(qs),
      d_tdb(tdb),
      d_true(env.getNodeManager()->mkConst(true)),
      d_false(env.getNodeManager()->mkConst(false))
{
}

Node EntailmentCheck::evaluateTerm(
    TNode n, Subs& subs, bool subsRep, bool useEntTests, bool reqHasTerm)
{
  Memo visited;
  return evaluateTerm2(n, visited, subs, subsRep, useEntTests, reqHasTerm);
}

Node EntailmentCheck::evaluateTerm(TNode n, bool useEntTests, bool reqHasTerm)
{
  Subs subs;
  return evaluateTerm(n, subs, false, useEntTests, reqHasTerm);
}

Node EntailmentCheck::getEntailedTerm(TNode n, Subs& subs, bool subsRep)
{
  return getEntailedTerm2(n, subs, subsRep);
}

Node EntailmentCheck::getEntailedTerm(TNode n)
{
  Subs subs;
  return getEntailedTerm2(n, subs, false);
}

bool EntailmentCheck::isEntailed(TNode n, Subs& subs, bool subsRep, bool pol)
{
  return isEntailed2(n, subs, subsRep, pol);
}

bool EntailmentCheck::isEntailed(TNode n, bool pol)
{
  Subs subs;
  return isEntailed2(n, subs, false, pol);
}

Node EntailmentCheck::evaluateTerm2(TNode n,
                                    Memo& visited,
                                    Subs& subs,
                                    bool subsRep,
                                    bool useEntTests,
                                    bool reqHasTerm)
{
  auto itv = visited.find(n);
  if (itv != visited.end())
  {
    return itv->second;
  }
  Node ret = n;
  bool hasTermTest = true;
  Kind k = n.getKind();
  if (k == kind::BOUND_VARIABLE)
  {
    auto it = subs.find(n);
    if (it != subs.end())
    {
      ret = subsRep ? Node(it->second)
                    : d_qstate.getRepresentative(it->second);
    }
  }
  else if (k == kind::FORALL)
  {
  }
  else if (d_qstate.hasTerm(n))
  {
    ret = d_qstate.getRepresentative(n);
    hasTermTest = false;
  }
  else if (NodeManager::hasOperator(k))
  {
    std::vector<Node> args;
    bool done = false;
    for (size_t i = 0, nc = n.getNumChildren(); i < nc && !done; ++i)
    {
      Node c = evaluateTerm2(
          n[i], visited, subs, subsRep, useEntTests, reqHasTerm);
      if (c.isNull())
      {
        ret = c;
        done = true;
      }
      else if (c == d_true || c == d_false)
      {
        if ((k == kind::OR && c == d_true) || (k == kind::AND && c == d_false))
        {
          ret = c;
          done = true;
        }
        else if (k == kind::ITE && i == 0)
        {
          ret = evaluateTerm2(n[c == d_true ? 1 : 2],
                              visited,
                              subs,
                              subsRep,
                              useEntTests,
                              reqHasTerm);
          done = true;
        }
      }
      if (!done)
      {
        args.push_back(c);
      }
    }
    hasTermTest = !done;
    if (!done)
    {
      Node f = d_tdb.getMatchOperator(n);
      Node nn;
      if (!f.isNull())
      {
        std::vector<TNode> targs(args.begin(), args.end());
        nn = d_tdb.getCongruentTerm(f, targs);
      }
      if (!nn.isNull())
      {
        ret = d_qstate.getRepresentative(nn);
        hasTermTest = false;
      }
      else
      {
        if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
        {
          args.insert(args.begin(), n.getOperator());
        }
        ret = rewrite(nodeManager()->mkNode(k, args));
        if (ret.getKind() == kind::EQUAL
            && d_qstate.areDisequal(ret[0], ret[1]))
        {
          ret = d_false;
        }
        if (useEntTests
            && (ret.getKind() == kind::EQUAL || ret.getKind() == kind::GEQ))
        {
          Valuation& val = d_qstate.getValuation();
          if (val.entailmentCheck(options::TheoryOfMode::Type,
                                  ret)
                  .first)
          {
            ret = d_true;
          }
          else if (val.entailmentCheck(
                          options::TheoryOfMode::Type,
                          ret.negate())
                       .first)
          {
            ret = d_false;
          }
        }
      }
    }
  }
  if (hasTermTest && reqHasTerm && !ret.isNull())
  {
    Kind rk = ret.getKind();
    if (rk != kind::EQUAL && rk != kind::NOT && rk != kind::AND
        && rk != kind::OR && rk != kind::ITE && rk != kind::FORALL
        && !d_qstate.hasTerm(ret))
    {
      ret = Node::null();
    }
  }
  visited[n] = ret;
  return ret;
}

Node EntailmentCheck::getEntailedTerm2(TNode n, Subs& subs, bool subsRep)
{
  if (d_qstate.hasTerm(n))
  {
    return n;
  }
  Kind k = n.getKind();
  if (k == kind::BOUND_VARIABLE)
  {
    auto it = subs.find(n);
    if (it == subs.end())
    {
      return Node::null();
    }
    if (subsRep)
    {
      return it->second;
    }
    return getEntailedTerm2(it->second, subs, false);
  }
  if (k == kind::ITE)
  {
    for (bool cond : {true, false})
    {
      if (isEntailed2(n[0], subs, subsRep, cond))
      {
        return getEntailedTerm2(n[cond ? 1 : 2], subs, subsRep);
      }
    }
    return Node::null();
  }
  if (!NodeManager::hasOperator(k))
  {
    return Node::null();
  }
  Node f = d_tdb.getMatchOperator(n);
  if (f.isNull())
  {
    return Node::null();
  }
  std::vector<TNode> args;
  std::vector<Node> reps;
  for (const Node& c : n)
  {
    Node t = getEntailedTerm2(c, subs, subsRep);
    if (t.isNull())
    {
      return Node::null();
    }
    reps.push_back(d_qstate.getRepresentative(t));
  }
  args.assign(reps.begin(), reps.end());
  return d_tdb.getCongruentTerm(f, args);
}

bool EntailmentCheck::isEntailed2(TNode n, Subs& subs, bool subsRep, bool pol)
{
  switch (n.getKind())
  {
    case kind::EQUAL:
    {
      if (n[0].getType().isBoolean())
      {
        for (bool lpol : {true, false})
        {
          if (isEntailed2(n[0], subs, subsRep, lpol))
          {
            return isEntailed2(n[1], subs, subsRep, lpol ? pol : !pol);
          }
        }
        return false;
      }
      Node sides[2];
      for (size_t i = 0; i < 2; ++i)
      {
        sides[i] = n[i].isConst() ? Node(n[i])
                                  : getEntailedTerm2(n[i], subs, subsRep);
        if (sides[i].isNull())
        {
          return false;
        }
      }
      return pol ? d_qstate.areEqual(sides[0], sides[1])
                 : d_qstate.areDisequal(sides[0], sides[1]);
    }
    case kind::NOT: return isEntailed2(n[0], subs, subsRep, !pol);
    case kind::AND:
    case kind::OR:
    {
      // Some child suffices for a false AND or a true OR.
      bool some = (n.getKind() == kind::OR) == pol;
      for (const Node& c : n)
      {
        if (isEntailed2(c, subs, subsRep, pol) == some)
        {
          return some;
        }
      }
      return !some;
    }
    case kind::ITE:
      for (bool cond : {true, false})
      {
        if (isEntailed2(n[0], subs, subsRep, cond))
        {
          return isEntailed2(n[cond ? 1 : 2], subs, subsRep, pol);
        }
      }
      return false;
    case kind::BOUND_VARIABLE:
    case kind::APPLY_UF:
    {
      Node t = getEntailedTerm2(n, subs, subsRep);
      if (t.isNull())
      {
        return false;
      }
      Node r = d_qstate.getRepresentative(t);
      return r.isConst() && r.getConst<bool>() == pol;
    }
    case kind::FORALL: return !pol && isEntailed2(n[1], subs, subsRep, false);
    default: return false;
  }
}

}  // namespace tovra::internal::theory::quantifiers
