#include "theory/arith/linear/arith_static_learner.h"

#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "smt/env.h"
#include "theory/arith/linear/comparison.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

ArithStaticLearner::Statistics::Statistics(StatisticsRegistry& sr)
    : d_iteMinMaxApplications(
        sr.registerInt("theory::arith::iteMinMaxApplications", true)),
      d_iteConstantApplications(
          sr.registerInt("theory::arith::iteConstantApplications", true))
{
}

ArithStaticLearner::ArithStaticLearner(Env& env)
    : EnvObj(env),
      d_minMap(userContext()),
      d_maxMap(userContext()),
      d_statistics(statisticsRegistry())
{
}

ArithStaticLearner::~ArithStaticLearner() {}

void ArithStaticLearner::staticLearning(TNode n,
                                        std::vector<TrustNode>& learned)
{
  std::vector<TNode> workList{n};
  std::unordered_set<TNode> processed;
  while (!workList.empty())
  {
    TNode t = workList.back();
    bool unprocessedChildren = false;
    for (TNode c : t)
    {
      if (processed.find(c) == processed.end())
      {
        workList.push_back(c);
        unprocessedChildren = true;
      }
    }
    if (unprocessedChildren)
    {
      continue;
    }
    workList.pop_back();
    if (!processed.insert(t).second)
    {
      continue;
    }
    process(t, learned);
  }
}

void ArithStaticLearner::process(TNode n, std::vector<TrustNode>& learned)
{
  switch (n.getKind())
  {
    case kind::ITE:
      if (expr::hasBoundVar(n))
      {
        break;
      }
      switch (n[0].getKind())
      {
        case kind::LT:
        case kind::LEQ:
        case kind::GT:
        case kind::GEQ: iteMinMax(n, learned); break;
        default: break;
      }
      if ((d_minMap.find(n[1]) != d_minMap.end()
           && d_minMap.find(n[2]) != d_minMap.end())
          || (d_maxMap.find(n[1]) != d_maxMap.end()
              && d_maxMap.find(n[2]) != d_maxMap.end()))
      {
        iteConstant(n, learned);
      }
      break;
    case kind::CONST_RATIONAL:
    case kind::CONST_INTEGER:
    {
      DeltaRational bound(n.getConst<Rational>());
      d_minMap.insert(Node(n), bound);
      d_maxMap.insert(Node(n), bound);
      break;
    }
    default: break;
  }
}

void ArithStaticLearner::iteMinMax(TNode n, std::vector<TrustNode>& learned)
{
  TNode c = n[0];
  Kind k = c.getKind();
  TNode t = n[1];
  TNode e = n[2];
  TNode cleft = c[0];
  TNode cright = c[1];
  if (t == cright && e == cleft)
  {
    std::swap(t, e);
    k = reverseRelationKind(k);
  }
  if (t != cleft || e != cright)
  {
    return;
  }
  NodeManager* nm = nodeManager();
  Kind rel = (k == kind::GT || k == kind::GEQ) ? kind::GEQ : kind::LEQ;
  addLearnedLemma(nm->mkNode(rel, n, t), learned);
  addLearnedLemma(nm->mkNode(rel, n, e), learned);
  ++d_statistics.d_iteMinMaxApplications;
}

void ArithStaticLearner::iteConstant(TNode n, std::vector<TrustNode>& learned)
{
  NodeManager* nm = nodeManager();
  TypeNode type = n.getType();
  auto boundLiteral = [&](Kind nonStrict, Kind strict, TNode t,
                          const DeltaRational& b) {
    Node k = nm->mkConstRealOrInt(type, b.getRealPart());
    return nm->mkNode(b.getDeltaPart().isZero() ? nonStrict : strict, t, k);
  };
  auto lemma = [&](Kind nonStrict, Kind strict, const DeltaRational& bound,
                   const DeltaRational& tb, const DeltaRational& eb) {
    Node conc = boundLiteral(nonStrict, strict, n, bound);
    std::vector<Node> premises;
    if (!n[1].isConst())
    {
      premises.push_back(boundLiteral(nonStrict, strict, n[1], tb));
    }
    if (!n[2].isConst())
    {
      premises.push_back(boundLiteral(nonStrict, strict, n[2], eb));
    }
    if (premises.empty())
    {
      return conc;
    }
    return nm->mkNode(kind::IMPLIES, nm->mkAnd(premises), conc);
  };
  auto t = d_minMap.find(n[1]);
  auto e = d_minMap.find(n[2]);
  if (t != d_minMap.end() && e != d_minMap.end())
  {
    DeltaRational a = t->second;
    DeltaRational b = e->second;
    DeltaRational min = a < b ? a : b;
    auto curr = d_minMap.find(n);
    if (curr == d_minMap.end() || curr->second < min)
    {
      d_minMap.insert(Node(n), min);
      addLearnedLemma(lemma(kind::GEQ, kind::GT, min, a, b), learned);
      ++d_statistics.d_iteConstantApplications;
    }
  }
  t = d_maxMap.find(n[1]);
  e = d_maxMap.find(n[2]);
  if (t != d_maxMap.end() && e != d_maxMap.end())
  {
    DeltaRational a = t->second;
    DeltaRational b = e->second;
    DeltaRational max = a > b ? a : b;
    auto curr = d_maxMap.find(n);
    if (curr == d_maxMap.end() || curr->second > max)
    {
      d_maxMap.insert(Node(n), max);
      addLearnedLemma(lemma(kind::LEQ, kind::LT, max, a, b), learned);
      ++d_statistics.d_iteConstantApplications;
    }
  }
}

void ArithStaticLearner::addBound(TNode n)
{
  TNode x = n[0];
  const Rational& c = n[1].getConst<Rational>();
  Kind k = n.getKind();
  switch (k)
  {
    case kind::LT:
    case kind::LEQ:
    {
      DeltaRational bound(c, Rational(k == kind::LT ? -1 : 0));
      auto it = d_maxMap.find(x);
      if (it == d_maxMap.end() || bound < it->second)
      {
        d_maxMap.insert(Node(x), bound);
      }
      break;
    }
    case kind::GT:
    case kind::GEQ:
    {
      DeltaRational bound(c, Rational(k == kind::GT ? 1 : 0));
      auto it = d_minMap.find(x);
      if (it == d_minMap.end() || bound > it->second)
      {
        d_minMap.insert(Node(x), bound);
      }
      break;
    }
    default: Unhandled() << k;
  }
}

void ArithStaticLearner::addLearnedLemma(TNode n,
                                         std::vector<TrustNode>& learned)
{
  learned.push_back(TrustNode::mkTrustLemma(Node(n), this));
}

}  // namespace tovra::internal::theory::arith::linear
