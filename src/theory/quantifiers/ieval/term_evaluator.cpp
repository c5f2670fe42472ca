#include "theory/quantifiers/ieval/term_evaluator.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/quantifiers/ieval/state.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"

namespace tovra::internal::theory::quantifiers::ieval {

TermEvaluator::TermEvaluator(Env& env, TermEvaluatorMode tev)
    : EnvObj(env), d_tevMode(tev)
{
}

TermEvaluatorEntailed::TermEvaluatorEntailed(Env& env,
                                             TermEvaluatorMode tev,
                                             QuantifiersState& qs,
                                             TermDb& tdb)
    : TermEvaluator(env, tev),
      d_qs(qs),
      d_tdb(tdb),
      d_checkRelDom(tev == TermEvaluatorMode::CONFLICT
                    || tev == TermEvaluatorMode::PROP_EQ)
{
}

Node TermEvaluatorEntailed::evaluateBase(const State& s, TNode n)
{
  if (n.getKind() == kind::FORALL)
  {
    return s.getSome();
  }
  if (d_qs.hasTerm(n))
  {
    return d_qs.getRepresentative(n);
  }
  return s.getNone();
}

Node TermEvaluatorEntailed::relevantDomainValue(const State& s,
                                                TNode p,
                                                TNode child,
                                                TNode childValue,
                                                Node& exp)
{
  if (!d_checkRelDom)
  {
    return Node::null();
  }
  Node op = d_tdb.getMatchOperator(p);
  if (op.isNull())
  {
    return Node::null();
  }
  for (size_t i = 0, nc = p.getNumChildren(); i < nc; i++)
  {
    if (p[i] == child && !d_tdb.inRelevantDomain(op, i, childValue))
    {
      exp = child;
      return s.getNone();
    }
  }
  return Node::null();
}

Node TermEvaluatorEntailed::partialEvaluateChild(const State& s,
                                                 TNode p,
                                                 TNode child,
                                                 TNode childValue,
                                                 Node& exp)
{
  NodeManager* nm = nodeManager();
  bool isBoolConst = childValue.isConst() && childValue.getType().isBoolean();
  switch (p.getKind())
  {
    case kind::NOT:
      if (isBoolConst)
      {
        return nm->mkConst(!childValue.getConst<bool>());
      }
      // a term's class is not its negation's: only "has a value" carries over
      return s.isNone(childValue) ? s.getNone() : s.getSome();
    case kind::AND:
      if (isBoolConst && !childValue.getConst<bool>())
      {
        exp = child;
        return childValue;
      }
      return relevantDomainValue(s, p, child, childValue, exp);
    case kind::OR:
      if (isBoolConst && childValue.getConst<bool>())
      {
        exp = child;
        return childValue;
      }
      return relevantDomainValue(s, p, child, childValue, exp);
    case kind::ITE:
    {
      if (p[0] == child)
      {
        if (isBoolConst)
        {
          Node v = s.getValue(p[childValue.getConst<bool>() ? 1 : 2]);
          if (!v.isNull())
          {
            return v;
          }
        }
        return Node::null();
      }
      Node cval = s.getValue(p[0]);
      if (!cval.isNull() && cval.isConst() && cval.getType().isBoolean())
      {
        size_t selected = cval.getConst<bool>() ? 1 : 2;
        if (p[selected] == child)
        {
          return childValue;
        }
      }
      return Node::null();
    }
    default:
      if (s.isNone(childValue))
      {
        exp = child;
        return childValue;
      }
      return relevantDomainValue(s, p, child, childValue, exp);
  }
}

Node TermEvaluatorEntailed::evaluate(const State& s,
                                     TNode n,
                                     const std::vector<TNode>& childValues)
{
  if (!expr::hasBoundVar(n) && d_qs.hasTerm(n))
  {
    return d_qs.getRepresentative(n);
  }
  Node op = d_tdb.getMatchOperator(n);
  if (!op.isNull())
  {
    Node ret = d_tdb.getCongruentTerm(op, childValues);
    return ret.isNull() ? s.getNone() : d_qs.getRepresentative(ret);
  }
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  switch (k)
  {
    case kind::EQUAL:
    {
      if (s.isSome(childValues[0]) || s.isSome(childValues[1]))
      {
        return s.getSome();
      }
      if (d_qs.areEqual(childValues[0], childValues[1]))
      {
        return nm->mkConst(true);
      }
      if (d_qs.areDisequal(childValues[0], childValues[1]))
      {
        return nm->mkConst(false);
      }
      return s.getSome();
    }
    case kind::AND:
    case kind::OR:
    {
      bool isAnd = k == kind::AND;
      bool hasSome = false;
      bool decided = false;
      for (TNode v : childValues)
      {
        if (s.isSome(v))
        {
          hasSome = true;
        }
        else if (!v.isConst())
        {
          return s.getNone();
        }
        else if (v.getConst<bool>() != isAnd)
        {
          decided = true;
        }
      }
      if (hasSome)
      {
        return s.getSome();
      }
      return nm->mkConst(decided ? !isAnd : isAnd);
    }
    case kind::ITE:
    {
      TNode c = childValues[0];
      TNode t = childValues[1];
      TNode e = childValues[2];
      if (c.isConst() && c.getType().isBoolean())
      {
        return c.getConst<bool>() ? Node(t) : Node(e);
      }
      if (t == e)
      {
        return s.isNone(c) && s.isSome(t) ? s.getNone() : Node(t);
      }
      if (s.isNone(c) || s.isNone(t) || s.isNone(e))
      {
        return s.getNone();
      }
      return s.getSome();
    }
    default: break;
  }
  std::vector<Node> children;
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    children.push_back(n.getOperator());
  }
  for (TNode v : childValues)
  {
    if (s.isSome(v))
    {
      return s.getNone();
    }
    children.push_back(v);
  }
  Node ret = s.doRewrite(nm->mkNode(k, children));
  return evaluateBase(s, ret);
}

}  // namespace tovra::internal::theory::quantifiers::ieval
