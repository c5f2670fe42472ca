// The approximation search of the arithmetic entailment: a >= 0 is shown
// by replacing monomials of a by terms never above them (never below them
// where the coefficient is negative) until the sum is syntactically
// non-negative.
#include <unordered_set>

#include "expr/node_manager.h"
#include "theory/arith/arith_msum.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/arith/arith_subs.h"
#include "theory/strings/arith_entail.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

using arith::PolyNorm;

namespace {

/** The value of a coefficient; null stands for 1. */
Rational coeffValue(const Node& c)
{
  return c.isNull() ? Rational(1) : c.getConst<Rational>();
}

/**
 * How well candidate p of a variable with coefficient c fits the current
 * sum with monomial sum cur: 2 when no monomial is driven negative, plus 1
 * when some monomial cancels against one of opposite sign.
 */
int scoreCandidate(const std::map<Node, Node>& candSum,
                   const Node& c,
                   const std::map<Node, Node>& cur)
{
  if (candSum.empty())
  {
    return 2;
  }
  size_t helpful = 0;
  size_t negative = 0;
  for (const auto& [m, l] : candSum)
  {
    Rational scaled = coeffValue(c) * coeffValue(l);
    int sigma = scaled.sgn();
    std::map<Node, Node>::const_iterator it = cur.find(m);
    if (it == cur.end())
    {
      negative += sigma < 0 ? 1 : 0;
      continue;
    }
    Rational k = coeffValue(it->second);
    if ((k.sgn() > 0 && sigma != 1) || (k.sgn() < 0 && sigma != -1))
    {
      ++helpful;
      negative += (k + scaled).sgn() < 0 ? 1 : 0;
    }
    else if (k.sgn() == 0)
    {
      negative += sigma < 0 ? 1 : 0;
    }
  }
  return (negative == 0 ? 2 : 0) + (helpful > 0 ? 1 : 0);
}

}  // namespace

Node ArithEntail::findApproxInternal(Node a, bool isSimple)
{
  NodeManager* nm = a.getNodeManager();
  bool simple = isSimple || !d_recApprox;
  std::map<Node, Node> msum;
  if (!ArithMSum::getMonomialSum(a, msum) || msum.empty())
  {
    return Node::null();
  }
  // The settled summands, the variables still to decide with their
  // candidates, the monomial sums of candidates, and the choices made.
  std::vector<Node> settled;
  std::map<Node, std::vector<Node>> open;
  std::map<Node, std::map<Node, Node>> candSums;
  arith::ArithSubs subs;
  bool changed = false;
  for (const auto& [v, c] : msum)
  {
    if (v.isNull())
    {
      settled.push_back(c.isNull() ? d_one : c);
      continue;
    }
    bool isOver = !c.isNull() && c.getConst<Rational>().sgn() < 0;
    std::vector<Node> cands;
    std::vector<Node> toVisit{v};
    std::unordered_set<Node> visited;
    while (!toVisit.empty())
    {
      Node t = PolyNorm::getPolyNorm(toVisit.back());
      toVisit.pop_back();
      if (!visited.insert(t).second)
      {
        continue;
      }
      std::vector<Node> approx;
      getArithApproximations(t, approx, isOver, simple);
      if (approx.empty())
      {
        cands.push_back(t);
      }
      else if (simple)
      {
        cands = approx;
      }
      else
      {
        toVisit.insert(toVisit.end(), approx.begin(), approx.end());
      }
    }
    if (cands.size() == 1)
    {
      const Node& p = cands[0];
      if (p != v)
      {
        changed = true;
        subs.addArith(v, p);
      }
      settled.push_back(ArithMSum::mkCoeffTerm(c, p));
      continue;
    }
    changed = true;
    for (const Node& p : cands)
    {
      if (candSums.find(p) == candSums.end())
      {
        ArithMSum::getMonomialSum(PolyNorm::getPolyNorm(p), candSums[p]);
      }
    }
    open[v] = cands;
  }
  if (!changed)
  {
    return Node::null();
  }
  Node s = settled.empty()       ? d_zero
           : settled.size() == 1 ? settled[0]
                                 : nm->mkNode(kind::ADD, settled);
  s = PolyNorm::getPolyNorm(s);
  bool decided = false;
  while (!open.empty())
  {
    std::map<Node, Node> cur;
    if (!ArithMSum::getMonomialSum(s, cur))
    {
      return Node::null();
    }
    // The first variable that has candidates is decided, by its best one.
    int best = -1;
    Node vstar, pstar;
    for (const auto& [v, cands] : open)
    {
      const Node& c = msum[v];
      for (const Node& p : cands)
      {
        int score = scoreCandidate(candSums[p], c, cur);
        if (score > best)
        {
          best = score;
          vstar = v;
          pstar = p;
        }
      }
      if (!cands.empty())
      {
        break;
      }
    }
    if (vstar.isNull())
    {
      // Every variable left lost its candidates to terms visited already:
      // there is nothing to choose, so no approximation.
      return Node::null();
    }
    s = PolyNorm::getPolyNorm(NodeManager::mkNode(
        kind::ADD, s, ArithMSum::mkCoeffTerm(msum[vstar], pstar)));
    subs.addArith(vstar, pstar);
    open.erase(vstar);
    decided = true;
  }
  std::map<Node, Node> last;
  if (decided && !ArithMSum::getMonomialSum(s, last))
  {
    return Node::null();
  }
  if (s == a || !check(s, false, simple))
  {
    return Node::null();
  }
  return subs.applyArith(a, true);
}

void ArithEntail::getArithApproximations(Node a,
                                         std::vector<Node>& approx,
                                         bool isOverApprox,
                                         bool isSimple)
{
  NodeManager* nm = a.getNodeManager();
  auto geq = [&](const Node& x, const Node& y) {
    return check(x, y, false, isSimple);
  };
  auto len = [](const Node& x) {
    return NodeManager::mkNode(kind::STRING_LENGTH, x);
  };
  Kind k = a.getKind();
  if (k == kind::MULT)
  {
    Node c, v;
    if (ArithMSum::getMonomial(a, c, v))
    {
      bool isNeg = c.getConst<Rational>().sgn() < 0;
      getArithApproximations(v, approx, isNeg ? !isOverApprox : isOverApprox,
                             isSimple);
      for (Node& e : approx)
      {
        e = NodeManager::mkNode(kind::MULT, c, e);
      }
    }
    return;
  }
  if (k == kind::STRING_LENGTH)
  {
    Node aa = a[0];
    switch (aa.getKind())
    {
      case kind::STRING_SUBSTR:
      {
        const Node& s = aa[0];
        const Node& n = aa[1];
        const Node& m = aa[2];
        Node ls = len(s);
        if (isOverApprox)
        {
          if (check(m, false, isSimple))
          {
            approx.push_back(m);
          }
          approx.push_back(geq(ls, n) ? NodeManager::mkNode(kind::SUB, ls, n)
                                      : ls);
        }
        else if (check(n, false, isSimple))
        {
          Node end = NodeManager::mkNode(kind::ADD, n, m);
          if (geq(ls, end))
          {
            approx.push_back(m);
          }
          if (geq(end, ls))
          {
            approx.push_back(NodeManager::mkNode(kind::SUB, ls, n));
          }
        }
        break;
      }
      case kind::STRING_REPLACE:
      {
        Node ls = len(aa[0]);
        Node lt = len(aa[1]);
        Node lr = len(aa[2]);
        if (isOverApprox)
        {
          approx.push_back(geq(lt, lr) ? ls
                                       : NodeManager::mkNode(kind::ADD, ls, lr));
        }
        else
        {
          approx.push_back(geq(lr, lt) || geq(lr, ls)
                               ? ls
                               : NodeManager::mkNode(kind::SUB, ls, lt));
        }
        break;
      }
      case kind::STRING_ITOS:
      {
        const Node& n = aa[0];
        if (check(n, false, isSimple))
        {
          if (!isOverApprox)
          {
            approx.push_back(d_one);
          }
          else
          {
            approx.push_back(check(n, true, isSimple)
                                 ? n
                                 : NodeManager::mkNode(kind::ADD, d_one, n));
          }
        }
        break;
      }
      default: break;
    }
    return;
  }
  Node minusOne = nm->mkConstInt(Rational(-1));
  if (k == kind::STRING_INDEXOF)
  {
    if (!isOverApprox)
    {
      approx.push_back(minusOne);
      return;
    }
    Node ls = len(a[0]);
    Node lt = len(a[1]);
    approx.push_back(geq(ls, lt) ? NodeManager::mkNode(kind::SUB, ls, lt)
                                 : ls);
  }
  else if (k == kind::STRING_STOI && !isOverApprox)
  {
    approx.push_back(minusOne);
  }
}

}  // namespace tovra::internal::theory::strings
