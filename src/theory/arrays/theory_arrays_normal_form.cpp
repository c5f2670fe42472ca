// The canonical form of constant arrays, the step that moves a read or a
// write past writes at distinct indices, and the expansion of equal-range
// predicates: the operations of the arrays rewriter that other components
// call on their own.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "theory/arrays/skolem_cache.h"
#include "theory/arrays/theory_arrays_rewriter.h"
#include "theory/rewriter.h"
#include "theory/type_enumerator.h"
#include "util/cardinality_class.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arrays {

namespace {

/** Writes back, around core, the writes collected from the outside in. */
Node rebuildWrites(Node core,
                   const std::vector<TNode>& indices,
                   const std::vector<TNode>& values)
{
  for (size_t k = indices.size(); k > 0; --k)
  {
    core = NodeManager::mkNode(kind::STORE, core, indices[k - 1], values[k - 1]);
  }
  return core;
}

bool isFiniteClass(const TypeNode& t)
{
  CardinalityClass cc = t.getCardinalityClass();
  return cc == CardinalityClass::ONE || cc == CardinalityClass::FINITE;
}

/**
 * Whether the default d stays the default of an array of c indices whose
 * writes number depth and whose most frequent written value m is written
 * cm times.
 */
bool defaultStays(const Cardinality& c,
                  uint64_t depth,
                  uint64_t cm,
                  TNode d,
                  TNode m)
{
  switch (c.compare(Cardinality(Integer(depth) + Integer(cm))))
  {
    case Cardinality::GREATER: return true;
    case Cardinality::EQUAL: return d < m;
    default: return false;
  }
}

/**
 * The array that maps every index of result's type not written by result
 * to oldDefault, and the written ones as result does, over the default
 * newDefault. The writes of result are given from the outside in.
 */
Node changeDefault(NodeManager* nm,
                   const TypeNode& arrayType,
                   const Cardinality& c,
                   TNode oldDefault,
                   TNode newDefault,
                   std::vector<TNode> indices,
                   std::vector<TNode> values)
{
  std::set<TNode> written(indices.begin(), indices.end());
  std::vector<Node> unwritten;
  bool sorted = true;
  Integer total = c.getFiniteCardinality();
  Integer enumerated(0);
  for (TypeEnumerator te(arrayType.getArrayIndexType());
       !te.isFinished() && enumerated < total;
       ++te)
  {
    enumerated += 1;
    Node val = *te;
    if (written.count(val) != 0)
    {
      continue;
    }
    if (!unwritten.empty() && !(unwritten.back() < val))
    {
      sorted = false;
    }
    unwritten.push_back(val);
  }
  if (!sorted)
  {
    std::sort(unwritten.begin(), unwritten.end());
  }
  Node result = nm->mkConst(ArrayStoreAll(arrayType, newDefault));
  size_t p = 0;
  while (p < unwritten.size() || !indices.empty())
  {
    if (p < unwritten.size()
        && (indices.empty() || unwritten[p] < indices.back()))
    {
      result =
          NodeManager::mkNode(kind::STORE, result, unwritten[p], oldDefault);
      ++p;
      continue;
    }
    if (values.back() != newDefault)
    {
      result = NodeManager::mkNode(
          kind::STORE, result, indices.back(), values.back());
    }
    indices.pop_back();
    values.pop_back();
  }
  return result;
}

}  // namespace

Node TheoryArraysRewriter::normalizeConstant(NodeManager* nm, TNode n)
{
  if (n.isConst())
  {
    return n;
  }
  TypeNode indexType = n[1].getType();
  Cardinality c = isFiniteClass(indexType) ? indexType.getCardinality()
                                           : Cardinality::INTEGERS;
  return normalizeConstant(nm, n, c);
}

Node TheoryArraysRewriter::normalizeConstant(NodeManager* nm,
                                             TNode n,
                                             Cardinality c)
{
  TNode a = n[0];
  TNode i = n[1];
  TNode v = n[2];
  // The writes above the place of the new one, from the outside in.
  std::vector<TNode> indices;
  std::vector<TNode> values;
  TNode replaced;
  uint32_t count = 1;
  uint32_t depth = 1;
  TNode b = a;
  while (b.getKind() == kind::STORE)
  {
    if (b[1] == i)
    {
      replaced = b[2];
      b = b[0];
      break;
    }
    if (!(i < b[1]))
    {
      break;
    }
    if (b[2] == v)
    {
      ++count;
    }
    indices.push_back(b[1]);
    values.push_back(b[2]);
    ++depth;
    b = b[0];
  }
  Node lower = b;
  while (b.getKind() == kind::STORE)
  {
    if (b[2] == v)
    {
      ++count;
    }
    ++depth;
    b = b[0];
  }
  TNode d = b.getConst<ArrayStoreAll>().getValue();
  if (v == d)
  {
    if (replaced.isNull())
    {
      return a;
    }
    return rebuildWrites(lower, indices, values);
  }
  Node result =
      rebuildWrites(NodeManager::mkNode(kind::STORE, lower, i, v), indices, values);
  if (c.isInfinite())
  {
    return result;
  }
  // The counts recorded on a tell the common case without a recount.
  Node m;
  uint64_t cm = 0;
  if (a.getKind() == kind::STORE && a.isConst())
  {
    m = getMostFrequentValue(a);
    cm = getMostFrequentValueCount(a);
  }
  if (count > cm || (count == cm && v < m))
  {
    m = v;
    cm = count;
  }
  if (defaultStays(c, depth, cm, d, m))
  {
    return result;
  }
  std::vector<TNode> allIndices;
  std::vector<TNode> allValues;
  std::unordered_map<TNode, uint64_t> counts;
  uint64_t max = 0;
  TNode maxValue;
  for (TNode w = result; w.getKind() == kind::STORE; w = w[0])
  {
    allIndices.push_back(w[1]);
    allValues.push_back(w[2]);
    uint64_t x = ++counts[w[2]];
    if (x > max || (x == max && w[2] < maxValue))
    {
      maxValue = w[2];
      max = x;
    }
  }
  if (defaultStays(c, depth, max, d, maxValue))
  {
    return result;
  }
  return changeDefault(
      nm, n.getType(), c, d, maxValue, allIndices, allValues);
}

Node TheoryArraysRewriter::computeNormalizeOp(const Node& n,
                                              TConvProofGenerator* pg) const
{
  Kind k = n.getKind();
  TNode i = n[1];
  bool constIndex = i.isConst();
  std::vector<TNode> indices;
  std::vector<TNode> values;
  std::vector<Node> children(n.begin(), n.end());
  Node cur = n;
  TNode b = n[0];
  auto addStep = [pg](const Node& from, const Node& to) {
    pg->addRewriteStep(from,
                       to,
                       nullptr,
                       false,
                       TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE,
                       false,
                       0);
  };
  while (b.getKind() == kind::STORE)
  {
    if (b[1] == i)
    {
      if (k == kind::SELECT)
      {
        if (pg != nullptr)
        {
          addStep(cur, b[2]);
        }
        return b[2];
      }
      TNode r = b[0];
      if (pg != nullptr)
      {
        addStep(cur, NodeManager::mkNode(kind::STORE, r, i, n[2]));
      }
      b = r;
      break;
    }
    if (k == kind::STORE && b[1] < i)
    {
      break;
    }
    bool distinct = constIndex ? b[1].isConst()
                               : d_rewriter->rewrite(NodeManager::mkNode(
                                     kind::EQUAL, b[1], i))
                                     == nodeManager()->mkConst(false);
    if (!distinct)
    {
      break;
    }
    indices.push_back(b[1]);
    values.push_back(b[2]);
    b = b[0];
    if (pg != nullptr)
    {
      children[0] = b;
      Node next = nodeManager()->mkNode(k, children);
      addStep(cur,
              k == kind::SELECT
                  ? next
                  : NodeManager::mkNode(kind::STORE, next, cur[0][1], cur[0][2]));
      cur = next;
    }
  }
  if (indices.empty())
  {
    return Node::null();
  }
  if (k == kind::SELECT)
  {
    return NodeManager::mkNode(kind::SELECT, b, i);
  }
  return rebuildWrites(
      NodeManager::mkNode(kind::STORE, b, i, n[2]), indices, values);
}

Node TheoryArraysRewriter::expandEqRange(NodeManager* nm, TNode n)
{
  Node x = SkolemCache::getEqRangeVar(nm, n);
  TypeNode t = x.getType();
  Kind cmp;
  if (t.isBitVector())
  {
    cmp = kind::BITVECTOR_ULE;
  }
  else if (t.isFloatingPoint())
  {
    cmp = kind::FLOATINGPOINT_LEQ;
  }
  else if (t.isRealOrInt())
  {
    cmp = kind::LEQ;
  }
  else
  {
    Unimplemented() << "Type " << t << " is not supported for predicate "
                    << n.getKind();
  }
  Node range = nm->mkNode(kind::AND,
                          {NodeManager::mkNode(cmp, n[2], x),
                           NodeManager::mkNode(cmp, x, n[3])});
  Node agree =
      NodeManager::mkNode(kind::EQUAL,
                          NodeManager::mkNode(kind::SELECT, n[0], x),
                          NodeManager::mkNode(kind::SELECT, n[1], x));
  return NodeManager::mkNode(kind::FORALL,
                             nm->mkNode(kind::BOUND_VAR_LIST, {x}),
                             NodeManager::mkNode(kind::IMPLIES, range, agree));
}

}  // namespace tovra::internal::theory::arrays
