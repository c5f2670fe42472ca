// The rewrites of character and element access, units, reversal,
// substrings, updates and index-of, with the length-preserving rewrite and
// the canonical words of symbolic lengths that index-of uses.
#include "expr/node_manager.h"
#include "expr/sequence.h"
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

bool isZero(const Node& n)
{
  return n.isConst() && n.getConst<Rational>().isZero();
}

/** The largest position or length of a word. */
const Rational& maxSize()
{
  static const Rational s_max(static_cast<uint64_t>(String::maxSize()));
  return s_max;
}

Node len(const Node& x) { return NodeManager::mkNode(kind::STRING_LENGTH, x); }

}  // namespace

Node SequencesRewriter::rewriteCharAt(Node node)
{
  Node one = nodeManager()->mkConstInt(Rational(1));
  return returnRewrite(
      node,
      NodeManager::mkNode(kind::STRING_SUBSTR, node[0], node[1], one),
      Rewrite::CHARAT_ELIM);
}

Node SequencesRewriter::rewriteStrReverse(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& x = node[0];
  if (x.isConst())
  {
    return returnRewrite(node, Word::reverse(x), Rewrite::STR_CONV_CONST);
  }
  switch (x.getKind())
  {
    case kind::STRING_CONCAT:
    {
      std::vector<Node> parts;
      for (size_t i = x.getNumChildren(); i > 0; --i)
      {
        parts.push_back(NodeManager::mkNode(kind::STRING_REV, x[i - 1]));
      }
      return returnRewrite(node,
                           nm->mkNode(kind::STRING_CONCAT, parts),
                           Rewrite::STR_REV_MINSCOPE_CONCAT);
    }
    case kind::STRING_UNIT:
    case kind::SEQ_UNIT: return returnRewrite(node, x, Rewrite::STR_REV_UNIT);
    case kind::STRING_REV: return returnRewrite(node, x[0], Rewrite::STR_REV_IDEM);
    default: return node;
  }
}

Node SequencesRewriter::rewriteSeqUnit(Node node)
{
  if (!node[0].isConst())
  {
    return node;
  }
  Node seq = nodeManager()->mkConst(
      Sequence(node.getType().getSequenceElementType(), {node[0]}));
  return returnRewrite(node, seq, Rewrite::SEQ_UNIT_EVAL);
}

Node SequencesRewriter::rewriteSeqNth(Node node)
{
  const Node& s = node[0];
  const Node& i = node[1];
  if (s.isConst() && i.isConst())
  {
    const Rational& r = i.getConst<Rational>();
    if (r.sgn() >= 0 && r <= maxSize()
        && r < Rational(static_cast<uint64_t>(Word::getLength(s))))
    {
      return returnRewrite(node,
                           Word::getNth(s, r.getNumerator().toUnsignedInt()),
                           Rewrite::SEQ_NTH_EVAL);
    }
  }
  std::vector<Node> comps;
  utils::getConcat(s, comps);
  bool settled = isZero(i);
  if (!settled)
  {
    std::vector<Node> pre;
    Node curr = i;
    settled = d_stringsEntail.stripSymbolicLength(comps, pre, 1, curr, true);
  }
  if (settled && !comps.empty() && comps[0].getKind() == kind::SEQ_UNIT)
  {
    return returnRewrite(node, comps[0][0], Rewrite::SEQ_NTH_EVAL_SYM);
  }
  return node;
}

Node SequencesRewriter::rewriteSubstr(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& s = node[0];
  const Node& n = node[1];
  const Node& m = node[2];
  Node emp = Word::mkEmptyWord(node.getType());
  if (s.isConst())
  {
    if (Word::isEmpty(s))
    {
      return returnRewrite(node, s, Rewrite::SS_EMPTYSTR);
    }
    if (n.isConst() && m.isConst())
    {
      // Compared exactly before anything is narrowed to 32 bits.
      const Rational& rn = n.getConst<Rational>();
      const Rational& rm = m.getConst<Rational>();
      if (rn > maxSize())
      {
        return returnRewrite(node, emp, Rewrite::SS_CONST_START_MAX_OOB);
      }
      if (rn.sgn() < 0)
      {
        return returnRewrite(node, emp, Rewrite::SS_CONST_START_NEG);
      }
      size_t start = rn.getNumerator().toUnsignedInt();
      size_t size = Word::getLength(s);
      if (start >= size)
      {
        return returnRewrite(node, emp, Rewrite::SS_CONST_START_OOB);
      }
      if (rn + rm > maxSize())
      {
        return returnRewrite(
            node, Word::suffix(s, size - start), Rewrite::SS_CONST_LEN_MAX_OOB);
      }
      if (rm.sgn() <= 0)
      {
        return returnRewrite(node, emp, Rewrite::SS_CONST_LEN_NON_POS);
      }
      size_t length = rm.getNumerator().toUnsignedInt();
      if (start + length > size)
      {
        return returnRewrite(
            node, Word::suffix(s, size - start), Rewrite::SS_CONST_END_OOB);
      }
      return returnRewrite(
          node, Word::substr(s, start, length), Rewrite::SS_CONST_SS);
    }
  }
  Node zero = nm->mkConstInt(Rational(0));
  if (d_arithEntail.check(zero, n, true))
  {
    return returnRewrite(node, emp, Rewrite::SS_START_NEG);
  }
  if (d_arithEntail.check(zero, m))
  {
    return returnRewrite(node, emp, Rewrite::SS_LEN_NON_POS);
  }
  if (s.getKind() == kind::STRING_SUBSTR && d_arithEntail.check(n, s[2]))
  {
    return returnRewrite(node, emp, Rewrite::SS_START_GEQ_LEN);
  }
  if (s.getKind() == kind::STRING_REPLACE && n == zero
      && d_stringsEntail.checkLengthOne(s[1], true)
      && d_stringsEntail.checkLengthOne(s[2], true))
  {
    Node inner = NodeManager::mkNode(kind::STRING_SUBSTR, s[0], n, m);
    return returnRewrite(
        node,
        NodeManager::mkNode(kind::STRING_REPLACE, inner, s[1], s[2]),
        Rewrite::SUBSTR_REPL_SWAP);
  }
  if (n == m && d_stringsEntail.checkLengthOne(s))
  {
    return returnRewrite(node, emp, Rewrite::SS_LEN_ONE_Z_Z);
  }
  Node ls = len(s);
  if (d_arithEntail.check(m, ls, true))
  {
    return returnRewrite(node,
                         NodeManager::mkNode(kind::STRING_SUBSTR, s, n, ls),
                         Rewrite::SS_END_PT_NORM);
  }
  Rewrite rule;
  Node ret = rewriteViaMacroSubstrStripSymLength(node, rule, d_stringsEntail);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, rule);
  }
  if (s.getKind() == kind::STRING_SUBSTR && d_arithEntail.check(n)
      && d_arithEntail.check(s[1]))
  {
    Node d = NodeManager::mkNode(kind::SUB, s[2], n);
    Node e;
    if (d == m)
    {
      e = d;
      rule = Rewrite::SS_COMBINE_EQ;
    }
    else if (d_arithEntail.check(d, m))
    {
      e = m;
      rule = Rewrite::SS_COMBINE_GEQ_INNER;
    }
    else if (d_arithEntail.check(m, d))
    {
      e = d;
      rule = Rewrite::SS_COMBINE_GEQ_OUTER;
    }
    if (!e.isNull())
    {
      Node start = NodeManager::mkNode(kind::ADD, s[1], n);
      return returnRewrite(
          node, NodeManager::mkNode(kind::STRING_SUBSTR, s[0], start, e), rule);
    }
  }
  return node;
}

Node SequencesRewriter::rewriteUpdate(Node node)
{
  const Node& s = node[0];
  const Node& n = node[1];
  const Node& t = node[2];
  if (s.isConst())
  {
    if (Word::isEmpty(s))
    {
      return returnRewrite(node, s, Rewrite::UPD_EMPTYSTR);
    }
    if (n.isConst())
    {
      const Rational& rn = n.getConst<Rational>();
      if (rn > maxSize())
      {
        return returnRewrite(node, s, Rewrite::UPD_CONST_INDEX_MAX_OOB);
      }
      if (rn.sgn() < 0)
      {
        return returnRewrite(node, s, Rewrite::UPD_CONST_INDEX_NEG);
      }
      size_t i = rn.getNumerator().toUnsignedInt();
      if (i >= Word::getLength(s))
      {
        return returnRewrite(node, s, Rewrite::UPD_CONST_INDEX_OOB);
      }
      if (t.isConst())
      {
        return returnRewrite(node, Word::update(s, i, t), Rewrite::UPD_EVAL);
      }
    }
  }
  NodeManager* nm = nodeManager();
  Node zero = nm->mkConstInt(Rational(0));
  if (d_arithEntail.check(zero, n, true) || d_arithEntail.check(n, len(s)))
  {
    return returnRewrite(node, s, Rewrite::UPD_OOB);
  }
  std::vector<Node> comps;
  utils::getConcat(s, comps);
  std::vector<Node> pre;
  Node curr = n;
  if (isZero(n) || d_stringsEntail.stripSymbolicLength(comps, pre, 1, curr, true))
  {
    std::vector<Node> overwritten;
    Node lt = len(t);
    if (d_stringsEntail.stripSymbolicLength(comps, overwritten, 1, lt, true))
    {
      pre.push_back(t);
      pre.insert(pre.end(), comps.begin(), comps.end());
      return returnRewrite(
          node, utils::mkConcat(pre, node.getType()), Rewrite::UPD_EVAL_SYM);
    }
  }
  if (s.getKind() == kind::STRING_REV && d_stringsEntail.checkLengthOne(t))
  {
    Node pos = NodeManager::mkNode(
        kind::SUB,
        len(s),
        NodeManager::mkNode(kind::ADD, n, nm->mkConstInt(Rational(1))));
    Node inner = NodeManager::mkNode(kind::STRING_UPDATE, s[0], pos, t);
    return returnRewrite(
        node, NodeManager::mkNode(kind::STRING_REV, inner), Rewrite::UPD_REV);
  }
  return node;
}

Node SequencesRewriter::rewriteIndexof(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& s = node[0];
  const Node& t = node[1];
  const Node& n = node[2];
  TypeNode stype = s.getType();
  Node negOne = nm->mkConstInt(Rational(-1));
  std::vector<Node> c0;
  utils::getConcat(s, c0);
  if (n.isConst() && n.getConst<Rational>().sgn() < 0)
  {
    return returnRewrite(node, negOne, Rewrite::IDOF_NEG);
  }
  if (c0[0].isConst() && t.isConst() && n.isConst())
  {
    const Rational& rn = n.getConst<Rational>();
    if (rn > maxSize())
    {
      if (s.isConst())
      {
        return returnRewrite(node, negOne, Rewrite::IDOF_MAX);
      }
    }
    else
    {
      size_t p = Word::find(c0[0], t, rn.getNumerator().toUnsignedInt());
      if (p != Word::npos)
      {
        return returnRewrite(node,
                             nm->mkConstInt(Rational(static_cast<uint64_t>(p))),
                             Rewrite::IDOF_FIND);
      }
      if (c0.size() == 1)
      {
        return returnRewrite(node, negOne, Rewrite::IDOF_NFIND);
      }
    }
  }
  if (s == t)
  {
    if (isZero(n))
    {
      return returnRewrite(node, n, Rewrite::IDOF_EQ_CST_START);
    }
    if (d_arithEntail.check(n, true))
    {
      return returnRewrite(node, negOne, Rewrite::IDOF_EQ_NSTART);
    }
    Node emp = Word::mkEmptyWord(stype);
    if (s != emp)
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_INDEXOF, emp, emp, n),
                           Rewrite::IDOF_EQ_NORM);
    }
  }
  Node len0 = len(s);
  Node len1 = len(t);
  Node rest = NodeManager::mkNode(kind::SUB, len0, n);
  if (t.isConst() && Word::isEmpty(t) && d_arithEntail.check(len0, n)
      && d_arithEntail.check(n))
  {
    return returnRewrite(node, n, Rewrite::IDOF_EMP_IDOF);
  }
  if (d_arithEntail.check(len1, rest, true))
  {
    return returnRewrite(node, negOne, Rewrite::IDOF_LEN);
  }
  Node f = isZero(n) ? s : NodeManager::mkNode(kind::STRING_SUBSTR, s, n, len0);
  Node k = d_stringsEntail.checkContains(f, t);
  if (k.isNull())
  {
    std::vector<Node> pre;
    Node curr = n;
    if (d_stringsEntail.stripSymbolicLength(c0, pre, 1, curr))
    {
      Node p = utils::mkConcat(pre, stype);
      Node pp = lengthPreserveRewrite(p);
      if (pp != p)
      {
        std::vector<Node> comps;
        utils::getConcat(pp, comps);
        comps.insert(comps.end(), c0.begin(), c0.end());
        return returnRewrite(
            node,
            NodeManager::mkNode(
                kind::STRING_INDEXOF, utils::mkConcat(comps, stype), t, n),
            Rewrite::IDOF_NORM_PREFIX);
      }
    }
  }
  else if (k.getConst<bool>())
  {
    if (isZero(n))
    {
      std::vector<Node> c1, nb, ne;
      utils::getConcat(t, c1);
      std::vector<Node> cc = c0;
      if (d_stringsEntail.componentContains(cc, c1, nb, ne, true, 1) != -1
          && !ne.empty())
      {
        return returnRewrite(
            node,
            NodeManager::mkNode(
                kind::STRING_INDEXOF, utils::mkConcat(cc, stype), t, n),
            Rewrite::IDOF_DEF_CTN);
      }
      nb.clear();
      ne.clear();
      cc = c0;
      if (StringsEntail::stripConstantEndpoints(cc, c1, nb, ne, 1))
      {
        Node ret = NodeManager::mkNode(
            kind::ADD,
            len(utils::mkConcat(nb, stype)),
            NodeManager::mkNode(
                kind::STRING_INDEXOF, utils::mkConcat(cc, stype), t, n));
        return returnRewrite(node, ret, Rewrite::IDOF_STRIP_CNST_ENDPTS);
      }
    }
    if (d_arithEntail.check(n) && d_arithEntail.check(len0, n))
    {
      std::vector<Node> cc = c0;
      std::vector<Node> pre;
      Node curr = n;
      if (d_stringsEntail.stripSymbolicLength(cc, pre, 1, curr))
      {
        Node ret = NodeManager::mkNode(
            kind::ADD,
            NodeManager::mkNode(kind::SUB, n, curr),
            NodeManager::mkNode(
                kind::STRING_INDEXOF, utils::mkConcat(cc, stype), t, curr));
        return returnRewrite(node, ret, Rewrite::IDOF_STRIP_SYM_LEN);
      }
    }
  }
  else
  {
    return returnRewrite(node, negOne, Rewrite::IDOF_NCTN);
  }
  if (isZero(n))
  {
    Node ret = rewriteViaRule(ProofRewriteRule::MACRO_STR_STRIP_ENDPOINTS, node);
    if (!ret.isNull())
    {
      return returnRewrite(node, ret, Rewrite::RPL_PULL_ENDPT);
    }
  }
  return node;
}

Node SequencesRewriter::rewriteIndexofRe(Node node)
{
  NodeManager* nm = nodeManager();
  const Node& s = node[0];
  const Node& r = node[1];
  const Node& n = node[2];
  Node zero = nm->mkConstInt(Rational(0));
  Node negOne = nm->mkConstInt(Rational(-1));
  Node ls = len(s);
  if (d_arithEntail.check(zero, n, true) || d_arithEntail.check(n, ls, true))
  {
    return returnRewrite(node, negOne, Rewrite::INDEXOF_RE_INVALID_INDEX);
  }
  if (!RegExpEntail::isConstRegExp(r))
  {
    return node;
  }
  Node ret = rewriteViaStrIndexofReEval(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::INDEXOF_RE_EVAL);
  }
  if (d_arithEntail.check(n) && d_arithEntail.check(ls, n)
      && RegExpEntail::testConstStringInRegExp(String(), r, d_resourceManager))
  {
    return returnRewrite(node, n, Rewrite::INDEXOF_RE_EMP_RE);
  }
  if (r.getKind() == kind::REGEXP_NONE)
  {
    return returnRewrite(node, negOne, Rewrite::INDEXOF_RE_NONE);
  }
  return node;
}

Node SequencesRewriter::lengthPreserveRewrite(Node n)
{
  Node l = d_arithEntail.rewriteArith(ArithEntail::rewriteLengthIntro(len(n)));
  Node c = canonicalStrForSymbolicLength(l, n.getType());
  return c.isNull() ? n : c;
}

Node SequencesRewriter::canonicalStrForSymbolicLength(Node lenTerm, TypeNode tn)
{
  NodeManager* nm = tn.getNodeManager();
  Kind k = lenTerm.getKind();
  if (lenTerm.isConst())
  {
    if (!tn.isString())
    {
      return Node::null();
    }
    uint32_t u = lenTerm.getConst<Rational>().getNumerator().toUnsignedInt();
    return nm->mkConst(String(std::string(u, 'A')));
  }
  if (k == kind::STRING_LENGTH)
  {
    return lenTerm[0];
  }
  std::vector<Node> comps;
  if (k == kind::ADD)
  {
    for (const Node& l : lenTerm)
    {
      Node w = canonicalStrForSymbolicLength(l, tn);
      if (w.isNull())
      {
        return Node::null();
      }
      utils::getConcat(w, comps);
    }
  }
  else if (k == kind::MULT && lenTerm.getNumChildren() == 2
           && lenTerm[0].isConst())
  {
    Node w = canonicalStrForSymbolicLength(lenTerm[1], tn);
    uint32_t c = lenTerm[0].getConst<Rational>().getNumerator().toUnsignedInt();
    if (w.isNull() || c < 2)
    {
      // A factor below 2 makes no concatenation.
      return Node::null();
    }
    std::vector<Node> wc;
    utils::getConcat(w, wc);
    for (uint32_t i = 0; i < c; ++i)
    {
      comps.insert(comps.end(), wc.begin(), wc.end());
    }
  }
  else
  {
    return Node::null();
  }
  return comps.size() == 1 ? comps[0] : nm->mkNode(kind::STRING_CONCAT, comps);
}

}  // namespace tovra::internal::theory::strings
