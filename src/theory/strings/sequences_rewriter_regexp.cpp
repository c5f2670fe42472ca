// The rewrites of regular expressions: concatenation, star, the universal
// language, union and intersection, the derived operators (loop, repeat,
// option, plus, difference, range), and the first match of a constant
// regular expression in a constant string.
#include <algorithm>
#include <limits>

#include "expr/node_manager.h"
#include "expr/regexp_loop.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/fatal_stream.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

/** (str.to_re e) for a constant empty e. */
bool isEmptyWordRegExp(const Node& r)
{
  return r.getKind() == kind::STRING_TO_REGEXP && r[0].isConst()
         && Word::isEmpty(r[0]);
}

bool isSigmaStar(const Node& r)
{
  return r.getKind() == kind::REGEXP_STAR
         && r[0].getKind() == kind::REGEXP_ALLCHAR;
}

/** A constant regular expression that accepts the empty string. */
bool isNullableConst(const Node& r)
{
  return RegExpEntail::isConstRegExp(r)
         && RegExpEntail::testConstStringInRegExp(String(), r);
}

Node mkNullary(NodeManager* nm, Kind k)
{
  return NodeBuilder(nm, k).constructNode();
}

}  // namespace

Node SequencesRewriter::rewriteAllRegExp(TNode node)
{
  return returnRewrite(node, d_sigmaStar, Rewrite::RE_ALL_ELIM);
}

Node SequencesRewriter::rewriteConcatRegExp(TNode node)
{
  NodeManager* nm = nodeManager();
  TypeNode rtype = node.getType();
  if (!rtype.isRegExp())
  {
    Unimplemented() << "concatenation of regular expressions of type " << rtype;
  }
  TypeNode stype = nm->stringType();
  // Stage 1: flattening, dropping empty words, re.none absorbing.
  std::vector<Node> flat;
  bool changed = false;
  Node emptyRe;
  for (const Node& c : node)
  {
    if (isEmptyWordRegExp(c))
    {
      emptyRe = c;
      changed = true;
    }
    else if (c.getKind() == kind::REGEXP_CONCAT)
    {
      flat.insert(flat.end(), c.begin(), c.end());
      changed = true;
    }
    else if (c.getKind() == kind::REGEXP_NONE)
    {
      return returnRewrite(
          node, mkNullary(nm, kind::REGEXP_NONE), Rewrite::RE_CONCAT_EMPTY);
    }
    else
    {
      flat.push_back(c);
    }
  }
  if (changed)
  {
    Node ret = flat.empty()       ? emptyRe
               : flat.size() == 1 ? flat[0]
                                  : nm->mkNode(kind::REGEXP_CONCAT, flat);
    return returnRewrite(node, ret, Rewrite::RE_CONCAT_FLATTEN);
  }
  // Stage 2: adjacent strings merged, repeated stars dropped, nullable
  // constants around (re.* re.allchar) absorbed.
  std::vector<Node> cs;
  std::vector<Node> pending;
  bool afterSigmaStar = false;
  for (size_t i = 0, n = node.getNumChildren(); i <= n; ++i)
  {
    Node e = i < n ? Node(node[i]) : Node::null();
    if (!e.isNull() && e.getKind() == kind::STRING_TO_REGEXP)
    {
      pending.push_back(e[0]);
      e = Node::null();
      afterSigmaStar = false;
    }
    else if (!pending.empty())
    {
      cs.push_back(NodeManager::mkNode(kind::STRING_TO_REGEXP,
                                       utils::mkConcat(pending, stype)));
      pending.clear();
    }
    else if (!e.isNull() && afterSigmaStar && isNullableConst(e))
    {
      e = Node::null();
    }
    if (e.isNull())
    {
      continue;
    }
    if (e.getKind() == kind::REGEXP_STAR)
    {
      if (!cs.empty() && cs.back() == e)
      {
        afterSigmaStar = false;
        continue;
      }
      if (e[0].getKind() == kind::REGEXP_ALLCHAR)
      {
        afterSigmaStar = true;
        while (!cs.empty() && isNullableConst(cs.back()))
        {
          cs.pop_back();
        }
        cs.push_back(e);
        continue;
      }
    }
    afterSigmaStar = false;
    cs.push_back(e);
  }
  Node ret = utils::mkConcat(cs, rtype);
  if (ret != node)
  {
    return returnRewrite(node, ret, Rewrite::RE_CONCAT);
  }
  // Stage 3: a star moves behind copies of its body.
  bool moved = false;
  for (size_t i = 1; i < cs.size(); ++i)
  {
    if (cs[i - 1].getKind() == kind::REGEXP_STAR && cs[i - 1][0] == cs[i])
    {
      std::swap(cs[i - 1], cs[i]);
      moved = true;
    }
  }
  if (moved)
  {
    return returnRewrite(
        node, utils::mkConcat(cs, rtype), Rewrite::RE_CONCAT_OPT);
  }
  return node;
}

Node SequencesRewriter::rewriteStarRegExp(TNode node)
{
  NodeManager* nm = nodeManager();
  Node r = node[0];
  if (r.getKind() == kind::REGEXP_STAR)
  {
    return returnRewrite(node, r, Rewrite::RE_STAR_NESTED_STAR);
  }
  if (isEmptyWordRegExp(r))
  {
    return returnRewrite(node, r, Rewrite::RE_STAR_EMPTY_STRING);
  }
  if (r.getKind() == kind::REGEXP_NONE)
  {
    return returnRewrite(node,
                         NodeManager::mkNode(kind::STRING_TO_REGEXP,
                                             nm->mkConst(String())),
                         Rewrite::RE_STAR_EMPTY);
  }
  if (r.getKind() != kind::REGEXP_UNION)
  {
    return node;
  }
  for (const Node& c : r)
  {
    if (c.getKind() == kind::REGEXP_ALLCHAR)
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::REGEXP_STAR, c),
                           Rewrite::RE_STAR_UNION_CHAR);
    }
  }
  if (!RegExpEntail::hasEpsilonNode(r))
  {
    return node;
  }
  std::vector<Node> rest;
  for (const Node& c : r)
  {
    if (!isEmptyWordRegExp(c))
    {
      rest.push_back(c);
    }
  }
  if (rest.size() == r.getNumChildren())
  {
    return node;
  }
  Node body = rest.size() == 1 ? rest[0] : nm->mkNode(kind::REGEXP_UNION, rest);
  return returnRewrite(
      node, NodeManager::mkNode(kind::REGEXP_STAR, body), Rewrite::RE_STAR_UNION);
}

Node SequencesRewriter::rewriteAndOrRegExp(TNode node)
{
  NodeManager* nm = nodeManager();
  Kind k = node.getKind();
  bool isUnion = k == kind::REGEXP_UNION;
  std::vector<Node> kept;
  bool seenWord = false;
  bool changed = false;
  auto keep = [&kept](const Node& c) {
    if (std::find(kept.begin(), kept.end(), c) == kept.end())
    {
      kept.push_back(c);
      return true;
    }
    return false;
  };
  for (const Node& c : node)
  {
    if (c.getKind() == k)
    {
      for (const Node& d : c)
      {
        keep(d);
      }
      changed = true;
    }
    else if (isSigmaStar(c))
    {
      changed = true;
      if (isUnion)
      {
        return returnRewrite(node, c, Rewrite::RE_OR_ALL);
      }
    }
    else if (c.getKind() == kind::REGEXP_NONE)
    {
      changed = true;
      if (!isUnion)
      {
        return returnRewrite(node, c, Rewrite::RE_AND_EMPTY);
      }
    }
    else if (std::find(kept.begin(), kept.end(), c) != kept.end())
    {
      changed = true;
    }
    else
    {
      if (c.getKind() == kind::STRING_TO_REGEXP && c[0].isConst())
      {
        if (!isUnion && seenWord)
        {
          // Two different words have nothing in common.
          return returnRewrite(node,
                               mkNullary(nm, kind::REGEXP_NONE),
                               Rewrite::RE_INTER_CONST_CONST_CONFLICT);
        }
        seenWord = true;
      }
      kept.push_back(c);
    }
  }
  if (changed)
  {
    Node ret;
    if (kept.empty())
    {
      ret = isUnion ? mkNullary(nm, kind::REGEXP_NONE) : d_sigmaStar;
    }
    else
    {
      ret = kept.size() == 1 ? kept[0] : nm->mkNode(k, kept);
    }
    if (ret != node)
    {
      return returnRewrite(node, ret, Rewrite::RE_ANDOR_FLATTEN);
    }
  }
  Node scratch;
  Node ret = rewriteViaMacroReInterUnionConstElim(node, scratch);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::RE_ANDOR_CONST_REMOVE);
  }
  ret = rewriteViaMacroReInterUnionInclusion(node);
  if (!ret.isNull())
  {
    return returnRewrite(node, ret, Rewrite::RE_ANDOR_INC_CONFLICT);
  }
  return node;
}

Node SequencesRewriter::rewriteLoopRegExp(TNode node)
{
  NodeManager* nm = nodeManager();
  uint32_t lo = utils::getLoopMinOccurrences(node);
  uint32_t hi = utils::getLoopMaxOccurrences(node);
  if (hi < lo)
  {
    return returnRewrite(
        node, mkNullary(nm, kind::REGEXP_NONE), Rewrite::RE_LOOP_NONE);
  }
  if (hi == 0)
  {
    return returnRewrite(
        node,
        NodeManager::mkNode(kind::STRING_TO_REGEXP, nm->mkConst(String())),
        Rewrite::RE_LOOP_ZERO);
  }
  if (node[0].getKind() == kind::REGEXP_STAR)
  {
    return returnRewrite(node, node[0], Rewrite::RE_LOOP_STAR);
  }
  Node ret = rewriteViaReLoopElim(node);
  if (ret.isNull())
  {
    // Too large to unfold: the loop stays.
    return node;
  }
  return returnRewrite(node, ret, Rewrite::RE_LOOP);
}

Node SequencesRewriter::rewriteRepeatRegExp(TNode node)
{
  uint32_t n = utils::getRepeatAmount(node);
  Node op = nodeManager()->mkConst(RegExpLoop(n, n));
  return returnRewrite(
      node, nodeManager()->mkNode(op, {node[0]}), Rewrite::RE_REPEAT_ELIM);
}

Node SequencesRewriter::rewriteOptionRegExp(TNode node)
{
  Node emp = NodeManager::mkNode(kind::STRING_TO_REGEXP,
                                 nodeManager()->mkConst(String()));
  return returnRewrite(node,
                       NodeManager::mkNode(kind::REGEXP_UNION, emp, node[0]),
                       Rewrite::RE_OPT_ELIM);
}

Node SequencesRewriter::rewritePlusRegExp(TNode node)
{
  Node ret = NodeManager::mkNode(
      kind::REGEXP_CONCAT,
      node[0],
      NodeManager::mkNode(kind::REGEXP_STAR, node[0]));
  return returnRewrite(node, ret, Rewrite::RE_PLUS_ELIM);
}

Node SequencesRewriter::rewriteDifferenceRegExp(TNode node)
{
  Node ret = NodeManager::mkNode(
      kind::REGEXP_INTER,
      node[0],
      NodeManager::mkNode(kind::REGEXP_COMPLEMENT, node[1]));
  return returnRewrite(node, ret, Rewrite::RE_DIFF_ELIM);
}

Node SequencesRewriter::rewriteRangeRegExp(TNode node)
{
  NodeManager* nm = nodeManager();
  const Node& a = node[0];
  const Node& b = node[1];
  auto oneChar = [](const Node& c) { return Word::getLength(c) == 1; };
  if ((a.isConst() && !oneChar(a)) || (b.isConst() && !oneChar(b)))
  {
    return returnRewrite(node,
                         mkNullary(nm, kind::REGEXP_NONE),
                         Rewrite::RE_RANGE_NON_SINGLETON);
  }
  if (a.isConst() && b.isConst())
  {
    if (a == b)
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_TO_REGEXP, a),
                           Rewrite::RE_RANGE_SINGLE);
    }
    if (a.getConst<String>().front() > b.getConst<String>().front())
    {
      return returnRewrite(
          node, mkNullary(nm, kind::REGEXP_NONE), Rewrite::RE_RANGE_EMPTY);
    }
  }
  return node;
}

std::pair<size_t, size_t> SequencesRewriter::firstMatch(Node n, Node r)
{
  const size_t none = std::numeric_limits<size_t>::max();
  const String& s = n.getConst<String>();
  Node q = NodeManager::mkNode(kind::REGEXP_CONCAT, r, d_sigmaStar);
  if (s.empty())
  {
    return RegExpEntail::testConstStringInRegExp(s, r, d_resourceManager)
               ? std::make_pair<size_t, size_t>(0, 0)
               : std::make_pair(none, none);
  }
  for (size_t i = 0, len = s.size(); i < len; ++i)
  {
    if (!RegExpEntail::testConstStringInRegExp(
            s.substr(i), q, d_resourceManager))
    {
      continue;
    }
    for (size_t j = 0; j <= len - i; ++j)
    {
      if (RegExpEntail::testConstStringInRegExp(
              s.substr(i, j), r, d_resourceManager))
      {
        return {i, i + j};
      }
    }
  }
  return {none, none};
}

}  // namespace tovra::internal::theory::strings
