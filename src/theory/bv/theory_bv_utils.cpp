#include "theory/bv/theory_bv_utils.h"

#include <algorithm>
#include <unordered_set>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "theory/theory.h"
#include "util/bitvector.h"
#include "util/integer.h"

namespace tovra::internal::theory::bv::utils {

uint32_t getSize(TNode t) { return t.getType().getBitVectorSize(); }

bool getBit(TNode c, uint32_t i)
{
  return c.getConst<BitVector>().isBitSet(i);
}

uint32_t getExtractHigh(TNode t)
{
  return t.getOperator().getConst<BitVectorExtract>().d_high;
}

uint32_t getExtractLow(TNode t)
{
  return t.getOperator().getConst<BitVectorExtract>().d_low;
}

uint32_t getSignExtendAmount(TNode t)
{
  return t.getOperator().getConst<BitVectorSignExtend>().d_signExtendAmount;
}

bool isZero(TNode t)
{
  return t.isConst() && t == mkZero(t.getNodeManager(), getSize(t));
}

bool isOne(TNode t)
{
  return t.isConst() && t == mkOne(t.getNodeManager(), getSize(t));
}

bool isOnes(TNode t)
{
  return t.isConst() && t == mkOnes(t.getNodeManager(), getSize(t));
}

uint32_t isPow2Const(TNode t, bool& isNeg)
{
  if (t.getKind() != kind::CONST_BITVECTOR)
  {
    return 0;
  }
  const BitVector& bv = t.getConst<BitVector>();
  uint32_t p = bv.isPow2();
  if (p != 0)
  {
    isNeg = false;
    return p;
  }
  p = (-bv).isPow2();
  if (p != 0)
  {
    isNeg = true;
  }
  return p;
}

bool isBvConstTerm(TNode t)
{
  if (t.getNumChildren() == 0)
  {
    return t.isConst();
  }
  for (const TNode& c : t)
  {
    if (!c.isConst())
    {
      return false;
    }
  }
  return true;
}

bool isBVPredicate(TNode t)
{
  TNode a = t.getKind() == kind::NOT ? t[0] : t;
  switch (a.getKind())
  {
    case kind::EQUAL:
    case kind::BITVECTOR_ULT:
    case kind::BITVECTOR_ULE:
    case kind::BITVECTOR_UGT:
    case kind::BITVECTOR_UGE:
    case kind::BITVECTOR_SLT:
    case kind::BITVECTOR_SLE:
    case kind::BITVECTOR_SGT:
    case kind::BITVECTOR_SGE:
    case kind::BITVECTOR_REDAND:
    case kind::BITVECTOR_REDOR: return true;
    default: return false;
  }
}

namespace {

/** The traversal behind isCoreTerm and isEqualityTerm. */
bool isCoreEqTerm(bool equalityOnly, TNode t, TNodeBoolMap& cache)
{
  TNode r = t.getKind() == kind::NOT ? t[0] : t;
  std::vector<TNode> stack{r};
  std::unordered_set<TNode> visited;
  while (!stack.empty())
  {
    TNode n = stack.back();
    stack.pop_back();
    if (cache.find(n) != cache.end())
    {
      continue;
    }
    if (n.getNumChildren() == 0)
    {
      cache[n] = true;
      visited.insert(n);
      continue;
    }
    Kind k = n.getKind();
    if (Theory::theoryOf(n, options::TheoryOfMode::Term, THEORY_UF)
            == THEORY_BV
        && k != kind::EQUAL
        && (equalityOnly
            || (k != kind::BITVECTOR_CONCAT && k != kind::BITVECTOR_EXTRACT)))
    {
      cache[n] = false;
      continue;
    }
    if (visited.insert(n).second)
    {
      stack.push_back(n);
      for (const TNode& c : n)
      {
        stack.push_back(c);
      }
      continue;
    }
    bool res = true;
    for (const TNode& c : n)
    {
      if (!cache[c])
      {
        res = false;
        break;
      }
    }
    cache[n] = res;
  }
  return cache[r];
}

}  // namespace

bool isCoreTerm(TNode t, TNodeBoolMap& cache)
{
  return isCoreEqTerm(false, t, cache);
}

bool isEqualityTerm(TNode t, TNodeBoolMap& cache)
{
  return isCoreEqTerm(true, t, cache);
}

bool isBitblastAtom(Node t)
{
  Node a = t.getKind() == kind::NOT ? t[0] : t;
  return a.getKind() != kind::EQUAL || a[0].getType().isBitVector();
}

Node mkTrue(NodeManager* nm) { return nm->mkConst(true); }

Node mkFalse(NodeManager* nm) { return nm->mkConst(false); }

Node mkZero(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector::mkZero(size));
}

Node mkOne(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector::mkOne(size));
}

Node mkOnes(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector::mkOnes(size));
}

Node mkConst(NodeManager* nm, uint32_t size, uint32_t value)
{
  return nm->mkConst(BitVector(size, value));
}

Node mkConst(NodeManager* nm, uint32_t size, const Integer& value)
{
  return nm->mkConst(BitVector(size, value.modByPow2(size)));
}

Node mkConst(NodeManager* nm, const BitVector& value)
{
  return nm->mkConst(value);
}

Node mkMinSigned(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector::mkMinSigned(size));
}

Node mkMaxSigned(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector::mkMaxSigned(size));
}

Node mkVar(NodeManager* nm, uint32_t size)
{
  return NodeManager::mkDummySkolem("BVSKOLEM$$", nm->mkBitVectorType(size));
}

Node mkSortedNode(Kind kind, TNode a, TNode b)
{
  return a < b ? NodeManager::mkNode(kind, a, b)
               : NodeManager::mkNode(kind, b, a);
}

Node mkSortedNode(Kind kind, std::vector<Node>& children)
{
  if (children.size() == 1)
  {
    return children[0];
  }
  std::sort(children.begin(), children.end());
  return children[0].getNodeManager()->mkNode(kind, children);
}

Node mkNaryNode(NodeManager* nm, Kind kind, const std::vector<Node>& children)
{
  if (children.size() == 1)
  {
    return children[0];
  }
  return nm->mkNode(kind, children);
}

Node mkNot(Node child) { return NodeManager::mkNode(kind::NOT, child); }

Node mkAnd(TNode a, TNode b) { return NodeManager::mkNode(kind::AND, a, b); }

Node mkOr(TNode a, TNode b) { return NodeManager::mkNode(kind::OR, a, b); }

Node mkXor(TNode a, TNode b) { return NodeManager::mkNode(kind::XOR, a, b); }

Node mkAnd(const std::vector<TNode>& conjunctions)
{
  std::vector<TNode> all(conjunctions);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  if (all.size() == 1)
  {
    return all[0];
  }
  return all[0].getNodeManager()->mkNode(kind::AND, all);
}

Node flattenAnd(std::vector<TNode>& queue)
{
  std::unordered_set<TNode> nodes;
  while (!queue.empty())
  {
    TNode cur = queue.back();
    queue.pop_back();
    if (cur.getKind() == kind::AND)
    {
      for (const TNode& c : cur)
      {
        if (nodes.find(c) == nodes.end())
        {
          queue.push_back(c);
        }
      }
    }
    else
    {
      nodes.insert(cur);
    }
  }
  return mkAnd(std::vector<TNode>(nodes.begin(), nodes.end()));
}

bool hasChildOfSameKind(TNode t)
{
  Kind k = t.getKind();
  for (const TNode& c : t)
  {
    if (c.getKind() == k)
    {
      return true;
    }
  }
  return false;
}

std::vector<Node> flattenSameKind(TNode t, bool dedup)
{
  Kind k = t.getKind();
  std::vector<TNode> stack{t};
  std::unordered_set<TNode> seen;
  std::vector<Node> operands;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (dedup && !seen.insert(cur).second)
    {
      continue;
    }
    if (cur.getKind() == k)
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
    else
    {
      operands.push_back(cur);
    }
  }
  return operands;
}

Node mkExtract(TNode node, uint32_t high, uint32_t low)
{
  NodeManager* nm = node.getNodeManager();
  Node op = nm->mkConst(BitVectorExtract(high, low));
  return nm->mkNode(op, {node});
}

Node mkSignExtend(TNode node, uint32_t amount)
{
  NodeManager* nm = node.getNodeManager();
  Node op = nm->mkConst(BitVectorSignExtend(amount));
  return nm->mkNode(op, {node});
}

Node mkRepeat(TNode node, uint32_t amount)
{
  NodeManager* nm = node.getNodeManager();
  Node op = nm->mkConst(BitVectorRepeat(amount));
  return nm->mkNode(op, {node});
}

Node mkBit(TNode node, uint32_t index)
{
  NodeManager* nm = node.getNodeManager();
  Node op = nm->mkConst(BitVectorBit(index));
  return nm->mkNode(op, {node});
}

Node mkConcat(TNode a, TNode b)
{
  return NodeManager::mkNode(kind::BITVECTOR_CONCAT, a, b);
}

Node mkConcat(const std::vector<Node>& children)
{
  if (children.size() == 1)
  {
    return children[0];
  }
  return children[0].getNodeManager()->mkNode(kind::BITVECTOR_CONCAT,
                                              children);
}

Node mkConcat(TNode t, uint32_t n)
{
  if (n == 1)
  {
    return t;
  }
  NodeBuilder nb(t.getNodeManager(), kind::BITVECTOR_CONCAT);
  for (uint32_t i = 0; i < n; ++i)
  {
    nb << t;
  }
  return nb.constructNode();
}

Node mkInc(TNode t)
{
  return NodeManager::mkNode(
      kind::BITVECTOR_ADD, t, mkOne(t.getNodeManager(), getSize(t)));
}

Node mkDec(TNode t)
{
  return NodeManager::mkNode(
      kind::BITVECTOR_SUB, t, mkOne(t.getNodeManager(), getSize(t)));
}

}  // namespace tovra::internal::theory::bv::utils
