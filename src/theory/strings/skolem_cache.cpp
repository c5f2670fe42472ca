#include "theory/strings/skolem_cache.h"

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "theory/rewriter.h"
#include "theory/strings/theory_strings_utils.h"
#include "util/fatal_stream.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

SkolemCache::SkolemCache(NodeManager* nm, Rewriter* rr)
    : d_nodeManager(nm),
      d_rewriter(rr),
      d_stringType(nm->stringType()),
      d_zero(nm->mkConstInt(Rational(0)))
{
}

Node SkolemCache::mkSkolemCached(Node a, Node b, StringSkolemId id, const char* c)
{
  return mkTypedSkolemCached(d_stringType, a, b, id, c);
}

Node SkolemCache::mkSkolemCached(Node a, StringSkolemId id, const char* c)
{
  return mkSkolemCached(a, Node::null(), id, c);
}

Node SkolemCache::mkTypedSkolemCached(
    TypeNode tn, Node a, Node b, StringSkolemId id, const char* c)
{
  if (d_rewriter != nullptr)
  {
    a = a.isNull() ? a : d_rewriter->rewrite(a);
    b = b.isNull() ? b : d_rewriter->rewrite(b);
  }
  auto [nid, na, nb] = normalizeStringSkolem(id, a, b);
  // A piece that is a constant is that constant.
  if (id != SKC_PURIFY && d_rewriter != nullptr && na.isConst())
  {
    return na;
  }
  Node& sk = d_cachedSkolems[na][nb][nid];
  if (sk.isNull())
  {
    sk = SkolemManager::mkPurifySkolem(na);
    d_madeSkolems.insert(sk);
  }
  return sk;
}

Node SkolemCache::mkTypedSkolemCached(TypeNode tn,
                                      Node a,
                                      StringSkolemId id,
                                      const char* c)
{
  return mkTypedSkolemCached(tn, a, Node::null(), id, c);
}

Node SkolemCache::mkSkolem(const char* c)
{
  Node n = NodeManager::mkDummySkolem(c, d_stringType);
  d_madeSkolems.insert(n);
  return n;
}

bool SkolemCache::isSkolem(Node n) const
{
  return d_madeSkolems.find(n) != d_madeSkolems.end();
}

Node SkolemCache::mkSkolemFun(NodeManager* nm, SkolemId id, Node a, Node b)
{
  Node k =
      nm->getSkolemManager()->mkSkolemFunction(id, getSkolemCacheVals(a, b));
  d_madeSkolems.insert(k);
  return k;
}

std::vector<Node> SkolemCache::getSkolemCacheVals(const Node& a,
                                                  const Node& b) const
{
  std::vector<Node> vals;
  for (const Node& v : {a, b})
  {
    if (!v.isNull())
    {
      vals.push_back(d_rewriter != nullptr ? d_rewriter->rewrite(v) : v);
    }
  }
  return vals;
}

Node SkolemCache::mkIndexVar(NodeManager* nm, Node t)
{
  return nm->getBoundVarManager()->mkBoundVar(
      BoundVarId::STRINGS_INDEX, t, "@var.str_index", nm->integerType());
}

Node SkolemCache::mkLengthVar(NodeManager* nm, Node t)
{
  return nm->getBoundVarManager()->mkBoundVar(
      BoundVarId::STRINGS_LENGTH, t, "@var.str_length", nm->integerType());
}

Node SkolemCache::mkRegExpEqVar(NodeManager* nm, Node t)
{
  return nm->getBoundVarManager()->mkBoundVar(
      BoundVarId::STRINGS_REG_EXP_EQ, t, "@var.re_eq", nm->stringType());
}

std::tuple<SkolemCache::StringSkolemId, Node, Node>
SkolemCache::normalizeStringSkolem(StringSkolemId id, Node a, Node b)
{
  if (id == SKC_PURIFY)
  {
    return {id, a, b};
  }
  NodeManager* nm = d_nodeManager;
  auto len = [](const Node& t) {
    return NodeManager::mkNode(kind::STRING_LENGTH, t);
  };
  auto sub = [](const Node& x, const Node& y) {
    return NodeManager::mkNode(kind::SUB, x, y);
  };
  Node one = nm->mkConstInt(Rational(1));
  Node t;
  switch (id)
  {
    case SKC_REST_AFTER_LEN:
    case SKC_REST_AFTER_LEN_2: t = utils::mkSuffix(a, len(b)); break;
    case SKC_REST_BEFORE_LEN:
    case SKC_REST_BEFORE_LEN_2:
      t = utils::mkPrefix(a, sub(len(a), len(b)));
      break;
    case SKC_REST_AFTER_CHAR:
    case SKC_AFTER_FIRST_CHAR: t = utils::mkSuffix(a, one); break;
    case SKC_REST_BEFORE_CHAR: t = utils::mkPrefix(a, sub(len(a), one)); break;
    case SKC_OVERHANG_END:
      t = NodeManager::mkNode(kind::ITE,
                              NodeManager::mkNode(kind::GEQ, len(a), len(b)),
                              utils::mkSuffix(a, len(b)),
                              utils::mkSuffix(b, len(a)));
      break;
    case SKC_OVERHANG_START:
      t = NodeManager::mkNode(kind::ITE,
                              NodeManager::mkNode(kind::GEQ, len(a), len(b)),
                              utils::mkPrefix(a, sub(len(a), len(b))),
                              utils::mkPrefix(b, sub(len(b), len(a))));
      break;
    case SKC_FIRST_CHAR: t = utils::mkPrefix(a, one); break;
    case SKC_SECOND_PREFIX: t = utils::mkPrefix(b, len(a)); break;
    case SKC_FIRST_PREFIX: t = utils::mkPrefix(a, len(b)); break;
    case SKC_BEFORE_FIRST_OCC:
      t = utils::mkPrefix(
          a, NodeManager::mkNode(kind::STRING_INDEXOF, a, b, d_zero));
      break;
    case SKC_AFTER_FIRST_OCC:
    {
      Node pre = mkSkolemCached(a, b, SKC_BEFORE_FIRST_OCC, "pre");
      t = utils::mkSuffix(
          a, NodeManager::mkNode(kind::ADD, len(pre), len(b)));
      break;
    }
    case SKC_PREFIX: t = utils::mkPrefix(a, b); break;
    case SKC_SUFFIX: t = utils::mkSuffix(a, b); break;
    case SKC_BEFORE_FIRST_MATCH:
      t = utils::mkPrefix(
          a, NodeManager::mkNode(kind::STRING_INDEXOF_RE, a, b, d_zero));
      break;
    case SKC_FIRST_MATCH:
    case SKC_AFTER_FIRST_MATCH:
    {
      Node i = NodeManager::mkNode(kind::STRING_INDEXOF_RE, a, b, d_zero);
      Node k = mkSkolemFun(nm, SkolemId::STRINGS_OCCUR_INDEX_RE, a, b);
      Node e = NodeManager::mkNode(kind::APPLY_UF, k, one);
      t = id == SKC_FIRST_MATCH
              ? NodeManager::mkNode(kind::STRING_SUBSTR, a, i, sub(e, i))
              : utils::mkSuffix(a, e);
      break;
    }
    default:
      Unhandled() << "Expected to eliminate Skolem ID " << id;
      return {id, a, b};
  }
  if (d_rewriter != nullptr)
  {
    t = d_rewriter->rewrite(t);
  }
  return {SKC_PURIFY, t, Node::null()};
}

}  // namespace tovra::internal::theory::strings
