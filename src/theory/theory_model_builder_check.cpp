// Values computed from the values of classes, and the check of a model.
#include <sstream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "util/exception.h"

namespace tovra::internal::theory {

std::pair<Node, bool> TheoryEngineModelBuilder::normalizeKey(TNode r) const
{
  Node key = r;
  auto itv = d_classValues.find(key);
  if (itv != d_classValues.end())
  {
    key = itv->second;
    if (key.isConst())
    {
      return {key, true};
    }
  }
  auto itc = d_normalizeCache.find(key);
  if (itc != d_normalizeCache.end())
  {
    return {itc->second, true};
  }
  return {key, false};
}

Node TheoryEngineModelBuilder::normalizeSource(TheoryModel* m,
                                               TNode ri,
                                               bool evalOnly) const
{
  if (ri.isConst())
  {
    return Node::null();
  }
  eq::EqualityEngine* ee = m->d_equalityEngine;
  if (!ee->hasTerm(ri))
  {
    return ri;
  }
  auto it = d_classValues.find(ee->getRepresentative(ri));
  if (it != d_classValues.end())
  {
    return it->second.isConst() ? Node::null() : it->second;
  }
  return evalOnly ? Node(ri) : Node::null();
}

Node TheoryEngineModelBuilder::normalizedChild(TheoryModel* m,
                                               TNode ri,
                                               bool evalOnly)
{
  Node source = normalizeSource(m, ri, evalOnly);
  if (source.isNull())
  {
    eq::EqualityEngine* ee = m->d_equalityEngine;
    if (!ri.isConst() && ee->hasTerm(ri))
    {
      auto it = d_classValues.find(ee->getRepresentative(ri));
      if (it != d_classValues.end())
      {
        return it->second;
      }
    }
    return ri;
  }
  auto [key, done] = normalizeKey(source);
  return done ? key : d_normalizeCache.at(key);
}

Node TheoryEngineModelBuilder::normalize(TheoryModel* m,
                                         TNode r,
                                         bool evalOnly)
{
  auto [rootKey, rootDone] = normalizeKey(r);
  if (rootDone)
  {
    return rootKey;
  }
  // Post-order with an explicit stack; the flag tells whether the terms
  // the children need were pushed already.
  std::vector<std::pair<Node, bool>> stack{{rootKey, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    if (d_normalizeCache.find(cur) != d_normalizeCache.end())
    {
      stack.pop_back();
      continue;
    }
    if (cur.getNumChildren() == 0)
    {
      d_normalizeCache[cur] = cur;
      stack.pop_back();
      continue;
    }
    if (!expanded)
    {
      stack.back().second = true;
      for (TNode ri : cur)
      {
        Node source = normalizeSource(m, ri, evalOnly);
        if (!source.isNull())
        {
          auto [key, done] = normalizeKey(source);
          if (!done)
          {
            stack.emplace_back(key, false);
          }
        }
      }
      continue;
    }
    std::vector<Node> children;
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(cur.getOperator());
    }
    for (TNode ri : cur)
    {
      children.push_back(normalizedChild(m, ri, evalOnly));
    }
    d_normalizeCache[cur] =
        rewrite(nodeManager()->mkNode(cur.getKind(), children));
    stack.pop_back();
  }
  return d_normalizeCache.at(rootKey);
}

Node TheoryEngineModelBuilder::evaluateEqc(TheoryModel* m, TNode r)
{
  eq::EqualityEngine* ee = m->d_equalityEngine;
  for (eq::EqClassIterator members(r, ee); !members.isFinished(); ++members)
  {
    Node n = *members;
    if (isAssignable(n))
    {
      continue;
    }
    Node v = normalize(m, n, true);
    if (m->isValue(v))
    {
      return v;
    }
  }
  return Node::null();
}

void TheoryEngineModelBuilder::postProcessModel(bool incomplete,
                                                TheoryModel* m)
{
  if (!incomplete && options().smt.debugCheckModels)
  {
    debugCheckModel(m);
  }
}

void TheoryEngineModelBuilder::debugCheckModel(TheoryModel* m)
{
  // A failed check is reported to the caller, not fatal: the process that
  // hosts the library goes on.
  eq::EqualityEngine* ee = m->d_equalityEngine;
  for (eq::EqClassesIterator classes(ee); !classes.isFinished(); ++classes)
  {
    Node eqc = *classes;
    Node rep = m->getRepresentative(eqc);
    if (!rep.isConst() && eqc.getType().isBoolean())
    {
      rep = m->getValue(eqc);
      if (!rep.isConst())
      {
        std::stringstream ss;
        ss << "Model check failed (rep.isConst()): the Boolean class of "
           << eqc << " has no constant value";
        throw Exception(ss.str());
      }
    }
    for (eq::EqClassIterator members(eqc, ee); !members.isFinished();
         ++members)
    {
      Node n = *members;
      if (rep.getType() != n.getType())
      {
        std::stringstream ss;
        ss << "Model check failed (rep.getType() == n.getType())" << std::endl
           << "Representative " << rep << " of " << n
           << " violates type constraints (" << rep.getType() << " and "
           << n.getType() << ")";
        throw Exception(ss.str());
      }
      Node val = m->getValue(n);
      if (val == rep)
      {
        continue;
      }
      std::stringstream msg;
      msg << "Failed representative check:" << std::endl
          << "n: " << n << std::endl
          << "getValue(n): " << val << std::endl
          << "rep: " << rep << std::endl;
      if (val.isConst() && rep.isConst())
      {
        throw Exception("Model check failed (val == rep)\n" + msg.str());
      }
      if (rewrite(val) != rewrite(rep))
      {
        warning() << msg.str() << std::flush;
      }
    }
  }
  debugModel(m);
}

}  // namespace tovra::internal::theory
