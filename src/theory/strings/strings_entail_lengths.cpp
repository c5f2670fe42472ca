// Symbolic-length stripping and the substring macro built on it, and the
// multiset reasoning and equalities from containment of the string
// entailment.
#include <map>

#include "expr/node_manager.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

namespace {

bool isZero(const Node& n)
{
  return n.isConst() && n.getConst<Rational>().isZero();
}

}  // namespace

bool StringsEntail::stripSymbolicLength(std::vector<Node>& n1,
                                        std::vector<Node>& nr,
                                        int dir,
                                        Node& curr,
                                        bool strict)
{
  NodeManager* nm = curr.getNodeManager();
  bool partial = false;
  size_t i = 0;
  while (!isZero(curr) && i < n1.size())
  {
    size_t k = dir == 1 ? i : n1.size() - 1 - i;
    const Node c = n1[k];
    if (c.isConst())
    {
      Node lb = d_arithEntail.getConstantBound(d_arithEntail.rewriteArith(curr));
      if (lb.isNull() || lb.getConst<Rational>().sgn() <= 0)
      {
        break;
      }
      size_t lenC = Word::getLength(c);
      Node lenCn = nm->mkConstInt(Rational(lenC));
      Node d = d_arithEntail.rewriteArith(
          NodeManager::mkNode(kind::SUB, lb, lenCn));
      if (d.getConst<Rational>().sgn() >= 0)
      {
        curr = d_arithEntail.rewriteArith(
            NodeManager::mkNode(kind::SUB, curr, lenCn));
        ++i;
        continue;
      }
      // Only the first lb characters at this end fit, and lb < lenC.
      curr =
          d_arithEntail.rewriteArith(NodeManager::mkNode(kind::SUB, curr, lb));
      size_t q = lb.getConst<Rational>().getNumerator().toUnsignedInt();
      if (dir == 1)
      {
        nr.push_back(Word::prefix(c, q));
        n1[k] = Word::suffix(c, lenC - q);
      }
      else
      {
        nr.push_back(Word::suffix(c, q));
        n1[k] = Word::prefix(c, lenC - q);
      }
      partial = true;
      break;
    }
    Node next = d_arithEntail.rewriteArith(NodeManager::mkNode(
        kind::SUB, curr, NodeManager::mkNode(kind::STRING_LENGTH, c)));
    if (!d_arithEntail.check(next))
    {
      break;
    }
    curr = next;
    ++i;
  }
  if (strict && !isZero(curr))
  {
    return false;
  }
  if (i == 0)
  {
    return partial;
  }
  if (dir == 1)
  {
    nr.insert(nr.begin(), n1.begin(), n1.begin() + i);
    n1.erase(n1.begin(), n1.begin() + i);
  }
  else
  {
    nr.insert(nr.end(), n1.end() - i, n1.end());
    n1.erase(n1.end() - i, n1.end());
  }
  return true;
}

Node StringsEntail::rewriteViaMacroSubstrStripSymLength(const Node& node,
                                                        Rewrite& rule,
                                                        std::vector<Node>& ch1,
                                                        std::vector<Node>& ch2)
{
  const Node& s = node[0];
  const Node& n = node[1];
  const Node& m = node[2];
  utils::getConcat(s, ch1);
  TypeNode stype = s.getType();
  auto lenOf = [&stype](const std::vector<Node>& cs) {
    return NodeManager::mkNode(kind::STRING_LENGTH, utils::mkConcat(cs, stype));
  };
  if (isZero(n))
  {
    Node curr = m;
    if (stripSymbolicLength(ch1, ch2, 1, curr))
    {
      std::vector<Node> parts = ch2;
      if (!isZero(curr) && !ch1.empty())
      {
        parts.push_back(NodeManager::mkNode(
            kind::STRING_SUBSTR,
            utils::mkConcat(ch1, stype),
            n,
            NodeManager::mkNode(kind::SUB, m, lenOf(ch2))));
      }
      rule = Rewrite::SS_LEN_INCLUDE;
      return utils::mkConcat(parts, stype);
    }
  }
  for (int r = 0; r < 2; ++r)
  {
    Node curr;
    int dir = 1;
    if (r == 0)
    {
      if (isZero(n))
      {
        continue;
      }
      curr = n;
    }
    else
    {
      Node lens = NodeManager::mkNode(kind::STRING_LENGTH, s);
      if (m == lens)
      {
        continue;
      }
      curr = d_arithEntail.rewriteArith(NodeManager::mkNode(
          kind::SUB, lens, NodeManager::mkNode(kind::ADD, n, m)));
      dir = -1;
    }
    ch2.clear();
    if (!stripSymbolicLength(ch1, ch2, dir, curr))
    {
      continue;
    }
    Node word = utils::mkConcat(ch1, stype);
    if (r == 0)
    {
      rule = Rewrite::SS_STRIP_START_PT;
      return NodeManager::mkNode(kind::STRING_SUBSTR,
                                 word,
                                 NodeManager::mkNode(kind::SUB, n, lenOf(ch2)),
                                 m);
    }
    rule = Rewrite::SS_STRIP_END_PT;
    return NodeManager::mkNode(kind::STRING_SUBSTR, word, n, m);
  }
  return Node::null();
}

Node StringsEntail::getMultisetApproximation(Node a)
{
  // The nested shape is rebuilt with an explicit stack: children first.
  std::map<Node, Node> done;
  std::vector<std::pair<Node, bool>> stack{{a, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    stack.pop_back();
    Node u = t;
    while (u.getKind() == kind::STRING_SUBSTR)
    {
      u = u[0];
    }
    if (u.getKind() == kind::STRING_REPLACE)
    {
      u = NodeManager::mkNode(kind::STRING_CONCAT, u[0], u[2]);
    }
    if (u.getKind() != kind::STRING_CONCAT)
    {
      done[t] = u;
      continue;
    }
    if (!expanded)
    {
      stack.emplace_back(t, true);
      for (const Node& c : u)
      {
        if (done.find(c) == done.end())
        {
          stack.emplace_back(c, false);
        }
      }
      continue;
    }
    std::vector<Node> children;
    for (const Node& c : u)
    {
      children.push_back(done[c]);
    }
    done[t] = t.getNodeManager()->mkNode(kind::STRING_CONCAT, children);
  }
  return done[a];
}

bool StringsEntail::checkMultisetSubset(Node a, Node b)
{
  std::vector<Node> avec, bvec;
  utils::getConcat(getMultisetApproximation(a), avec);
  utils::getConcat(b, bvec);
  std::map<Node, unsigned> numNconstA, numNconstB, numConstA, numConstB;
  for (const Node& c : avec)
  {
    ++(c.isConst() ? numConstA : numNconstA)[c];
  }
  for (const Node& c : bvec)
  {
    ++(c.isConst() ? numConstB : numNconstB)[c];
  }
  for (const auto& [t, count] : numNconstA)
  {
    std::map<Node, unsigned>::iterator it = numNconstB.find(t);
    if (it == numNconstB.end() || count > it->second)
    {
      return false;
    }
  }
  // Characters counted with multiplicity, in the order first seen.
  std::vector<Node> chars;
  std::map<Node, unsigned> counts[2];
  for (int r = 0; r < 2; ++r)
  {
    for (const auto& [w, k] : r == 0 ? numConstA : numConstB)
    {
      for (const Node& ch : Word::getChars(w))
      {
        if (counts[0].find(ch) == counts[0].end()
            && counts[1].find(ch) == counts[1].end())
        {
          chars.push_back(ch);
        }
        counts[r][ch] += k;
      }
    }
  }
  for (const Node& ch : chars)
  {
    if (counts[0][ch] < counts[1][ch])
    {
      return true;
    }
  }
  return false;
}

Node StringsEntail::checkHomogeneousString(Node a)
{
  std::vector<Node> comps;
  utils::getConcat(getMultisetApproximation(a), comps);
  Node c;
  for (const Node& comp : comps)
  {
    if (!comp.isConst())
    {
      return Node::null();
    }
    for (const Node& ch : Word::getChars(comp))
    {
      if (c.isNull())
      {
        c = ch;
      }
      else if (ch != c)
      {
        return Node::null();
      }
    }
  }
  return c.isNull() ? Word::mkEmptyWord(a.getType()) : c;
}

Node StringsEntail::inferEqsFromContains(Node x, Node y)
{
  NodeManager* nm = x.getNodeManager();
  TypeNode tn = x.getType();
  Node emp = Word::mkEmptyWord(tn);
  Node lx = NodeManager::mkNode(kind::STRING_LENGTH, x);
  std::vector<Node> ys;
  std::vector<Node> ycomps;
  utils::getConcat(y, ycomps);
  for (const Node& c : ycomps)
  {
    ys.push_back(NodeManager::mkNode(kind::STRING_LENGTH, c));
  }
  std::vector<Node> zeros;
  bool isConcat = y.getKind() == kind::STRING_CONCAT;
  if (x == emp)
  {
    zeros = ys;
    ys.clear();
  }
  else
  {
    if (!d_arithEntail.inferZerosInSumGeq(lx, ys, zeros))
    {
      return Node::null();
    }
    // Nothing moved: containment with len(y) >= len(x) forces x = y.
    if (ys.size() == y.getNumChildren())
    {
      return x.eqNode(y);
    }
  }
  if (!isConcat)
  {
    return zeros.size() == 1 ? y.eqNode(emp) : x.eqNode(y);
  }
  // The components whose lengths remained, and those forced empty.
  std::vector<Node> cs;
  for (const Node& l : ys)
  {
    cs.push_back(l[0]);
  }
  std::vector<Node> conj{x.eqNode(utils::mkConcat(cs, tn))};
  for (const Node& z : zeros)
  {
    conj.push_back(z[0].eqNode(emp));
  }
  return nm->mkAnd(conj);
}

}  // namespace tovra::internal::theory::strings
