// Rewriting by a named proof rule: the dispatch over the strings rules and
// the rules on regular expressions (loop and equality elimination,
// inclusion, constant elimination, evaluation of search and replace).
#include <algorithm>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/skolem_cache.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

/**
 * The most copies of the body that the unfolding of one loop may hold:
 * (u - l + 1) alternatives with (u - l + 1)(u + l)/2 copies in all grow
 * with the square of the counts, so larger loops stay loops.
 */
constexpr uint64_t s_maxLoopUnfoldCopies = 10000;

Node mkNone(NodeManager* nm)
{
  return NodeBuilder(nm, kind::REGEXP_NONE).constructNode();
}

}  // namespace

Node SequencesRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  using R = ProofRewriteRule;
  switch (id)
  {
    case R::STR_CTN_MULTISET_SUBSET:
    {
      if (n.getKind() != kind::STRING_CONTAINS
          || (n[0].isConst() && n[1].isConst()))
      {
        return Node::null();
      }
      return StringsEntail::checkMultisetSubset(n[0], n[1]) ? d_false
                                                             : Node::null();
    }
    case R::MACRO_STR_EQ_LEN_UNIFY_PREFIX:
      return n.getKind() == kind::EQUAL ? rewriteViaStrEqLenUnifyPrefix(n)
                                        : Node::null();
    case R::MACRO_STR_EQ_LEN_UNIFY:
    {
      if (n.getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Rewrite rule;
      return rewriteViaStrEqLenUnify(n, rule);
    }
    case R::MACRO_STR_SPLIT_CTN: return rewriteViaMacroStrSplitCtn(n);
    case R::MACRO_STR_STRIP_ENDPOINTS:
    {
      std::vector<Node> nb, nc, ne;
      return rewriteViaMacroStrStripEndpoints(n, nb, nc, ne);
    }
    case R::STR_OVERLAP_SPLIT_CTN:
    case R::STR_OVERLAP_ENDPOINTS_CTN:
    case R::STR_OVERLAP_ENDPOINTS_INDEXOF:
    case R::STR_OVERLAP_ENDPOINTS_REPLACE: return rewriteViaOverlap(id, n);
    case R::MACRO_STR_COMPONENT_CTN:
    {
      if (n.getKind() != kind::STRING_CONTAINS)
      {
        return Node::null();
      }
      std::vector<Node> cx, cy, nb, ne;
      utils::getConcat(n[0], cx);
      utils::getConcat(n[1], cy);
      return d_stringsEntail.componentContains(cx, cy, nb, ne, false, 0) != -1
                 ? d_true
                 : Node::null();
    }
    case R::MACRO_STR_CONST_NCTN_CONCAT:
    {
      if (n.getKind() != kind::STRING_CONTAINS
          || n[0].getKind() != kind::CONST_STRING)
      {
        return Node::null();
      }
      RegExpEntail re(nodeManager(), nullptr);
      Node g = re.getGeneralizedConstRegExp(n[1]);
      if (g.isNull())
      {
        return Node::null();
      }
      Node r = nodeManager()->mkNode(kind::REGEXP_CONCAT,
                                     {d_sigmaStar, g, d_sigmaStar});
      return RegExpEntail::testConstStringInRegExp(
                 n[0].getConst<String>(), r, d_resourceManager)
                 ? Node::null()
                 : d_false;
    }
    case R::MACRO_STR_IN_RE_INCLUSION: return rewriteViaMacroStrInReInclusion(n);
    case R::MACRO_RE_INTER_UNION_CONST_ELIM:
    {
      Node out;
      return rewriteViaMacroReInterUnionConstElim(n, out);
    }
    case R::SEQ_EVAL_OP:
    {
      if (utils::getOwnerStringType(n).getKind() != kind::SEQUENCE_TYPE)
      {
        return Node::null();
      }
      for (const Node& c : n)
      {
        if (!c.isConst())
        {
          return Node::null();
        }
      }
      Node ret = postRewrite(n).d_node;
      return ret.isConst() ? ret : Node::null();
    }
    case R::STR_INDEXOF_RE_EVAL: return rewriteViaStrIndexofReEval(n);
    case R::STR_REPLACE_RE_EVAL: return rewriteViaStrReplaceReEval(n);
    case R::STR_REPLACE_RE_ALL_EVAL: return rewriteViaStrReplaceReAllEval(n);
    case R::RE_LOOP_ELIM: return rewriteViaReLoopElim(n);
    case R::RE_EQ_ELIM: return rewriteViaReEqElim(n);
    case R::MACRO_RE_INTER_UNION_INCLUSION:
      return rewriteViaMacroReInterUnionInclusion(n);
    case R::RE_INTER_INCLUSION:
    case R::RE_UNION_INCLUSION: return rewriteViaReInterUnionInclusion(id, n);
    case R::STR_IN_RE_EVAL: return rewriteViaStrInReEval(n);
    case R::STR_IN_RE_CONSUME: return rewriteViaStrInReConsume(n);
    case R::STR_IN_RE_CONCAT_STAR_CHAR:
      return rewriteViaStrInReConcatStarChar(n);
    case R::STR_IN_RE_SIGMA: return rewriteViaStrInReSigma(n);
    case R::STR_IN_RE_SIGMA_STAR: return rewriteViaStrInReSigmaStar(n);
    case R::MACRO_SUBSTR_STRIP_SYM_LENGTH:
    {
      // Over entailment objects of its own, without a rewriter.
      ArithEntail ae(nodeManager(), nullptr, false);
      StringsEntail se(nullptr, ae);
      Rewrite rule;
      return rewriteViaMacroSubstrStripSymLength(n, rule, se);
    }
    default: return Node::null();
  }
}

Node SequencesRewriter::rewriteViaReLoopElim(const Node& n)
{
  if (n.getKind() != kind::REGEXP_LOOP)
  {
    return Node::null();
  }
  uint64_t lo = utils::getLoopMinOccurrences(n);
  uint64_t hi = utils::getLoopMaxOccurrences(n);
  if (hi < lo)
  {
    return Node::null();
  }
  // Checked in parts so that nothing overflows: the alternatives alone, then
  // the copies they hold.
  uint64_t alternatives = hi - lo + 1;
  if (alternatives > s_maxLoopUnfoldCopies
      || alternatives * (hi + lo) / 2 > s_maxLoopUnfoldCopies)
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  Node r = n[0];
  TypeNode rtype = nm->regExpType();
  Node base;
  if (lo == 0)
  {
    base = NodeManager::mkNode(kind::STRING_TO_REGEXP, nm->mkConst(String()));
  }
  else
  {
    base = utils::mkConcat(std::vector<Node>(lo, r), rtype);
  }
  if (lo == hi)
  {
    return base;
  }
  std::vector<Node> disj{base};
  for (uint64_t k = lo + 1; k <= hi; ++k)
  {
    disj.push_back(utils::mkConcat(std::vector<Node>(k, r), rtype));
  }
  return nm->mkNode(kind::REGEXP_UNION, disj);
}

Node SequencesRewriter::rewriteViaReEqElim(const Node& n)
{
  if (n.getKind() != kind::EQUAL || !n[0].getType().isRegExp())
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  Node x = SkolemCache::mkRegExpEqVar(nm, n);
  Node body = NodeManager::mkNode(kind::STRING_IN_REGEXP, x, n[0])
                  .eqNode(NodeManager::mkNode(kind::STRING_IN_REGEXP, x, n[1]));
  return NodeManager::mkNode(
      kind::FORALL, NodeManager::mkNode(kind::BOUND_VAR_LIST, x), body);
}

Node SequencesRewriter::rewriteViaMacroReInterUnionInclusion(const Node& n)
{
  Kind k = n.getKind();
  if (k != kind::REGEXP_UNION && k != kind::REGEXP_INTER)
  {
    return Node::null();
  }
  std::vector<Node> plain, complemented;
  for (const Node& c : n)
  {
    if (c.getKind() == kind::REGEXP_COMPLEMENT)
    {
      complemented.push_back(c[0]);
    }
    else
    {
      plain.push_back(c);
    }
  }
  if (plain.empty() || complemented.empty())
  {
    return Node::null();
  }
  std::map<std::pair<Node, Node>, bool> cache;
  for (const Node& q : complemented)
  {
    for (const Node& r : plain)
    {
      bool incl = k == kind::REGEXP_INTER
                      ? RegExpEntail::regExpIncludes(q, r, cache)
                      : RegExpEntail::regExpIncludes(r, q, cache);
      if (!incl)
      {
        continue;
      }
      NodeManager* nm = nodeManager();
      Node res = k == kind::REGEXP_INTER ? mkNone(nm) : d_sigmaStar;
      std::vector<Node> children{res};
      bool droppedR = false;
      bool droppedQ = false;
      for (const Node& c : n)
      {
        if (!droppedR && c == r)
        {
          droppedR = true;
        }
        else if (!droppedQ && c.getKind() == kind::REGEXP_COMPLEMENT
                 && c[0] == q)
        {
          droppedQ = true;
        }
        else
        {
          children.push_back(c);
        }
      }
      return children.size() == 1 ? res : nm->mkNode(k, children);
    }
  }
  return Node::null();
}

Node SequencesRewriter::rewriteViaReInterUnionInclusion(ProofRewriteRule id,
                                                        const Node& n)
{
  if (n.getNumChildren() != 2 || n[1].getKind() != kind::REGEXP_COMPLEMENT)
  {
    return Node::null();
  }
  const Node& r = n[0];
  const Node& q = n[1][0];
  if (id == ProofRewriteRule::RE_INTER_INCLUSION)
  {
    if (n.getKind() == kind::REGEXP_INTER && RegExpEntail::regExpIncludes(q, r))
    {
      return mkNone(nodeManager());
    }
  }
  else if (n.getKind() == kind::REGEXP_UNION
           && RegExpEntail::regExpIncludes(r, q))
  {
    return d_sigmaStar;
  }
  return Node::null();
}

Node SequencesRewriter::rewriteViaMacroReInterUnionConstElim(const Node& n,
                                                             Node& retElim)
{
  Kind k = n.getKind();
  if (k != kind::REGEXP_UNION && k != kind::REGEXP_INTER)
  {
    return Node::null();
  }
  std::vector<Node> words, consts;
  for (const Node& c : n)
  {
    if (!RegExpEntail::isConstRegExp(c))
    {
      continue;
    }
    (c.getKind() == kind::STRING_TO_REGEXP ? words : consts).push_back(c);
  }
  if (words.empty() || consts.empty())
  {
    return Node::null();
  }
  std::unordered_set<Node> removed;
  for (const Node& q : words)
  {
    const String& w = q[0].getConst<String>();
    for (const Node& r : consts)
    {
      if (removed.find(r) != removed.end())
      {
        continue;
      }
      bool accepted =
          RegExpEntail::testConstStringInRegExp(w, r, d_resourceManager);
      if (k == kind::REGEXP_UNION)
      {
        if (accepted)
        {
          removed.insert(q);
          break;
        }
      }
      else if (accepted)
      {
        removed.insert(r);
      }
      else
      {
        retElim = q;
        return mkNone(nodeManager());
      }
    }
  }
  if (removed.empty())
  {
    return Node::null();
  }
  std::vector<Node> kept;
  for (const Node& c : n)
  {
    if (removed.find(c) == removed.end())
    {
      kept.push_back(c);
    }
  }
  return kept.size() == 1 ? kept[0] : nodeManager()->mkNode(k, kept);
}

Node SequencesRewriter::rewriteViaStrIndexofReEval(const Node& n)
{
  if (n.getKind() != kind::STRING_INDEXOF_RE || !n[0].isConst()
      || !n[2].isConst() || !RegExpEntail::isConstRegExp(n[1]))
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  const Rational& start = n[2].getConst<Rational>();
  const String& s = n[0].getConst<String>();
  Node negOne = nm->mkConstInt(Rational(-1));
  if (start.sgn() < 0 || Rational(static_cast<uint64_t>(s.size())) < start)
  {
    return negOne;
  }
  size_t v = start.getNumerator().toUnsignedInt();
  std::pair<size_t, size_t> m = firstMatch(nm->mkConst(s.substr(v)), n[1]);
  if (m.first == Word::npos)
  {
    return negOne;
  }
  return nm->mkConstInt(Rational(static_cast<uint64_t>(v + m.first)));
}

Node SequencesRewriter::rewriteViaStrReplaceReEval(const Node& n)
{
  if (n.getKind() != kind::STRING_REPLACE_RE || !n[0].isConst()
      || !RegExpEntail::isConstRegExp(n[1]))
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  std::pair<size_t, size_t> m = firstMatch(n[0], n[1]);
  if (m.first == Word::npos)
  {
    return n[0];
  }
  const String& s = n[0].getConst<String>();
  return nm->mkNode(kind::STRING_CONCAT,
                    {nm->mkConst(s.substr(0, m.first)),
                     n[2],
                     nm->mkConst(s.substr(m.second))});
}

Node SequencesRewriter::rewriteViaStrReplaceReAllEval(const Node& n)
{
  if (n.getKind() != kind::STRING_REPLACE_RE_ALL || !n[0].isConst()
      || !RegExpEntail::isConstRegExp(n[1]))
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  TypeNode tn = n[0].getType();
  Node emp = Word::mkEmptyWord(tn);
  // Only non-empty matches are replaced, so each step makes progress.
  Node nonEmpty = NodeManager::mkNode(
      kind::REGEXP_INTER,
      n[1],
      NodeManager::mkNode(kind::REGEXP_COMPLEMENT,
                          NodeManager::mkNode(kind::STRING_TO_REGEXP, emp)));
  String rem = n[0].getConst<String>();
  std::vector<Node> pieces;
  while (!rem.empty())
  {
    std::pair<size_t, size_t> m = firstMatch(nm->mkConst(rem), nonEmpty);
    if (m.first == Word::npos)
    {
      break;
    }
    pieces.push_back(nm->mkConst(rem.substr(0, m.first)));
    pieces.push_back(n[2]);
    rem = rem.substr(m.second);
  }
  if (!rem.empty())
  {
    pieces.push_back(nm->mkConst(rem));
  }
  return utils::mkConcat(pieces, tn);
}

}  // namespace tovra::internal::theory::strings
