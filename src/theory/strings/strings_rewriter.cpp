#include "theory/strings/strings_rewriter.h"

#include <vector>

#include "expr/node_manager.h"
#include "theory/strings/theory_strings_utils.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

StringsRewriter::StringsRewriter(NodeManager* nm,
                                 ArithEntail& ae,
                                 StringsEntail& se,
                                 HistogramStat<Rewrite>* statistics,
                                 uint32_t alphaCard)
    : SequencesRewriter(nm, ae, se, statistics), d_alphaCard(alphaCard)
{
}

RewriteResponse StringsRewriter::postRewrite(TNode node)
{
  Node ret;
  switch (node.getKind())
  {
    case kind::STRING_LT: ret = rewriteStringLt(node); break;
    case kind::STRING_LEQ: ret = rewriteStringLeq(node); break;
    case kind::STRING_TO_LOWER:
    case kind::STRING_TO_UPPER: ret = rewriteStrConvert(node); break;
    case kind::STRING_IS_DIGIT: ret = rewriteStringIsDigit(node); break;
    case kind::STRING_ITOS: ret = rewriteIntToStr(node); break;
    case kind::STRING_STOI: ret = rewriteStrToInt(node); break;
    case kind::STRING_TO_CODE: ret = rewriteStringToCode(node); break;
    case kind::STRING_FROM_CODE: ret = rewriteStringFromCode(node); break;
    case kind::STRING_UNIT: ret = rewriteStringUnit(node); break;
    default: return SequencesRewriter::postRewrite(node);
  }
  if (ret != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, ret);
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

Node StringsRewriter::rewriteStringLt(Node node)
{
  Node ret = NodeManager::mkNode(
      kind::AND,
      node[0].eqNode(node[1]).notNode(),
      NodeManager::mkNode(kind::STRING_LEQ, node[0], node[1]));
  return returnRewrite(node, ret, Rewrite::STR_LT_ELIM);
}

Node StringsRewriter::rewriteStringLeq(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& a = node[0];
  const Node& b = node[1];
  if (a == b)
  {
    return returnRewrite(node, d_true, Rewrite::STR_LEQ_ID);
  }
  if (a.isConst() && b.isConst())
  {
    bool leq = a.getConst<String>().isLeq(b.getConst<String>());
    return returnRewrite(node, nm->mkConst(leq), Rewrite::STR_LEQ_EVAL);
  }
  if (a.isConst() && a.getConst<String>().empty())
  {
    return returnRewrite(node, d_true, Rewrite::STR_LEQ_EMPTY);
  }
  if (b.isConst() && b.getConst<String>().empty())
  {
    return returnRewrite(node, a.eqNode(b), Rewrite::STR_LEQ_EMPTY);
  }
  std::vector<Node> as, bs;
  utils::getConcat(a, as);
  utils::getConcat(b, bs);
  if (as[0].isConst() && bs[0].isConst() && as[0] != bs[0])
  {
    const String& s = as[0].getConst<String>();
    const String& t = bs[0].getConst<String>();
    size_t m = std::min(s.size(), t.size());
    String sc = s.substr(0, m);
    String tc = t.substr(0, m);
    if (sc != tc)
    {
      return returnRewrite(
          node, nm->mkConst(sc.isLeq(tc)), Rewrite::STR_LEQ_CPREFIX);
    }
  }
  return node;
}

Node StringsRewriter::rewriteStrConvert(Node node)
{
  NodeManager* nm = nodeManager();
  Kind k = node.getKind();
  const Node& x = node[0];
  if (x.isConst())
  {
    std::vector<uint32_t> cps = x.getConst<String>().getVec();
    for (uint32_t& c : cps)
    {
      if (k == kind::STRING_TO_UPPER && c >= 'a' && c <= 'z')
      {
        c -= 32;
      }
      else if (k == kind::STRING_TO_LOWER && c >= 'A' && c <= 'Z')
      {
        c += 32;
      }
    }
    return returnRewrite(
        node, nm->mkConst(String(cps)), Rewrite::STR_CONV_CONST);
  }
  if (x.getKind() == kind::STRING_CONCAT)
  {
    std::vector<Node> parts;
    for (const Node& c : x)
    {
      parts.push_back(NodeManager::mkNode(k, c));
    }
    return returnRewrite(node,
                         nm->mkNode(kind::STRING_CONCAT, parts),
                         Rewrite::STR_CONV_MINSCOPE_CONCAT);
  }
  if (x.getKind() == kind::STRING_TO_LOWER
      || x.getKind() == kind::STRING_TO_UPPER)
  {
    return returnRewrite(
        node, NodeManager::mkNode(k, x[0]), Rewrite::STR_CONV_IDEM);
  }
  if (x.getKind() == kind::STRING_ITOS)
  {
    return returnRewrite(node, x, Rewrite::STR_CONV_ITOS);
  }
  return node;
}

Node StringsRewriter::rewriteStringIsDigit(Node node)
{
  NodeManager* nm = nodeManager();
  Node code = NodeManager::mkNode(kind::STRING_TO_CODE, node[0]);
  Node ret = NodeManager::mkNode(
      kind::AND,
      NodeManager::mkNode(kind::LEQ, nm->mkConstInt(Rational(48)), code),
      NodeManager::mkNode(kind::LEQ, code, nm->mkConstInt(Rational(57))));
  return returnRewrite(node, ret, Rewrite::IS_DIGIT_ELIM);
}

Node StringsRewriter::rewriteIntToStr(Node node)
{
  if (!node[0].isConst())
  {
    return node;
  }
  const Rational& r = node[0].getConst<Rational>();
  String s = r.sgn() < 0 ? String() : String(r.getNumerator().toString());
  return returnRewrite(node, nodeManager()->mkConst(s), Rewrite::ITOS_EVAL);
}

Node StringsRewriter::rewriteStrToInt(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& s = node[0];
  if (s.isConst())
  {
    const String& str = s.getConst<String>();
    Node ret = str.isNumber() ? nm->mkConstInt(str.toNumber())
                              : nm->mkConstInt(Rational(-1));
    return returnRewrite(node, ret, Rewrite::STOI_EVAL);
  }
  if (s.getKind() == kind::STRING_CONCAT)
  {
    for (const Node& c : s)
    {
      if (c.isConst() && !c.getConst<String>().isNumber())
      {
        return returnRewrite(
            node, nm->mkConstInt(Rational(-1)), Rewrite::STOI_CONCAT_NONNUM);
      }
    }
  }
  return node;
}

Node StringsRewriter::rewriteStringToCode(Node node)
{
  if (!node[0].isConst())
  {
    return node;
  }
  const String& s = node[0].getConst<String>();
  Node ret = nodeManager()->mkConstInt(
      s.size() == 1 ? Rational(s.front()) : Rational(-1));
  return returnRewrite(node, ret, Rewrite::TO_CODE_EVAL);
}

Node StringsRewriter::mkCharOfCode(const Node& i) const
{
  const Rational& r = i.getConst<Rational>();
  if (r.sgn() < 0 || r >= Rational(d_alphaCard))
  {
    return Node::null();
  }
  uint32_t c = r.getNumerator().toUnsignedInt();
  return nodeManager()->mkConst(String(std::vector<uint32_t>{c}));
}

Node StringsRewriter::rewriteStringFromCode(Node node)
{
  if (!node[0].isConst())
  {
    return node;
  }
  Node c = mkCharOfCode(node[0]);
  Node ret = c.isNull() ? nodeManager()->mkConst(String()) : c;
  return returnRewrite(node, ret, Rewrite::FROM_CODE_EVAL);
}

Node StringsRewriter::rewriteStringUnit(Node node)
{
  if (!node[0].isConst())
  {
    return node;
  }
  Node c = mkCharOfCode(node[0]);
  return c.isNull() ? node : returnRewrite(node, c, Rewrite::SEQ_UNIT_EVAL);
}

}  // namespace tovra::internal::theory::strings
