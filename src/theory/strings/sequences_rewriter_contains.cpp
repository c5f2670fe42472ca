// The rewrite of containment, and the extended rewrites of string and
// sequence equalities that rest on it.
#include <algorithm>

#include "expr/node_manager.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "theory/theory_id.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

bool isFalse(const Node& n) { return !n.isNull() && n.isConst() && !n.getConst<bool>(); }

/** A non-constant term of the strings theory. */
bool isStringOperatorTerm(const Node& n)
{
  return !n.isConst() && kindToTheoryId(n.getKind()) == THEORY_STRINGS;
}

}  // namespace

Node SequencesRewriter::rewriteContains(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& x = node[0];
  const Node& y = node[1];
  if (x == y)
  {
    return returnRewrite(node, d_true, Rewrite::CTN_EQ);
  }
  if (x.isConst())
  {
    if (y.isConst())
    {
      return returnRewrite(node,
                           nm->mkConst(Word::find(x, y) != Word::npos),
                           Rewrite::CTN_CONST);
    }
    if (Word::isEmpty(x))
    {
      if (d_arithEntail.check(NodeManager::mkNode(kind::STRING_LENGTH, y), true))
      {
        return returnRewrite(node, d_false, Rewrite::CTN_LHS_EMPTYSTR);
      }
    }
    else if (d_stringsEntail.checkLengthOne(y))
    {
      // y is empty or one of the characters of x.
      std::vector<Node> disj{Word::mkEmptyWord(y.getType()).eqNode(y)};
      for (const Node& c : Word::getChars(x))
      {
        disj.push_back(c.eqNode(y));
      }
      return returnRewrite(node, nm->mkNode(kind::OR, disj), Rewrite::CTN_SPLIT);
    }
    else
    {
      Node ret =
          rewriteViaRule(ProofRewriteRule::MACRO_STR_CONST_NCTN_CONCAT, node);
      if (!ret.isNull())
      {
        return returnRewrite(node, ret, Rewrite::CTN_NCONST_CTN_CONCAT);
      }
    }
  }
  // The split over the characters of a concatenation is the last resort.
  Node pending;
  if (y.isConst())
  {
    size_t len = Word::getLength(y);
    if (len == 0)
    {
      return returnRewrite(node, d_true, Rewrite::CTN_RHS_EMPTYSTR);
    }
    if (len == 1 && x.getKind() == kind::STRING_CONCAT)
    {
      std::vector<Node> disj;
      for (const Node& c : x)
      {
        disj.push_back(NodeManager::mkNode(kind::STRING_CONTAINS, c, y));
      }
      pending = nm->mkNode(kind::OR, disj);
    }
    else if (len == 1 && x.getKind() == kind::STRING_REPLACE)
    {
      if (isFalse(d_stringsEntail.checkContains(x[1], y)))
      {
        Node ret = NodeManager::mkNode(
            kind::OR,
            NodeManager::mkNode(kind::STRING_CONTAINS, x[0], y),
            NodeManager::mkNode(
                kind::AND,
                NodeManager::mkNode(kind::STRING_CONTAINS, x[0], x[1]),
                NodeManager::mkNode(kind::STRING_CONTAINS, x[2], y)));
        return returnRewrite(node, ret, Rewrite::CTN_REPL_CHAR);
      }
    }
  }
  std::vector<Node> nc1, nc2;
  utils::getConcat(x, nc1);
  utils::getConcat(y, nc2);
  Node ret = rewriteViaRule(ProofRewriteRule::MACRO_STR_COMPONENT_CTN, node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::CTN_COMPONENT);
  }
  if (y.getKind() == kind::STRING_SUBSTR
      && std::find(nc1.begin(), nc1.end(), y[0]) != nc1.end())
  {
    return returnRewrite(node, d_true, Rewrite::CTN_CONCAT_CTN_SUBSTR);
  }
  ret = rewriteViaRule(ProofRewriteRule::MACRO_STR_STRIP_ENDPOINTS, node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::CTN_STRIP_ENDPT);
  }
  for (const Node& c : nc2)
  {
    if (nc2.size() >= 2 && isFalse(d_stringsEntail.checkContains(x, c)))
    {
      return returnRewrite(node, d_false, Rewrite::CTN_CONCAT_COM_NON_CTN);
    }
    if (c.getKind() == kind::STRING_REPLACE
        && isFalse(d_stringsEntail.checkContains(x, c[0]))
        && isFalse(d_stringsEntail.checkContains(x, c[2])))
    {
      return returnRewrite(node, d_false, Rewrite::CTN_RPL_NON_CTN);
    }
  }
  Node lx = NodeManager::mkNode(kind::STRING_LENGTH, x);
  Node ly = NodeManager::mkNode(kind::STRING_LENGTH, y);
  if (d_arithEntail.check(ly, lx, true))
  {
    return returnRewrite(node, d_false, Rewrite::CTN_LEN_INEQ);
  }
  if (StringsEntail::checkMultisetSubset(x, y))
  {
    return returnRewrite(node, d_false, Rewrite::CTN_MSET_NSS);
  }
  if (d_arithEntail.check(ly, lx, false))
  {
    return returnRewrite(node, x.eqNode(y), Rewrite::CTN_LEN_INEQ_NSTRICT);
  }
  switch (x.getKind())
  {
    case kind::STRING_CONCAT:
      ret = rewriteViaMacroStrSplitCtn(node);
      if (!ret.isNull())
      {
        return returnRewrite(node, ret, Rewrite::CTN_SPLIT);
      }
      break;
    case kind::STRING_SUBSTR:
      if (x[2] == ly)
      {
        return returnRewrite(node, x.eqNode(y), Rewrite::CTN_SUBSTR);
      }
      break;
    case kind::STRING_REPLACE:
      if (x[0] == x[2])
      {
        if (x[1] == y)
        {
          return returnRewrite(node,
                               NodeManager::mkNode(kind::STRING_CONTAINS, x[0], y),
                               Rewrite::CTN_REPL_TO_CTN);
        }
        if (d_stringsEntail.checkLengthOne(y))
        {
          return returnRewrite(node,
                               NodeManager::mkNode(kind::STRING_CONTAINS, x[0], y),
                               Rewrite::CTN_REPL_LEN_ONE_TO_CTN);
        }
      }
      if (x[2] == y)
      {
        return returnRewrite(
            node,
            NodeManager::mkNode(
                kind::OR,
                NodeManager::mkNode(kind::STRING_CONTAINS, x[0], x[1]),
                NodeManager::mkNode(kind::STRING_CONTAINS, x[0], x[2])),
            Rewrite::CTN_REPL_TO_CTN_DISJ);
      }
      break;
    case kind::STRING_ITOS:
      if (y.isConst() && !y.getConst<String>().isNumber())
      {
        return returnRewrite(node, d_false, Rewrite::CTN_ITOS_NON_DIGIT);
      }
      break;
    default: break;
  }
  if (y.getKind() == kind::STRING_REPLACE && x == y[1])
  {
    if (y[0] == y[2])
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_CONTAINS, x, y[0]),
                           Rewrite::CTN_REPL);
    }
    Node emp = Word::mkEmptyWord(x.getType());
    if (y[0] == emp)
    {
      return returnRewrite(node, emp.eqNode(y), Rewrite::CTN_REPL_EMPTY);
    }
  }
  if (!pending.isNull())
  {
    return returnRewrite(node, pending, Rewrite::CTN_CONCAT_CHAR);
  }
  return node;
}

Node SequencesRewriter::rewriteEqualityExt(Node node)
{
  TypeNode tn = node[0].getType();
  if (tn.isInteger())
  {
    return rewriteArithEqualityExt(node);
  }
  if (tn.isStringLike())
  {
    return rewriteStrEqualityExt(node);
  }
  return node;
}

Node SequencesRewriter::rewriteArithEqualityExt(Node node) { return node; }

Node SequencesRewriter::rewriteStrEqualityExt(Node node)
{
  NodeManager* nm = nodeManager();
  TypeNode tn = node[0].getType();
  if (!isStringOperatorTerm(node[0]) && !isStringOperatorTerm(node[1]))
  {
    return node;
  }
  // Non-containment of one side in the other.
  for (size_t r = 0; r < 2; ++r)
  {
    Node c0 = NodeManager::mkNode(kind::STRING_CONTAINS, node[r], node[1 - r]);
    Node c = rewriteContains(c0);
    if (c != c0 && c.getKind() == kind::STRING_CONTAINS)
    {
      c = rewriteContains(c);
    }
    if (isFalse(c))
    {
      return returnRewrite(node, c, Rewrite::EQ_NCTN);
    }
  }
  std::vector<Node> cx, cy;
  utils::getConcat(node[0], cx);
  utils::getConcat(node[1], cy);
  // Constant ends that disagree.
  size_t m = std::min(cx.size(), cy.size());
  for (int fromBack = 0; fromBack < 2; ++fromBack)
  {
    for (size_t i = 0; i < m; ++i)
    {
      const Node& s = fromBack ? cx[cx.size() - 1 - i] : cx[i];
      const Node& t = fromBack ? cy[cy.size() - 1 - i] : cy[i];
      if (s.isConst() && t.isConst())
      {
        size_t k = std::min(Word::getLength(s), Word::getLength(t));
        bool agree = fromBack ? Word::rstrncmp(s, t, k) : Word::strncmp(s, t, k);
        if (!agree)
        {
          return returnRewrite(node, d_false, Rewrite::EQ_NFIX);
        }
      }
      if (s != t)
      {
        break;
      }
    }
  }
  // Common ends stripped, the end first, then the start.
  bool changed = false;
  for (int pass = 0; pass < 2; ++pass)
  {
    while (!cx.empty() && !cy.empty() && cx.back() == cy.back())
    {
      cx.pop_back();
      cy.pop_back();
      changed = true;
    }
    if (!cx.empty() && !cy.empty() && cx.back().isConst()
        && cy.back().isConst())
    {
      bool xLonger = Word::getLength(cx.back()) > Word::getLength(cy.back());
      std::vector<Node>& longer = xLonger ? cx : cy;
      std::vector<Node>& shorter = xLonger ? cy : cx;
      Node l = longer.back();
      Node s = shorter.back();
      size_t n = Word::getLength(s);
      size_t d = Word::getLength(l) - n;
      bool matches = pass == 0 ? s == Word::suffix(l, n) : s == Word::prefix(l, n);
      if (matches)
      {
        longer.back() = pass == 0 ? Word::prefix(l, d) : Word::suffix(l, d);
        shorter.pop_back();
        changed = true;
      }
    }
    std::reverse(cx.begin(), cx.end());
    std::reverse(cy.begin(), cy.end());
  }
  if (changed)
  {
    Node s1 = utils::mkConcat(cx, tn);
    Node s2 = utils::mkConcat(cy, tn);
    if (s1 != node[0] || s2 != node[1])
    {
      return returnRewrite(node, s1.eqNode(s2), Rewrite::STR_EQ_UNIFY);
    }
  }
  Node emp = Word::mkEmptyWord(tn);
  Node zero = nm->mkConstInt(Rational(0));
  // Equalities with the empty word.
  for (size_t i = 0; i < 2; ++i)
  {
    if (node[i] != emp)
    {
      continue;
    }
    const Node& e = node[1 - i];
    if (e.getKind() == kind::STRING_REPLACE)
    {
      if (e[0] == e[2])
      {
        return returnRewrite(
            node, e[0].eqNode(emp), Rewrite::STR_EMP_REPL_X_Y_X);
      }
      if (d_stringsEntail.checkNonEmpty(e[2]))
      {
        return returnRewrite(
            node,
            NodeManager::mkNode(
                kind::AND, e[0].eqNode(emp), e[1].eqNode(emp).notNode()),
            Rewrite::STR_EMP_REPL_EMP);
      }
      if (d_stringsEntail.checkLengthOne(e[1], true) && e[2] == emp)
      {
        return returnRewrite(node,
                             NodeManager::mkNode(kind::STRING_PREFIX, e[0], e[1]),
                             Rewrite::STR_EMP_REPL_EMP);
      }
    }
    else if (e.getKind() == kind::STRING_SUBSTR)
    {
      const Node& s = e[0];
      const Node& n = e[1];
      const Node& len = e[2];
      if (d_arithEntail.check(n, false) && d_arithEntail.check(len, true))
      {
        Node ret =
            n == zero
                ? s.eqNode(emp)
                : NodeManager::mkNode(
                      kind::LEQ, NodeManager::mkNode(kind::STRING_LENGTH, s), n);
        return returnRewrite(node, ret, Rewrite::STR_EMP_SUBSTR_LEQ_LEN);
      }
      if (d_stringsEntail.checkNonEmpty(s) && n == zero)
      {
        return returnRewrite(node,
                             NodeManager::mkNode(kind::LEQ, len, zero),
                             Rewrite::STR_EMP_SUBSTR_LEQ_Z);
      }
    }
  }
  // Equalities with a replacement.
  for (size_t i = 0; i < 2; ++i)
  {
    const Node& rep = node[i];
    if (rep.getKind() != kind::STRING_REPLACE)
    {
      continue;
    }
    const Node& z = node[1 - i];
    const Node& a = rep[0];
    const Node& b = rep[1];
    const Node& c = rep[2];
    if (d_stringsEntail.checkNonEmpty(z) && a == emp)
    {
      return returnRewrite(
          node,
          NodeManager::mkNode(kind::AND, b.eqNode(emp), c.eqNode(z)),
          Rewrite::STR_EQ_REPL_EMP);
    }
    if (a == c && z == b)
    {
      return returnRewrite(node, z.eqNode(a), Rewrite::STR_EQ_REPL_TO_EQ);
    }
    if (z == a && rewriteEquality(b.eqNode(c)) == d_false)
    {
      return returnRewrite(
          node,
          NodeManager::mkNode(kind::STRING_CONTAINS, z, b).notNode(),
          Rewrite::STR_EQ_REPL_NOT_CTN);
    }
    if (z == c
        && d_arithEntail.checkEq(NodeManager::mkNode(kind::STRING_LENGTH, b),
                                 NodeManager::mkNode(kind::STRING_LENGTH, c)))
    {
      return returnRewrite(
          node,
          NodeManager::mkNode(kind::OR, a.eqNode(b), a.eqNode(c)),
          Rewrite::STR_EQ_REPL_TO_DIS);
    }
  }
  Node ret = rewriteViaStrEqLenUnifyPrefix(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::STR_EQ_CONJ_LEN_ENTAIL);
  }
  Rewrite rule;
  ret = rewriteViaStrEqLenUnify(node, rule);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, rule);
  }
  return node;
}

}  // namespace tovra::internal::theory::strings
