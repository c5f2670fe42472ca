// The rewrite of regular-expression memberships and the single rules it
// rests on: evaluation, consumption of matching ends, stars of
// one-character expressions, lengths fixed by re.allchar, and inclusion.
#include "expr/node_manager.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

Node SequencesRewriter::rewriteMembership(TNode node)
{
  NodeManager* nm = nodeManager();
  Node x = node[0];
  Node r = node[1];
  Kind k = r.getKind();
  if (k == kind::REGEXP_NONE)
  {
    return returnRewrite(node, d_false, Rewrite::RE_IN_EMPTY);
  }
  Node ret = rewriteViaStrInReEval(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::RE_IN_EVAL);
  }
  auto len = [](const Node& t) {
    return NodeManager::mkNode(kind::STRING_LENGTH, t);
  };
  switch (k)
  {
    case kind::STRING_TO_REGEXP:
      return returnRewrite(node, x.eqNode(r[0]), Rewrite::RE_IN_CSTRING);
    case kind::REGEXP_CONCAT:
    {
      bool allSigma = true;
      bool strict = true;
      uint64_t count = 0;
      Node constant;
      size_t constPos = 0;
      for (size_t i = 0, n = r.getNumChildren(); i < n; ++i)
      {
        const Node& c = r[i];
        if (c.getKind() == kind::REGEXP_ALLCHAR)
        {
          ++count;
        }
        else if (c.getKind() == kind::REGEXP_STAR
                 && c[0].getKind() == kind::REGEXP_ALLCHAR)
        {
          strict = false;
        }
        else if (c.getKind() == kind::STRING_TO_REGEXP && constant.isNull())
        {
          constant = c[0];
          constPos = i;
        }
        else
        {
          allSigma = false;
          break;
        }
      }
      if (!allSigma)
      {
        break;
      }
      if (constant.isNull())
      {
        Node num = nm->mkConstInt(Rational(count));
        Node ret2 = strict ? len(x).eqNode(num)
                           : NodeManager::mkNode(kind::GEQ, len(x), num);
        return returnRewrite(node, ret2, Rewrite::RE_CONCAT_PURE_ALLCHAR);
      }
      size_t n = r.getNumChildren();
      if (count == 0 && n >= 3 && constPos != 0 && constPos != n - 1)
      {
        return returnRewrite(node,
                             NodeManager::mkNode(kind::STRING_CONTAINS, x, constant),
                             Rewrite::RE_CONCAT_TO_CONTAINS);
      }
      break;
    }
    case kind::REGEXP_UNION:
    case kind::REGEXP_INTER:
    {
      std::vector<Node> mems;
      for (const Node& c : r)
      {
        mems.push_back(NodeManager::mkNode(kind::STRING_IN_REGEXP, x, c));
      }
      Kind rk = k == kind::REGEXP_UNION ? kind::OR : kind::AND;
      return returnRewrite(node, nm->mkNode(rk, mems), Rewrite::RE_IN_ANDOR);
    }
    case kind::REGEXP_STAR:
    {
      const Node& b = r[0];
      if (x.isConst() && Word::getLength(x) == 1
          && b.getKind() == kind::STRING_TO_REGEXP)
      {
        return returnRewrite(node, b[0].eqNode(x), Rewrite::RE_CHAR_IN_STR_STAR);
      }
      if (x.isConst() && Word::isEmpty(x))
      {
        return returnRewrite(node, d_true, Rewrite::RE_EMPTY_IN_STR_STAR);
      }
      if (x.getKind() == kind::STRING_CONCAT)
      {
        Node fl = RegExpEntail::getFixedLengthForRegexp(b);
        if (!fl.isNull() && fl.getConst<Rational>().isOne())
        {
          std::vector<Node> mems;
          for (const Node& c : x)
          {
            mems.push_back(NodeManager::mkNode(kind::STRING_IN_REGEXP, c, r));
          }
          return returnRewrite(
              node, nm->mkNode(kind::AND, mems), Rewrite::RE_IN_DIST_CHAR_STAR);
        }
      }
      if (b.getKind() == kind::REGEXP_ALLCHAR)
      {
        return returnRewrite(node, d_true, Rewrite::RE_IN_SIGMA_STAR);
      }
      if (b.getKind() == kind::REGEXP_CONCAT)
      {
        bool allChars = true;
        for (const Node& c : b)
        {
          allChars = allChars && c.getKind() == kind::REGEXP_ALLCHAR;
        }
        if (allChars)
        {
          Node m = NodeManager::mkNode(
              kind::INTS_MODULUS,
              len(x),
              nm->mkConstInt(Rational(static_cast<uint64_t>(b.getNumChildren()))));
          return returnRewrite(node,
                               m.eqNode(nm->mkConstInt(Rational(0))),
                               Rewrite::RE_IN_CHAR_MODULUS_STAR);
        }
      }
      break;
    }
    case kind::REGEXP_RANGE:
    {
      if (!RegExpEntail::isConstRegExp(r))
      {
        break;
      }
      Node code = NodeManager::mkNode(kind::STRING_TO_CODE, x);
      Node ret2 = NodeManager::mkNode(
          kind::AND,
          NodeManager::mkNode(
              kind::LEQ, NodeManager::mkNode(kind::STRING_TO_CODE, r[0]), code),
          NodeManager::mkNode(
              kind::LEQ, code, NodeManager::mkNode(kind::STRING_TO_CODE, r[1])));
      return returnRewrite(node, ret2, Rewrite::RE_IN_RANGE);
    }
    case kind::REGEXP_COMPLEMENT:
      return returnRewrite(
          node,
          NodeManager::mkNode(kind::STRING_IN_REGEXP, x, r[0]).notNode(),
          Rewrite::RE_IN_COMPLEMENT);
    case kind::REGEXP_ALLCHAR:
      return returnRewrite(
          node, len(x).eqNode(nm->mkConstInt(Rational(1))), Rewrite::RE_IN_SIGMA);
    default: break;
  }
  ret = rewriteViaStrInReConsume(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::RE_SIMPLE_CONSUME);
  }
  ret = rewriteViaMacroStrInReInclusion(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::RE_IN_INCLUSION);
  }
  return node;
}

Node SequencesRewriter::rewriteViaStrInReEval(const Node& n)
{
  if (n.getKind() != kind::STRING_IN_REGEXP || !n[0].isConst()
      || !RegExpEntail::isConstRegExp(n[1]))
  {
    return Node::null();
  }
  return nodeManager()->mkConst(RegExpEntail::testConstStringInRegExp(
      n[0].getConst<String>(), n[1], d_resourceManager));
}

Node SequencesRewriter::rewriteViaStrInReConsume(const Node& n)
{
  if (n.getKind() != kind::STRING_IN_REGEXP)
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  const Node& s = n[0];
  const Node& r = n[1];
  bool isStar = r.getKind() == kind::REGEXP_STAR;
  // A star's body is consumed at the end, then at the start; anything else
  // at both ends at once.
  std::vector<int> dirs = isStar ? std::vector<int>{0, 1} : std::vector<int>{-1};
  for (int dir : dirs)
  {
    std::vector<Node> ss, rs;
    utils::getConcat(isStar ? r[0] : r, rs);
    utils::getConcat(s, ss);
    Node res = RegExpEntail::simpleRegexpConsume(nm, ss, rs, dir);
    if (!res.isNull())
    {
      return res;
    }
    if (!isStar || rs.empty())
    {
      Node sn = utils::mkConcat(ss, s.getType());
      Node rn = isStar ? r : utils::mkConcat(rs, r.getType());
      Node ret = NodeManager::mkNode(kind::STRING_IN_REGEXP, sn, rn);
      if (ret != n)
      {
        return ret;
      }
    }
  }
  return Node::null();
}

Node SequencesRewriter::rewriteViaStrInReConcatStarChar(const Node& n)
{
  if (n.getKind() != kind::STRING_IN_REGEXP
      || n[0].getKind() != kind::STRING_CONCAT
      || n[1].getKind() != kind::REGEXP_STAR)
  {
    return Node::null();
  }
  Node fl = RegExpEntail::getFixedLengthForRegexp(n[1][0]);
  if (fl.isNull() || !fl.getConst<Rational>().isOne())
  {
    return Node::null();
  }
  std::vector<Node> conj;
  for (const Node& c : n[0])
  {
    conj.push_back(NodeManager::mkNode(kind::STRING_IN_REGEXP, c, n[1]));
  }
  return nodeManager()->mkAnd(conj);
}

Node SequencesRewriter::rewriteViaStrInReSigma(const Node& n)
{
  if (n.getKind() != kind::STRING_IN_REGEXP
      || n[1].getKind() != kind::REGEXP_CONCAT)
  {
    return Node::null();
  }
  uint64_t count = 0;
  bool isEq = true;
  for (const Node& c : n[1])
  {
    if (c.getKind() == kind::REGEXP_ALLCHAR)
    {
      ++count;
    }
    else if (c.getKind() == kind::REGEXP_STAR
             && c[0].getKind() == kind::REGEXP_ALLCHAR)
    {
      isEq = false;
    }
    else
    {
      return Node::null();
    }
  }
  NodeManager* nm = nodeManager();
  Node len = NodeManager::mkNode(kind::STRING_LENGTH, n[0]);
  Node k = nm->mkConstInt(Rational(count));
  return isEq ? len.eqNode(k) : NodeManager::mkNode(kind::GEQ, len, k);
}

Node SequencesRewriter::rewriteViaStrInReSigmaStar(const Node& n)
{
  if (n.getKind() != kind::STRING_IN_REGEXP
      || n[1].getKind() != kind::REGEXP_STAR
      || n[1][0].getKind() != kind::REGEXP_CONCAT)
  {
    return Node::null();
  }
  for (const Node& c : n[1][0])
  {
    if (c.getKind() != kind::REGEXP_ALLCHAR)
    {
      return Node::null();
    }
  }
  NodeManager* nm = nodeManager();
  Node m = nm->mkConstInt(
      Rational(static_cast<uint64_t>(n[1][0].getNumChildren())));
  Node mod = NodeManager::mkNode(
      kind::INTS_MODULUS, NodeManager::mkNode(kind::STRING_LENGTH, n[0]), m);
  return mod.eqNode(nm->mkConstInt(Rational(0)));
}

Node SequencesRewriter::rewriteViaMacroStrInReInclusion(const Node& n)
{
  if (n.getKind() != kind::STRING_IN_REGEXP)
  {
    return Node::null();
  }
  RegExpEntail re(nodeManager(), nullptr);
  Node g = re.getGeneralizedConstRegExp(n[0]);
  if (g.isNull() || !RegExpEntail::regExpIncludes(n[1], g))
  {
    return Node::null();
  }
  return d_true;
}

}  // namespace tovra::internal::theory::strings
