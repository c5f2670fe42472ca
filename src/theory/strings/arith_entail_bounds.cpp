// Length introduction and the constant bounds of the arithmetic
// entailment. Bounds live in node attributes: they depend only on the term,
// so every entailment object of a node manager shares them.
#include <unordered_map>

#include "expr/aci_norm.h"
#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

namespace {

struct ArithEntailConstantBoundLowerId
{
};
struct ArithEntailConstantBoundUpperId
{
};
/** A constant bound, or null when there is none. */
using ConstantBoundLowerAttr =
    expr::Attribute<ArithEntailConstantBoundLowerId, Node>;
using ConstantBoundUpperAttr =
    expr::Attribute<ArithEntailConstantBoundUpperId, Node>;
struct LengthIntroId
{
};
/**
 * The length introduction of a term, kept across calls made without a
 * proof generator: searches over deeply nested lengths ask for it again
 * and again on the same subterms.
 */
using LengthIntroAttr = expr::Attribute<LengthIntroId, Node>;

/** Registers the trusted step r to s in pg, when there is one. */
void addStep(TConvProofGenerator* pg, const Node& r, const Node& s)
{
  if (pg != nullptr)
  {
    pg->addRewriteStep(r,
                       s,
                       nullptr,
                       false,
                       TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE,
                       false,
                       0);
  }
}

/** t, whose children are done, with its lengths introduced. */
Node introduceLength(const Node& t,
                     const std::unordered_map<TNode, Node>& visited,
                     TConvProofGenerator* pg)
{
  NodeManager* nm = t.getNodeManager();
  Node r = t;
  bool childChanged = false;
  std::vector<Node> children;
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    children.push_back(t.getOperator());
  }
  for (const Node& c : t)
  {
    children.push_back(visited.at(c));
    childChanged = childChanged || children.back() != c;
  }
  if (childChanged)
  {
    r = nm->mkNode(t.getKind(), children);
  }
  if (t.getKind() != kind::STRING_LENGTH)
  {
    return r;
  }
  Node x = r[0];
  if (x.getKind() != kind::STRING_CONCAT && !x.isConst())
  {
    return r;
  }
  if (x.getKind() == kind::STRING_CONCAT)
  {
    // Nested concatenations made into one, empty words dropped.
    Node xn = expr::getACINormalForm(x);
    if (xn != x)
    {
      Node rn = NodeManager::mkNode(kind::STRING_LENGTH, xn);
      addStep(pg, r, rn);
      r = rn;
      x = xn;
    }
  }
  std::vector<Node> comps;
  utils::getConcat(x, comps);
  std::vector<Node> sum;
  for (const Node& k : comps)
  {
    sum.push_back(k.isConst()
                      ? nm->mkConstInt(Rational(Word::getLength(k)))
                      : NodeManager::mkNode(kind::STRING_LENGTH, k));
  }
  Node s = sum.size() == 1 ? sum[0] : nm->mkNode(kind::ADD, sum);
  addStep(pg, r, s);
  return s;
}

}  // namespace

Node ArithEntail::rewriteLengthIntro(const Node& n, TConvProofGenerator* pg)
{
  NodeManager* nm = n.getNodeManager();
  const expr::attr::AttributeManager* am = nm->getAttributeManager();
  // Post-order; a null value marks a term whose children are in progress.
  std::unordered_map<TNode, Node> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode t = stack.back();
    std::unordered_map<TNode, Node>::iterator it = visited.find(t);
    if (it == visited.end())
    {
      Node cached;
      if (t.getNumChildren() == 0
          || (pg == nullptr
              && am->hasAttribute(t.getNodeValue(), LengthIntroAttr(), &cached)))
      {
        visited[t] = t.getNumChildren() == 0 ? Node(t) : cached;
        stack.pop_back();
        continue;
      }
      visited[t] = Node::null();
      stack.insert(stack.end(), t.begin(), t.end());
      continue;
    }
    stack.pop_back();
    if (it->second.isNull())
    {
      Node r = introduceLength(t, visited, pg);
      visited[t] = r;
      if (pg == nullptr)
      {
        nm->setAttribute(t, LengthIntroAttr(), r);
      }
    }
  }
  return visited[n];
}

void ArithEntail::setConstantBoundCache(TNode n, Node bound, bool isLower)
{
  NodeManager* nm = n.getNodeManager();
  if (isLower)
  {
    nm->setAttribute(n, ConstantBoundLowerAttr(), bound);
  }
  else
  {
    nm->setAttribute(n, ConstantBoundUpperAttr(), bound);
  }
}

bool ArithEntail::getConstantBoundCache(TNode n, bool isLower, Node& c)
{
  const expr::attr::AttributeManager* am =
      n.getNodeManager()->getAttributeManager();
  return isLower
             ? am->hasAttribute(n.getNodeValue(), ConstantBoundLowerAttr(), &c)
             : am->hasAttribute(n.getNodeValue(), ConstantBoundUpperAttr(), &c);
}

Node ArithEntail::getConstantBound(TNode a, bool isLower)
{
  NodeManager* nm = a.getNodeManager();
  // Frames of sums and products whose children are bounded in order, with
  // the bounds collected so far; children are cached before their parent.
  struct Frame
  {
    TNode t;
    size_t next;
    std::vector<Node> bounds;
  };
  std::vector<Frame> stack;
  Node result;
  auto start = [&](TNode t) {
    Node c;
    if (getConstantBoundCache(t, isLower, c))
    {
      result = c;
      return true;
    }
    Kind k = t.getKind();
    // Every product is unbounded above: no caller asks for upper bounds.
    if ((k == kind::ADD || (k == kind::MULT && isLower)))
    {
      stack.push_back(Frame{t, 0, {}});
      return false;
    }
    result = t.isConst() ? Node(t)
             : (k == kind::STRING_LENGTH && isLower) ? d_zero
                                                      : Node::null();
    setConstantBoundCache(t, result, isLower);
    return true;
  };
  if (!start(a))
  {
    result = Node::null();
    bool haveChild = false;
    while (!stack.empty())
    {
      Frame& f = stack.back();
      bool stop = false;
      if (haveChild)
      {
        // result is the bound of f's child f.next - 1.
        haveChild = false;
        if (result.isNull())
        {
          stop = true;
        }
        else if (result.getConst<Rational>().isZero())
        {
          stop = f.t.getKind() == kind::MULT;
        }
        else if (f.t.getKind() == kind::MULT
                 && result.getConst<Rational>().sgn() < 0)
        {
          stop = true;
        }
        else
        {
          f.bounds.push_back(result);
        }
      }
      if (!stop && f.next < f.t.getNumChildren())
      {
        TNode child = f.t[f.next++];
        haveChild = start(child);
        continue;
      }
      if (stop)
      {
        result = Node::null();
      }
      else if (f.bounds.empty())
      {
        result = d_zero;
      }
      else if (f.bounds.size() == 1)
      {
        result = f.bounds[0];
      }
      else
      {
        result = rewriteArith(nm->mkNode(f.t.getKind(), f.bounds));
      }
      setConstantBoundCache(f.t, result, isLower);
      stack.pop_back();
      haveChild = true;
    }
  }
  return result;
}

Node ArithEntail::getConstantBoundLength(TNode s, bool isLower) const
{
  NodeManager* nm = s.getNodeManager();
  // Concatenations whose components are bounded in order, with the sum so
  // far; components are cached before their concatenation.
  struct Frame
  {
    TNode t;
    size_t next;
    Rational sum;
  };
  std::vector<Frame> stack;
  Node result;
  auto finish = [&](TNode t, Node r) {
    if (r.isNull() && isLower)
    {
      r = d_zero;
    }
    setConstantBoundCache(t, r, isLower);
    result = r;
  };
  auto start = [&](TNode t) {
    Node c;
    if (getConstantBoundCache(t, isLower, c))
    {
      result = c;
      return true;
    }
    Kind k = t.getKind();
    if (k == kind::STRING_CONCAT)
    {
      stack.push_back(Frame{t, 0, Rational(0)});
      return false;
    }
    Node r;
    if (t.isConst())
    {
      r = nm->mkConstInt(Rational(Word::getLength(t)));
    }
    else if (k == kind::STRING_UNIT || k == kind::SEQ_UNIT)
    {
      r = d_one;
    }
    finish(t, r);
    return true;
  };
  if (!start(s))
  {
    bool haveChild = false;
    while (!stack.empty())
    {
      Frame& f = stack.back();
      bool stop = false;
      if (haveChild)
      {
        haveChild = false;
        if (!result.isNull())
        {
          f.sum = f.sum + result.getConst<Rational>();
        }
        else if (!isLower)
        {
          stop = true;
        }
      }
      if (!stop && f.next < f.t.getNumChildren())
      {
        TNode child = f.t[f.next++];
        haveChild = start(child);
        continue;
      }
      Node r;
      if (!stop && (!isLower || !f.sum.isZero()))
      {
        r = nm->mkConstInt(f.sum);
      }
      finish(f.t, r);
      stack.pop_back();
      haveChild = true;
    }
  }
  return result;
}

}  // namespace tovra::internal::theory::strings
