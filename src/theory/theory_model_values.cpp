// Values of terms in a theory model.
#include "expr/cardinality_constraint.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/subs.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/trust_substitutions.h"
#include "theory/type_enumerator.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/uf/function_const.h"
#include "util/integer.h"

namespace tovra::internal::theory {

namespace {

/** Terms whose value is rebuilt from the values of their children. */
bool isEvaluatedFromChildren(TNode n)
{
  // A cardinality constraint has no children but its operator: its value
  // comes from the cardinality of its type in the model.
  return n.getNumChildren() > 0 || n.getKind() == kind::CARDINALITY_CONSTRAINT;
}

}  // namespace

Node TheoryModel::getValue(TNode n) const
{
  Node nn = d_env.getTopLevelSubstitutions().apply(n);
  nn = rewrite(nn);
  Node ret = getModelValue(nn);
  if (ret.isNull())
  {
    return ret;
  }
  if (ret.getKind() == kind::FUNCTION_ARRAY_CONST)
  {
    // A table that reads as no lambda stays a function array constant.
    Node lam = uf::FunctionConst::toLambda(ret);
    if (!lam.isNull())
    {
      ret = lam;
    }
  }
  if (ret.getKind() != kind::LAMBDA)
  {
    return rewrite(ret);
  }
  if (!options().theory.condenseFunctionValues)
  {
    return ret;
  }
  return nodeManager()->mkNode(kind::LAMBDA, ret[0], rewrite(ret[1]));
}

Node TheoryModel::getModelValue(TNode n) const
{
  // Post-order with an explicit stack: a term is evaluated once the values
  // of its children are cached. The flag tells whether the children were
  // pushed already.
  std::vector<std::pair<Node, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    if (d_modelCache.find(cur) != d_modelCache.end())
    {
      stack.pop_back();
      continue;
    }
    if (cur.isConst() || cur.getKind() == kind::BOUND_VARIABLE)
    {
      d_modelCache[cur] = cur;
      stack.pop_back();
      continue;
    }
    if (!expanded && isEvaluatedFromChildren(cur))
    {
      stack.back().second = true;
      if (cur.getKind() == kind::APPLY_UF)
      {
        stack.emplace_back(cur.getOperator(), false);
      }
      bool closure = cur.isClosure();
      for (size_t i = closure ? 1 : 0, nc = cur.getNumChildren(); i < nc; ++i)
      {
        stack.emplace_back(cur[i], false);
      }
      continue;
    }
    Node val = computeModelValue(cur);
    d_modelCache[cur] = val;
    stack.pop_back();
  }
  return d_modelCache.at(n);
}

Node TheoryModel::computeModelValue(TNode n) const
{
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  if (isEvaluatedFromChildren(n))
  {
    std::vector<Node> children;
    if (k == kind::APPLY_UF)
    {
      children.push_back(d_modelCache.at(n.getOperator()));
    }
    else if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(n.getOperator());
    }
    bool closure = n.isClosure();
    for (size_t i = 0, nc = n.getNumChildren(); i < nc; ++i)
    {
      children.push_back(closure && i == 0 ? Node(n[0])
                                           : d_modelCache.at(n[i]));
    }
    Node ret = rewrite(nm->mkNode(k, children));
    if (ret.getKind() == kind::CARDINALITY_CONSTRAINT)
    {
      const CardinalityConstraint& cc =
          ret.getOperator().getConst<CardinalityConstraint>();
      ret = nm->mkConst(Integer(getCardinality(cc.getType()))
                        <= cc.getUpperBound());
    }
    if (ret.isConst()
        || (d_unevaluatedKinds.find(k) == d_unevaluatedKinds.end()
            && d_semiEvaluatedKinds.find(k) == d_semiEvaluatedKinds.end()))
    {
      return ret;
    }
  }
  Node ret = rewrite(n);
  TypeNode t = ret.getType();
  if ((logicInfo().isHigherOrder() || !t.isFunction())
      && d_equalityEngine->hasTerm(ret))
  {
    return getRepresentative(ret);
  }
  if (d_unevaluatedKinds.find(ret.getKind()) != d_unevaluatedKinds.end()
      || expr::hasBoundVar(ret))
  {
    return n;
  }
  if (d_semiEvaluatedKinds.find(ret.getKind()) != d_semiEvaluatedKinds.end())
  {
    Node v = evaluateSemiEvalTerm(ret);
    if (!v.isNull())
    {
      return v;
    }
    for (TNode c : ret)
    {
      if (!c.isConst())
      {
        return ret;
      }
    }
  }
  if (t.isFunction())
  {
    return getFunctionValue(n);
  }
  if (!t.isFirstClass() || t.isRegExp())
  {
    return rewrite(ret);
  }
  // A term the model knows nothing of gets a fixed value of its type.
  return *TypeEnumerator(n.getType());
}

Node TheoryModel::getFunctionValue(TNode n) const
{
  if (!d_enableFuncModels)
  {
    // Without function values a function stands for itself, so that its
    // applications are evaluated through equal terms of the model.
    return n;
  }
  auto it = d_ufModels.find(n);
  if (it == d_ufModels.end())
  {
    assignFunctionDefault(n);
    it = d_ufModels.find(n);
  }
  return it->second;
}

std::vector<Node> TheoryModel::getModelValueArgs(TNode n) const
{
  std::vector<Node> args;
  for (TNode c : n)
  {
    args.push_back(getModelValue(c));
  }
  return args;
}

Node TheoryModel::evaluateSemiEvalTerm(TNode n) const
{
  if (!d_semiEvalCacheSet)
  {
    // Set first: values computed during the walk must not start another.
    d_semiEvalCacheSet = true;
    for (eq::EqClassesIterator classes(d_equalityEngine);
         !classes.isFinished();
         ++classes)
    {
      Node eqc = *classes;
      for (eq::EqClassIterator members(eqc, d_equalityEngine);
           !members.isFinished();
           ++members)
      {
        Node m = *members;
        if (d_semiEvaluatedKinds.find(m.getKind())
            == d_semiEvaluatedKinds.end())
        {
          continue;
        }
        Node v = getModelValue(eqc);
        d_semiEvalCache[m.getOperator()].addOrGetTerm(v, getModelValueArgs(m));
      }
    }
  }
  auto it = d_semiEvalCache.find(n.getOperator());
  if (it == d_semiEvalCache.end())
  {
    return Node::null();
  }
  return it->second.existsTerm(getModelValueArgs(n));
}

Node TheoryModel::simplify(TNode n) const
{
  expr::NodeSet syms;
  expr::getSymbols(n, syms);
  if (syms.empty())
  {
    return n;
  }
  Subs s;
  for (const Node& sym : syms)
  {
    s.add(sym, getValue(sym));
  }
  return rewrite(s.apply(n));
}

void TheoryModel::setUnevaluatedKind(Kind k) { d_unevaluatedKinds.insert(k); }

void TheoryModel::setSemiEvaluatedKind(Kind k)
{
  d_semiEvaluatedKinds.insert(k);
}

void TheoryModel::setIrrelevantKind(Kind k) { d_irrelevantKinds.insert(k); }

}  // namespace tovra::internal::theory
