#include "theory/strings/arith_entail.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "theory/arith/arith_msum.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/rewriter.h"
#include "theory/theory.h"
#include "util/fatal_stream.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

using arith::PolyNorm;

ArithEntail::ArithEntail(NodeManager* nm, Rewriter* r, bool recApprox)
    : d_rr(r),
      d_recApprox(recApprox),
      d_zero(nm->mkConstInt(Rational(0))),
      d_one(nm->mkConstInt(Rational(1))),
      d_approxDepth(0)
{
}

Node ArithEntail::rewriteArith(Node a)
{
  AlwaysAssert(a.getType().isInteger())
      << "Bad term: " << a << " " << a.getType();
  if (d_rr != nullptr)
  {
    return d_rr->rewrite(a);
  }
  return PolyNorm::getPolyNorm(rewriteLengthIntro(a));
}

bool ArithEntail::checkEq(Node a, Node b)
{
  return a == b || rewriteArith(a) == rewriteArith(b);
}

bool ArithEntail::check(Node a, Node b, bool strict, bool isSimple)
{
  if (a == b)
  {
    return !strict;
  }
  if (a.isConst() && b.isConst())
  {
    // Decided without building the difference.
    const Rational& ra = a.getConst<Rational>();
    const Rational& rb = b.getConst<Rational>();
    return strict ? ra > rb : ra >= rb;
  }
  return check(NodeManager::mkNode(kind::SUB, a, b), strict, isSimple);
}

bool ArithEntail::check(Node a, bool strict, bool isSimple)
{
  if (a.isConst())
  {
    int sgn = a.getConst<Rational>().sgn();
    return strict ? sgn > 0 : sgn >= 0;
  }
  Node t = strict ? NodeManager::mkNode(kind::SUB, a, d_one) : a;
  if (isSimple)
  {
    return checkSimple(PolyNorm::getPolyNorm(t));
  }
  return !findApprox(rewriteArith(t), false).isNull();
}

bool ArithEntail::checkSimple(Node a)
{
  std::vector<TNode> stack{a};
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (t.isConst())
    {
      if (t.getConst<Rational>().sgn() < 0)
      {
        return false;
      }
      continue;
    }
    Kind k = t.getKind();
    if (k == kind::ADD || k == kind::MULT)
    {
      // Children are tested left to right.
      for (size_t i = t.getNumChildren(); i > 0; --i)
      {
        stack.push_back(t[i - 1]);
      }
    }
    else if (k != kind::STRING_LENGTH)
    {
      return false;
    }
  }
  return true;
}

Node ArithEntail::findApprox(Node a, bool isSimple)
{
  std::map<Node, Node>& cache = isSimple ? d_approxCacheSimple : d_approxCache;
  std::map<Node, Node>::iterator it = cache.find(a);
  if (it != cache.end())
  {
    return it->second;
  }
  if (checkSimple(a))
  {
    cache[a] = a;
    return a;
  }
  // Each level of the search is one string term further below a length;
  // beyond this nesting the term is simply not approximated (and the
  // answer, which depends on the depth, is not cached).
  static constexpr uint32_t s_maxApproxDepth = 256;
  if (d_approxDepth >= s_maxApproxDepth)
  {
    return Node::null();
  }
  ++d_approxDepth;
  Node ret = findApproxInternal(a, isSimple);
  --d_approxDepth;
  cache[a] = ret;
  return ret;
}

Node ArithEntail::rewritePredViaEntailment(const Node& n,
                                           Node& expl,
                                           bool isSimple)
{
  auto approximable = [&](const Node& d) {
    return !findApprox(rewriteArith(d), isSimple).isNull();
  };
  auto diff = [](const Node& x, const Node& y) {
    return NodeManager::mkNode(kind::SUB, x, y);
  };
  NodeManager* nm = n.getNodeManager();
  if (n.getKind() == kind::EQUAL && n[0].getType().isInteger())
  {
    expl = diff(diff(n[0], n[1]), d_one);
    if (approximable(expl))
    {
      return nm->mkConst(false);
    }
    expl = diff(diff(n[1], n[0]), d_one);
    if (approximable(expl))
    {
      return nm->mkConst(false);
    }
    expl = Node::null();
    if (checkEq(n[0], n[1]))
    {
      return nm->mkConst(true);
    }
    return Node::null();
  }
  if (n.getKind() == kind::GEQ)
  {
    expl = diff(n[0], n[1]);
    if (approximable(expl))
    {
      return nm->mkConst(true);
    }
    expl = diff(diff(n[1], n[0]), d_one);
    if (approximable(expl))
    {
      return nm->mkConst(false);
    }
    expl = Node::null();
  }
  return Node::null();
}

Node ArithEntail::rewritePredViaEntailment(const Node& n, bool isSimple)
{
  Node expl;
  return rewritePredViaEntailment(n, expl, isSimple);
}

bool ArithEntail::checkWithEqAssumption(Node assumption, Node a, bool strict)
{
  std::unordered_set<Node> candidates;
  std::vector<Node> stack{assumption};
  while (!stack.empty())
  {
    Node t = stack.back();
    stack.pop_back();
    Kind k = t.getKind();
    if (k == kind::EQUAL || k == kind::ADD || k == kind::MULT
        || k == kind::SUB)
    {
      stack.insert(stack.end(), t.begin(), t.end());
    }
    else if (k == kind::STRING_LENGTH
             || (t.getMetaKind() == kind::metakind::VARIABLE
                 && Theory::theoryOf(t.getType(), THEORY_UF)
                        == THEORY_ARITH))
    {
      candidates.insert(t);
    }
  }
  Node v;
  stack.push_back(a);
  while (!stack.empty() && v.isNull())
  {
    Node t = stack.back();
    stack.pop_back();
    stack.insert(stack.end(), t.begin(), t.end());
    if (candidates.find(t) != candidates.end())
    {
      v = t;
    }
  }
  if (v.isNull())
  {
    return false;
  }
  Node solution = ArithMSum::solveEqualityFor(assumption, v);
  if (solution.isNull())
  {
    return false;
  }
  return check(a.substitute(v, solution), strict, false);
}

bool ArithEntail::checkWithAssumption(Node assumption,
                                      Node a,
                                      Node b,
                                      bool strict)
{
  NodeManager* nm = a.getNodeManager();
  if (!assumption.isConst() && assumption.getKind() != kind::EQUAL)
  {
    // x >= y becomes x = y + len(w) for a fresh string w.
    Node x, y;
    if (assumption.getKind() == kind::GEQ)
    {
      x = assumption[0];
      y = assumption[1];
    }
    else
    {
      x = NodeManager::mkNode(kind::SUB, assumption[0][1], d_one);
      y = assumption[0][0];
    }
    Node slack = NodeManager::mkBoundVar("slackVal", nm->stringType());
    Node t = NodeManager::mkNode(
        kind::ADD, y, NodeManager::mkNode(kind::STRING_LENGTH, slack));
    Node r = rewriteArith(NodeManager::mkNode(kind::SUB, x, t));
    assumption = r.isConst() ? nm->mkConst(r.getConst<Rational>().isZero())
                             : x.eqNode(t);
  }
  Node d = NodeManager::mkNode(kind::SUB, a, b);
  if (assumption.isConst())
  {
    return assumption.getConst<bool>() ? check(d, strict, false) : true;
  }
  return checkWithEqAssumption(assumption, d, strict);
}

bool ArithEntail::checkWithAssumptions(const std::vector<Node>& assumptions,
                                       Node a,
                                       Node b,
                                       bool strict)
{
  for (const Node& assumption : assumptions)
  {
    if (checkWithAssumption(assumption, a, b, strict))
    {
      return true;
    }
  }
  return false;
}

bool ArithEntail::inferZerosInSumGeq(Node x,
                                     std::vector<Node>& ys,
                                     std::vector<Node>& zeroYs)
{
  NodeManager* nm = x.getNodeManager();
  auto sum = [&](const std::vector<Node>& ts) {
    if (ts.empty())
    {
      return d_zero;
    }
    return ts.size() == 1 ? ts[0] : nm->mkNode(kind::ADD, ts);
  };
  if (!check(sum(ys), x, false, false))
  {
    return false;
  }
  size_t i = 0;
  while (i < ys.size())
  {
    Node y = ys[i];
    ys.erase(ys.begin() + i);
    if (check(sum(ys), x, false, false))
    {
      zeroYs.push_back(y);
    }
    else
    {
      ys.insert(ys.begin() + i, y);
      ++i;
    }
  }
  return true;
}

Node ArithEntail::normalizeGeq(Node n) const
{
  if (n.getNumChildren() != 2 || !n[0].getType().isInteger()
      || !n[1].getType().isInteger())
  {
    return Node::null();
  }
  Node one = n.getNodeManager()->mkConstInt(Rational(1));
  switch (n.getKind())
  {
    case kind::LT:
      return NodeManager::mkNode(
          kind::GEQ, n[1], NodeManager::mkNode(kind::ADD, n[0], one));
    case kind::LEQ: return NodeManager::mkNode(kind::GEQ, n[1], n[0]);
    case kind::GT:
      return NodeManager::mkNode(
          kind::GEQ, n[0], NodeManager::mkNode(kind::ADD, n[1], one));
    case kind::GEQ: return n;
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::strings
