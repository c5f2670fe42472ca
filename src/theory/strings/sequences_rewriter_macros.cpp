// The macro proof rules of string equalities and containments: unifying
// equalities by entailed lengths, splitting a containment over a constant
// that cannot overlap, stripping constant ends, the substring strip, and
// the elementary overlap rules they expand to.
#include "expr/node_manager.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

namespace {

/** The concatenation of the components [from, to) of v at type tn. */
Node concatRange(const std::vector<Node>& v,
                 size_t from,
                 size_t to,
                 const TypeNode& tn)
{
  return utils::mkConcat(std::vector<Node>(v.begin() + from, v.begin() + to),
                         tn);
}

bool isZero(const Node& n)
{
  return n.isConst() && n.getConst<Rational>().isZero();
}

}  // namespace

Node SequencesRewriter::rewriteViaStrEqLenUnifyPrefix(const Node& n)
{
  const Node& s = n[0];
  const Node& t = n[1];
  if (t.getKind() == kind::STRING_CONCAT)
  {
    Node c = d_stringsEntail.inferEqsFromContains(s, t);
    if (!c.isNull() && c.getKind() == kind::AND)
    {
      return c;
    }
  }
  if (s.getKind() == kind::STRING_CONCAT)
  {
    Node c = d_stringsEntail.inferEqsFromContains(t, s);
    if (!c.isNull() && c.getKind() == kind::AND)
    {
      // Material of s goes on the left of the first equality.
      std::vector<Node> conj(c.begin(), c.end());
      conj[0] = conj[0][1].eqNode(conj[0][0]);
      return nodeManager()->mkNode(kind::AND, conj);
    }
  }
  return Node::null();
}

Node SequencesRewriter::rewriteViaStrEqLenUnify(const Node& n, Rewrite& rule)
{
  const Node& s = n[0];
  const Node& t = n[1];
  if (s.getKind() != kind::STRING_CONCAT || t.getKind() != kind::STRING_CONCAT)
  {
    return Node::null();
  }
  std::vector<Node> p, q;
  utils::getConcat(s, p);
  utils::getConcat(t, q);
  TypeNode tn = s.getType();
  auto len = [](const Node& x) {
    return NodeManager::mkNode(kind::STRING_LENGTH, x);
  };
  size_t jstart = 0;
  for (size_t i = 0; i <= p.size(); ++i)
  {
    Node p1 = concatRange(p, 0, i, tn);
    for (size_t j = jstart; j <= q.size(); ++j)
    {
      if ((i == 0 && j == 0) || (i == p.size() && j == q.size()))
      {
        continue;
      }
      Node p2 = concatRange(q, 0, j, tn);
      Node l1 = len(p1);
      Node l2 = len(p2);
      if (d_arithEntail.checkEq(l1, l2))
      {
        rule = Rewrite::SPLIT_EQ;
        return NodeManager::mkNode(
            kind::AND,
            p1.eqNode(p2),
            concatRange(p, i, p.size(), tn)
                .eqNode(concatRange(q, j, q.size(), tn)));
      }
      if (d_arithEntail.check(l2, l1, true))
      {
        std::vector<Node> r(q.begin(), q.begin() + j);
        std::vector<Node> d;
        Node curr = l1;
        if (d_stringsEntail.stripSymbolicLength(r, d, 1, curr, true)
            && isZero(curr))
        {
          r.insert(r.end(), q.begin() + j, q.end());
          rule = Rewrite::SPLIT_EQ_STRIP_R;
          return NodeManager::mkNode(
              kind::AND,
              p1.eqNode(utils::mkConcat(d, tn)),
              concatRange(p, i, p.size(), tn).eqNode(utils::mkConcat(r, tn)));
        }
        // A longer right prefix does not fit this left prefix either.
        break;
      }
      if (d_arithEntail.check(l1, l2, true))
      {
        std::vector<Node> r(p.begin(), p.begin() + i);
        std::vector<Node> d;
        Node curr = l2;
        if (d_stringsEntail.stripSymbolicLength(r, d, 1, curr, true)
            && isZero(curr))
        {
          r.insert(r.end(), p.begin() + i, p.end());
          rule = Rewrite::SPLIT_EQ_STRIP_L;
          return NodeManager::mkNode(
              kind::AND,
              utils::mkConcat(d, tn).eqNode(p2),
              utils::mkConcat(r, tn).eqNode(concatRange(q, j, q.size(), tn)));
        }
        // This right prefix is shorter than every longer left prefix too.
        jstart = j + 1;
      }
    }
  }
  return Node::null();
}

Node SequencesRewriter::rewriteViaMacroStrSplitCtn(const Node& n)
{
  if (n.getKind() != kind::STRING_CONTAINS)
  {
    return Node::null();
  }
  const Node& x = n[0];
  const Node& s = n[1];
  if (x.getKind() != kind::STRING_CONCAT || !s.isConst() || Word::isEmpty(s))
  {
    return Node::null();
  }
  size_t k = x.getNumChildren();
  for (size_t i = 1; i + 1 < k; ++i)
  {
    const Node& c = x[i];
    if (c.isConst() && !Word::hasOverlap(c, s, false)
        && !Word::hasOverlap(s, c, false))
    {
      std::vector<Node> comps(x.begin(), x.end());
      TypeNode tn = x.getType();
      return NodeManager::mkNode(
          kind::OR,
          NodeManager::mkNode(
              kind::STRING_CONTAINS, concatRange(comps, 0, i, tn), s),
          NodeManager::mkNode(
              kind::STRING_CONTAINS, concatRange(comps, i + 1, k, tn), s));
    }
  }
  return Node::null();
}

Node SequencesRewriter::rewriteViaMacroStrStripEndpoints(
    const Node& n,
    std::vector<Node>& nb,
    std::vector<Node>& nc,
    std::vector<Node>& ne)
{
  Kind k = n.getKind();
  std::vector<int> dirs;
  if (k == kind::STRING_CONTAINS || k == kind::STRING_REPLACE)
  {
    dirs = n[1].isConst() ? std::vector<int>{-1, 1} : std::vector<int>{0};
  }
  else if (k == kind::STRING_INDEXOF && isZero(n[2]))
  {
    dirs = {-1};
  }
  else
  {
    return Node::null();
  }
  std::vector<Node> cn;
  utils::getConcat(n[1], cn);
  bool stripped = false;
  for (int d : dirs)
  {
    nb.clear();
    nc.clear();
    ne.clear();
    utils::getConcat(n[0], nc);
    if (StringsEntail::stripConstantEndpoints(nc, cn, nb, ne, d))
    {
      stripped = true;
      break;
    }
  }
  if (!stripped)
  {
    return Node::null();
  }
  TypeNode tn = n[0].getType();
  Node m = utils::mkConcat(nc, tn);
  if (k == kind::STRING_CONTAINS)
  {
    return NodeManager::mkNode(kind::STRING_CONTAINS, m, n[1]);
  }
  if (k == kind::STRING_INDEXOF)
  {
    return NodeManager::mkNode(kind::STRING_INDEXOF, m, n[1], n[2]);
  }
  std::vector<Node> parts = nb;
  parts.push_back(NodeManager::mkNode(kind::STRING_REPLACE, m, n[1], n[2]));
  parts.insert(parts.end(), ne.begin(), ne.end());
  return utils::mkConcat(parts, tn);
}

Node SequencesRewriter::rewriteViaMacroSubstrStripSymLength(const Node& n,
                                                            Rewrite& rule,
                                                            StringsEntail& se)
{
  if (n.getKind() != kind::STRING_SUBSTR)
  {
    return Node::null();
  }
  std::vector<Node> ch1, ch2;
  return se.rewriteViaMacroSubstrStripSymLength(n, rule, ch1, ch2);
}

Node SequencesRewriter::rewriteViaOverlap(ProofRewriteRule id, const Node& n)
{
  using R = ProofRewriteRule;
  if (n.getNumChildren() <= 1)
  {
    return Node::null();
  }
  // The shape of each rule, then the pairs of its parts that must not
  // overlap (first, second, reversed).
  struct Check
  {
    Node a;
    Node b;
    bool rev;
  };
  std::vector<Check> checks;
  Node ret;
  Kind k = n.getKind();
  switch (id)
  {
    case R::STR_OVERLAP_SPLIT_CTN:
      if (k != kind::STRING_CONTAINS || n[0].getNumChildren() != 3)
      {
        return Node::null();
      }
      checks = {{n[0][1], n[1], false}, {n[1], n[0][1], false}};
      ret = NodeManager::mkNode(
          kind::OR,
          NodeManager::mkNode(kind::STRING_CONTAINS, n[0][0], n[1]),
          NodeManager::mkNode(kind::STRING_CONTAINS, n[0][2], n[1]));
      break;
    case R::STR_OVERLAP_ENDPOINTS_CTN:
      if (k != kind::STRING_CONTAINS || n[0].getNumChildren() != 3
          || n[1].getNumChildren() != 3)
      {
        return Node::null();
      }
      checks = {{n[0][0], n[1][0], false}, {n[0][2], n[1][2], true}};
      ret = NodeManager::mkNode(kind::STRING_CONTAINS, n[0][1], n[1]);
      break;
    case R::STR_OVERLAP_ENDPOINTS_INDEXOF:
      if (k != kind::STRING_INDEXOF || n[0].getNumChildren() != 2
          || n[1].getNumChildren() != 2 || !isZero(n[2]))
      {
        return Node::null();
      }
      checks = {{n[0][1], n[1][1], true}};
      ret = NodeManager::mkNode(kind::STRING_INDEXOF, n[0][0], n[1], n[2]);
      break;
    case R::STR_OVERLAP_ENDPOINTS_REPLACE:
      if (k != kind::STRING_REPLACE || n[0].getNumChildren() != 3
          || n[1].getNumChildren() != 3)
      {
        return Node::null();
      }
      checks = {{n[0][0], n[1][0], false}, {n[0][2], n[1][2], true}};
      ret = nodeManager()->mkNode(
          kind::STRING_CONCAT,
          {n[0][0],
           NodeManager::mkNode(kind::STRING_REPLACE, n[0][1], n[1], n[2]),
           n[0][2]});
      break;
    default: return Node::null();
  }
  for (const Check& c : checks)
  {
    if (!c.a.isConst() || !c.b.isConst() || Word::hasOverlap(c.a, c.b, c.rev))
    {
      return Node::null();
    }
  }
  return ret;
}

}  // namespace tovra::internal::theory::strings
