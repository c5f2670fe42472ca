// The rewrites of replacement (first occurrence, all occurrences, by a
// regular expression) and of the prefix and suffix predicates.
#include "expr/node_manager.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

Node len(const Node& x) { return NodeManager::mkNode(kind::STRING_LENGTH, x); }

bool isTrue(const Node& n) { return !n.isNull() && n.getConst<bool>(); }
bool isFalse(const Node& n) { return !n.isNull() && !n.getConst<bool>(); }

}  // namespace

Node SequencesRewriter::rewriteReplaceInternal(Node node)
{
  const Node& x = node[0];
  const Node& y = node[1];
  const Node& z = node[2];
  if (y == z)
  {
    return returnRewrite(node, x, Rewrite::RPL_ID);
  }
  if (x == y
      && (node.getKind() == kind::STRING_REPLACE
          || d_stringsEntail.checkNonEmpty(y)))
  {
    return returnRewrite(node, z, Rewrite::RPL_REPLACE);
  }
  return Node::null();
}

Node SequencesRewriter::rewriteReplace(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& x = node[0];
  const Node& y = node[1];
  const Node& z = node[2];
  TypeNode tn = node.getType();
  std::vector<Node> c0;
  utils::getConcat(x, c0);
  if (y.isConst() && c0[0].isConst())
  {
    const Node& s = c0[0];
    size_t p = Word::find(s, y);
    if (p == Word::npos)
    {
      if (c0.size() == 1)
      {
        return returnRewrite(node, x, Rewrite::RPL_CONST_NFIND);
      }
    }
    else
    {
      std::vector<Node> parts;
      Node s1 = Word::substr(s, 0, p);
      Node s3 = Word::substr(s, p + Word::getLength(y));
      if (!Word::isEmpty(s1))
      {
        parts.push_back(s1);
      }
      parts.push_back(z);
      if (!Word::isEmpty(s3))
      {
        parts.push_back(s3);
      }
      parts.insert(parts.end(), c0.begin() + 1, c0.end());
      Node ret = c0.size() == 1 && z.isConst() ? Word::mkWordFlatten(parts)
                                               : utils::mkConcat(parts, tn);
      return returnRewrite(node, ret, Rewrite::RPL_CONST_FIND);
    }
  }
  if (y.isConst() && Word::isEmpty(y))
  {
    return returnRewrite(node,
                         NodeManager::mkNode(kind::STRING_CONCAT, z, x),
                         Rewrite::RPL_RPL_EMPTY);
  }
  Node ret = rewriteReplaceInternal(node);
  if (!ret.isNull())
  {
    return ret;
  }
  if (x == z && d_arithEntail.check(len(y), len(x)))
  {
    return returnRewrite(node, x, Rewrite::RPL_RPL_LEN_ID);
  }
  std::vector<Node> c1;
  utils::getConcat(y, c1);
  Node c = d_stringsEntail.checkContains(x, y);
  if (isFalse(c))
  {
    return returnRewrite(node, x, Rewrite::RPL_NCTN);
  }
  if (isTrue(c))
  {
    std::vector<Node> nb, ne;
    int index = d_stringsEntail.componentContains(c0, c1, nb, ne, true, 1);
    if (index == 0 && c0[0] == c1[0])
    {
      std::vector<Node> parts{z};
      parts.insert(parts.end(), ne.begin(), ne.end());
      return returnRewrite(
          node, utils::mkConcat(parts, tn), Rewrite::RPL_CCTN_RPL);
    }
    if (index != -1 && !ne.empty())
    {
      std::vector<Node> parts{NodeManager::mkNode(
          kind::STRING_REPLACE, utils::mkConcat(c0, tn), y, z)};
      parts.insert(parts.end(), ne.begin(), ne.end());
      return returnRewrite(node, utils::mkConcat(parts, tn), Rewrite::RPL_CCTN);
    }
  }
  if (d_stringsEntail.checkNonEmpty(y))
  {
    ret = rewriteViaRule(ProofRewriteRule::MACRO_STR_STRIP_ENDPOINTS, node);
    if (!ret.isNull())
    {
      return returnRewrite(node, ret, Rewrite::RPL_PULL_ENDPT);
    }
  }
  c1.clear();
  utils::getConcat(y, c1);
  const Node last = c1.back();
  if (last.getKind() == kind::STRING_SUBSTR)
  {
    c1.pop_back();
    Node r = utils::mkConcat(c1, tn);
    Node one = nm->mkConstInt(Rational(1));
    Node lx1 = NodeManager::mkNode(kind::ADD, len(x), one);
    if (d_arithEntail.check(NodeManager::mkNode(kind::ADD, len(r), last[2]),
                            lx1,
                            true))
    {
      c1.push_back(NodeManager::mkNode(
          kind::STRING_SUBSTR,
          last[0],
          last[1],
          nm->mkNode(kind::ADD,
                     {len(x), one, NodeManager::mkNode(kind::NEG, len(r))})));
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_REPLACE,
                                               x,
                                               utils::mkConcat(c1, tn),
                                               z),
                           Rewrite::REPL_SUBST_IDX);
    }
  }
  if (x.getKind() == kind::STRING_REPLACE && x[0] == x[2] && x[0] == y)
  {
    const Node& w = x[1];
    if (d_arithEntail.check(len(w), len(z)) && w != z && w.isConst()
        && z.isConst())
    {
      return returnRewrite(
          node,
          NodeManager::mkNode(kind::STRING_REPLACE,
                              NodeManager::mkNode(kind::STRING_REPLACE, y, w, z),
                              y,
                              z),
          Rewrite::REPL_REPL_SHORT_CIRCUIT);
    }
  }
  if (y.getKind() == kind::STRING_REPLACE)
  {
    const Node& y0 = y[0];
    const Node& y1 = y[1];
    const Node& y2 = y[2];
    if (y0 == x)
    {
      if (y0 == y2 && y0 == z)
      {
        return returnRewrite(node, x, Rewrite::REPL_REPL2_INV_ID);
      }
      if (isFalse(d_stringsEntail.checkContains(y0, y2))
          || (isFalse(d_stringsEntail.checkContains(y1, y2))
              && isFalse(d_stringsEntail.checkContains(y2, y1))))
      {
        return returnRewrite(
            node,
            NodeManager::mkNode(
                kind::ITE,
                NodeManager::mkNode(kind::STRING_CONTAINS, x, y1),
                x,
                z),
            Rewrite::REPL_DUAL_REPL_ITE);
      }
    }
    bool invert = false;
    if (y1 == x)
    {
      if (y0 == y2)
      {
        invert = true;
      }
      else if (y1 == z || y0 == z)
      {
        invert = isFalse(d_stringsEntail.checkContains(y0, y2));
      }
    }
    else
    {
      invert = isFalse(d_stringsEntail.checkContains(x, y1))
               && isFalse(d_stringsEntail.checkContains(x, y2));
    }
    if (invert)
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_REPLACE, x, y0, z),
                           Rewrite::REPL_REPL2_INV);
    }
  }
  if (z.getKind() == kind::STRING_REPLACE)
  {
    const Node& z0 = z[0];
    const Node& z1 = z[1];
    const Node& z2 = z[2];
    if (z1 == x && isFalse(d_stringsEntail.checkContains(z0, y)))
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_REPLACE, x, y, z0),
                           Rewrite::REPL_REPL3_INV);
    }
    if (z0 == y
        && ((z0 == z2 && z1 == x)
            || isFalse(d_stringsEntail.checkContains(x, z1))))
    {
      return returnRewrite(node, x, Rewrite::REPL_REPL3_INV_ID);
    }
  }
  if (d_stringsEntail.checkLengthOne(y))
  {
    // The last components of x that the pattern cannot first occur in.
    size_t n = c0.size();
    Node prefix;
    size_t kept = 0;
    for (size_t i = 1; i < n; ++i)
    {
      size_t k = n - i;
      Node p = utils::mkConcat(std::vector<Node>(c0.begin(), c0.begin() + k), tn);
      if (!isTrue(d_stringsEntail.checkContains(p, c0[k])))
      {
        break;
      }
      prefix = p;
      kept = k;
    }
    if (!prefix.isNull())
    {
      std::vector<Node> parts{
          NodeManager::mkNode(kind::STRING_REPLACE, prefix, y, z)};
      utils::getConcat(
          utils::mkConcat(std::vector<Node>(c0.begin() + kept, c0.end()), tn),
          parts);
      return returnRewrite(node,
                           utils::mkConcat(parts, prefix.getType()),
                           Rewrite::REPL_CHAR_NCONTRIB_FIND);
    }
  }
  return node;
}

Node SequencesRewriter::rewriteReplaceAll(Node node)
{
  const Node& x = node[0];
  const Node& y = node[1];
  const Node& z = node[2];
  TypeNode tn = node.getType();
  if (x.isConst() && y.isConst())
  {
    if (Word::isEmpty(x) || Word::isEmpty(y))
    {
      return returnRewrite(node, x, Rewrite::REPLALL_EMPTY_FIND);
    }
    size_t lx = Word::getLength(x);
    size_t ly = Word::getLength(y);
    std::vector<Node> pieces;
    size_t c = 0;
    for (;;)
    {
      size_t p = Word::find(x, y, c);
      if (p == Word::npos)
      {
        pieces.push_back(Word::substr(x, c, lx - c));
        break;
      }
      if (p > c)
      {
        pieces.push_back(Word::substr(x, c, p - c));
      }
      pieces.push_back(z);
      c = p + ly;
    }
    return returnRewrite(
        node, utils::mkConcat(pieces, tn), Rewrite::REPLALL_CONST);
  }
  Node ret = rewriteReplaceInternal(node);
  if (!ret.isNull())
  {
    return ret;
  }
  if (isFalse(d_stringsEntail.checkContains(x, y)))
  {
    return returnRewrite(node, x, Rewrite::RPL_NCTN);
  }
  return node;
}

Node SequencesRewriter::rewriteReplaceRe(Node node)
{
  const Node& x = node[0];
  const Node& y = node[1];
  const Node& z = node[2];
  if (!RegExpEntail::isConstRegExp(y))
  {
    return node;
  }
  Node ret = rewriteViaStrReplaceReEval(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::REPLACE_RE_EVAL);
  }
  if (RegExpEntail::testConstStringInRegExp(String(), y, d_resourceManager))
  {
    return returnRewrite(node,
                         NodeManager::mkNode(kind::STRING_CONCAT, z, x),
                         Rewrite::REPLACE_RE_EMP_RE);
  }
  if (y.getKind() == kind::REGEXP_NONE)
  {
    return returnRewrite(node, x, Rewrite::REPLACE_RE_NONE);
  }
  return node;
}

Node SequencesRewriter::rewriteReplaceReAll(Node node)
{
  const Node& y = node[1];
  if (!RegExpEntail::isConstRegExp(y))
  {
    return node;
  }
  Node ret = rewriteViaStrReplaceReAllEval(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::REPLACE_RE_ALL_EVAL);
  }
  if (y.getKind() == kind::REGEXP_NONE)
  {
    return returnRewrite(node, node[0], Rewrite::REPLACE_RE_ALL_NONE);
  }
  return node;
}

Node SequencesRewriter::rewritePrefixSuffix(Node node)
{
  NodeManager* nm = nodeManager();
  bool isPrefix = node.getKind() == kind::STRING_PREFIX;
  const Node& s = node[0];
  const Node& t = node[1];
  if (s == t)
  {
    return returnRewrite(node, d_true, Rewrite::SUF_PREFIX_EQ);
  }
  if (s.isConst() && Word::isEmpty(s))
  {
    return returnRewrite(node, d_true, Rewrite::SUF_PREFIX_EMPTY_CONST);
  }
  if (s.isConst() && t.isConst())
  {
    size_t ls = Word::getLength(s);
    bool holds = Word::getLength(t) >= ls
                 && s == (isPrefix ? Word::prefix(t, ls) : Word::suffix(t, ls));
    return returnRewrite(node, nm->mkConst(holds), Rewrite::SUF_PREFIX_CONST);
  }
  if (t.isConst())
  {
    size_t lt = Word::getLength(t);
    if (lt == 1)
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_CONTAINS, t, s),
                           Rewrite::SUF_PREFIX_CTN);
    }
    if (lt == 0)
    {
      return returnRewrite(node, s.eqNode(t), Rewrite::SUF_PREFIX_EMPTY);
    }
  }
  Node lens = len(s);
  Node lent = len(t);
  if (d_arithEntail.check(lens, lent))
  {
    return returnRewrite(node, s.eqNode(t), Rewrite::SUF_PREFIX_TO_EQS);
  }
  Node k = isPrefix ? nm->mkConstInt(Rational(0))
                    : NodeManager::mkNode(kind::SUB, lent, lens);
  return returnRewrite(
      node,
      s.eqNode(NodeManager::mkNode(kind::STRING_SUBSTR, t, k, lens)),
      Rewrite::SUF_PREFIX_ELIM);
}

}  // namespace tovra::internal::theory::strings
