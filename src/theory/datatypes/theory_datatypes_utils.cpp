#include "theory/datatypes/theory_datatypes_utils.h"

#include <unordered_set>
#include <utility>

#include "expr/node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::datatypes::utils {

Node getSelector(const TypeNode& dtt,
                 const DTypeConstructor& dc,
                 size_t index,
                 bool shared)
{
  return shared ? dc.getSharedSelector(dtt, index) : dc.getSelector(index);
}

Node applySelector(const DTypeConstructor& dc,
                   size_t index,
                   bool shared,
                   const Node& n)
{
  Node sel = getSelector(n.getType(), dc, index, shared);
  return n.getNodeManager()->mkNode(kind::APPLY_SELECTOR, sel, n);
}

Node getInstCons(Node n, const DType& dt, size_t index, bool shared)
{
  TypeNode tn = n.getType();
  const DTypeConstructor& dc = dt[index];
  NodeManager* nm = n.getNodeManager();
  std::vector<Node> children;
  for (size_t i = 0, nargs = dc.getNumArgs(); i < nargs; ++i)
  {
    Node sel = getSelector(tn, dc, i, shared);
    children.push_back(nm->mkNode(kind::APPLY_SELECTOR, sel, n));
  }
  return mkApplyCons(tn, dt, index, children);
}

Node mkApplyCons(const TypeNode& tn,
                 const DType& dt,
                 size_t index,
                 const std::vector<Node>& children)
{
  const DTypeConstructor& dc = dt[index];
  std::vector<Node> cchildren;
  cchildren.push_back(dt.isParametric() ? dc.getInstantiatedConstructor(tn)
                                        : dc.getConstructor());
  cchildren.insert(cchildren.end(), children.begin(), children.end());
  return tn.getNodeManager()->mkNode(kind::APPLY_CONSTRUCTOR, cchildren);
}

int32_t isTester(Node n, Node& a)
{
  if (n.getKind() != kind::APPLY_TESTER)
  {
    return -1;
  }
  a = n[0];
  return static_cast<int32_t>(indexOf(n.getOperator()));
}

int32_t isTester(Node n)
{
  Node a;
  return isTester(n, a);
}

size_t indexOf(Node n) { return DType::indexOf(n); }

size_t cindexOf(Node n)
{
  // A tester belongs to the constructor at its own index.
  if (n.getType().isDatatypeTester())
  {
    return DType::indexOf(n);
  }
  return DType::cindexOf(n);
}

const DType& datatypeOf(Node n)
{
  TypeNode t = n.getType();
  switch (t.getKind())
  {
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE: return t[0].getDType();
    case kind::CONSTRUCTOR_TYPE: return t[t.getNumChildren() - 1].getDType();
    default:
      Unhandled() << "arg must be a datatype constructor, selector, or tester";
  }
}

Node mkTester(Node n, int32_t index, const DType& dt)
{
  return n.getNodeManager()->mkNode(
      kind::APPLY_TESTER, dt[static_cast<size_t>(index)].getTester(), n);
}

Node mkSplit(Node n, const DType& dt)
{
  std::vector<Node> splits;
  for (size_t i = 0, ncons = dt.getNumConstructors(); i < ncons; ++i)
  {
    splits.push_back(mkTester(n, static_cast<int32_t>(i), dt));
  }
  return splits.size() == 1 ? splits[0]
                            : n.getNodeManager()->mkNode(kind::OR, splits);
}

bool isNullaryApplyConstructor(Node n)
{
  for (const Node& c : n)
  {
    if (c.getType().isDatatype())
    {
      return false;
    }
  }
  return true;
}

bool isNullaryConstructor(const DTypeConstructor& c)
{
  for (size_t i = 0, nargs = c.getNumArgs(); i < nargs; ++i)
  {
    if (c[i].getType().getRangeType().isDatatype())
    {
      return false;
    }
  }
  return true;
}

bool checkClash(Node a, Node b, std::vector<Node>& rew, bool checkConstants)
{
  std::vector<uint64_t> path;
  return checkClash(a, b, rew, checkConstants, path);
}

namespace {

enum class PairStatus
{
  SAME,
  CLASH,
  DESCEND,
};

struct PairHashFunction
{
  size_t operator()(const std::pair<TNode, TNode>& p) const
  {
    return std::hash<TNode>()(p.first) * 31 + std::hash<TNode>()(p.second);
  }
};

/** The constructor of an application, looking through an ascription. */
TNode baseConstructor(TNode app)
{
  TNode op = app.getOperator();
  return op.getKind() == kind::APPLY_TYPE_ASCRIPTION ? op[0] : op;
}

PairStatus visitPair(TNode a,
                     TNode b,
                     std::vector<Node>& rew,
                     bool checkConstants)
{
  if (a.getKind() == kind::APPLY_CONSTRUCTOR
      && b.getKind() == kind::APPLY_CONSTRUCTOR)
  {
    return baseConstructor(a) == baseConstructor(b) ? PairStatus::DESCEND
                                                    : PairStatus::CLASH;
  }
  if (a == b)
  {
    return PairStatus::SAME;
  }
  if (checkConstants && a.isConst() && b.isConst())
  {
    return PairStatus::CLASH;
  }
  rew.push_back(a.eqNode(b));
  return PairStatus::SAME;
}

}  // namespace

bool checkClash(Node a,
                Node b,
                std::vector<Node>& rew,
                bool checkConstants,
                std::vector<uint64_t>& path)
{
  PairStatus s = visitPair(a, b, rew, checkConstants);
  if (s != PairStatus::DESCEND)
  {
    return s == PairStatus::CLASH;
  }
  // Constructor terms may be as deep as the input: walk them with a stack
  // of argument pairs, each frame at its next argument position. Shared
  // subterms would make the walk exponential: a pair already entered has
  // no clash below it and its equalities are already listed.
  struct Frame
  {
    TNode d_a;
    TNode d_b;
    size_t d_next;
  };
  std::vector<Frame> stack{Frame{a, b, 0}};
  std::unordered_set<std::pair<TNode, TNode>, PairHashFunction> entered{
      {a, b}};
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (f.d_next == f.d_a.getNumChildren())
    {
      stack.pop_back();
      continue;
    }
    size_t i = f.d_next++;
    TNode x = f.d_a[i];
    TNode y = f.d_b[i];
    s = visitPair(x, y, rew, checkConstants);
    if (s == PairStatus::CLASH)
    {
      path.push_back(i);
      for (size_t k = stack.size() - 1; k-- > 0;)
      {
        path.push_back(stack[k].d_next - 1);
      }
      return true;
    }
    if (s == PairStatus::DESCEND && entered.emplace(x, y).second)
    {
      stack.push_back(Frame{x, y, 0});
    }
  }
  return false;
}

}  // namespace tovra::internal::theory::datatypes::utils
