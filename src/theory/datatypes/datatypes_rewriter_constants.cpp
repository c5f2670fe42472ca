// The canonical forms of datatype and codatatype constants, and the
// one-step unfolding of a back-reference that a selector needs.
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/attribute.h"
#include "expr/codatatype_bound_variable.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/datatypes/constructor_graph.h"
#include "theory/datatypes/datatypes_rewriter.h"

namespace tovra::internal::theory::datatypes {

namespace {

struct ReachesCodatatypeTag
{
};
/** 0 not known, 1 no, 2 yes: whether values of a type hold codatatype values. */
using ReachesCodatatypeAttr = expr::Attribute<ReachesCodatatypeTag, uint64_t>;

struct FreeDepthTag
{
};
/**
 * One more than the number of codatatype applications above a constant
 * that its back-references reach out to; 1 for a closed constant.
 */
using FreeDepthAttr = expr::Attribute<FreeDepthTag, uint64_t>;

/** The argument types of the constructors of the datatype type t. */
std::vector<TypeNode> argumentTypes(const TypeNode& t)
{
  std::vector<TypeNode> types;
  const DType& dt = t.getDType();
  for (size_t i = 0, ncons = dt.getNumConstructors(); i < ncons; ++i)
  {
    TypeNode ct = dt[i].getInstantiatedConstructorType(t);
    for (uint32_t j = 0, nargs = ct.getNumChildren() - 1; j < nargs; ++j)
    {
      types.push_back(ct[j]);
    }
  }
  return types;
}

/** Whether a value of the datatype type t may contain a codatatype value. */
bool reachesCodatatype(const TypeNode& t)
{
  uint64_t known = t.getAttribute(ReachesCodatatypeAttr());
  if (known != 0)
  {
    return known == 2;
  }
  std::vector<TypeNode> visit{t};
  std::map<TypeNode, bool> seen{{t, true}};
  bool reaches = false;
  while (!visit.empty() && !reaches)
  {
    TypeNode cur = visit.back();
    visit.pop_back();
    if (cur.isCodatatype() || cur.getAttribute(ReachesCodatatypeAttr()) == 2)
    {
      reaches = true;
      break;
    }
    for (const TypeNode& a : argumentTypes(cur))
    {
      if (a.isDatatype() && seen.emplace(a, true).second)
      {
        visit.push_back(a);
      }
    }
  }
  // Types seen without reaching a codatatype all reach none.
  for (const auto& [s, unused] : seen)
  {
    if (!reaches)
    {
      s.getNodeManager()->setAttribute(s, ReachesCodatatypeAttr(), 1);
    }
  }
  t.getNodeManager()->setAttribute(t, ReachesCodatatypeAttr(), reaches ? 2 : 1);
  return reaches;
}

/** Whether the constant t is a constructor application to descend into. */
bool isGraphApplication(TNode t)
{
  if (t.getKind() != kind::APPLY_CONSTRUCTOR)
  {
    return false;
  }
  TypeNode tn = t.getType();
  return tn.isCodatatype() || reachesCodatatype(tn);
}

/** The free depth of the constant n (see FreeDepthAttr), cached. */
uint64_t freeDepth(TNode n)
{
  uint64_t known = n.getAttribute(FreeDepthAttr());
  if (known != 0)
  {
    return known - 1;
  }
  std::vector<std::pair<TNode, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [t, childrenDone] = stack.back();
    if (t.getAttribute(FreeDepthAttr()) != 0)
    {
      stack.pop_back();
      continue;
    }
    uint64_t fd = 0;
    if (t.getKind() == kind::CODATATYPE_BOUND_VARIABLE)
    {
      const Integer& i = t.getConst<CodatatypeBoundVariable>().getIndex();
      fd = i.fitsUnsignedInt() ? uint64_t{i.toUnsignedInt()} + 1
                               : uint64_t{UINT32_MAX} + 1;
    }
    else if (isGraphApplication(t))
    {
      if (!childrenDone)
      {
        stack.back().second = true;
        for (TNode c : t)
        {
          if (c.getAttribute(FreeDepthAttr()) == 0)
          {
            stack.emplace_back(c, false);
          }
        }
        continue;
      }
      for (TNode c : t)
      {
        fd = std::max(fd, c.getAttribute(FreeDepthAttr()) - 1);
      }
      if (fd > 0 && t.getType().isCodatatype())
      {
        --fd;
      }
    }
    t.getNodeManager()->setAttribute(t, FreeDepthAttr(), fd + 1);
    stack.pop_back();
  }
  return n.getAttribute(FreeDepthAttr()) - 1;
}

/**
 * The graph of the constant n: its constructor applications (those that
 * may hold codatatype values), with each back-reference read as an edge to
 * the application it stands for. A sub-term is one node however often it
 * occurs below the same applications that it refers to. False on an
 * ill-formed back-reference.
 */
bool buildGraph(TNode n, ConstructorGraph& g, uint32_t& root)
{
  // Keyed by the term and the innermost codatatype application on the path,
  // which fixes the whole context a sub-term refers to: that application was
  // built for its own context, which holds every outer application the
  // sub-term reaches. Closed sub-terms need no context.
  constexpr uint32_t noContext = UINT32_MAX;
  std::map<std::pair<TNode, uint32_t>, uint32_t> seen;
  // The codatatype applications on the path, with their types.
  std::vector<std::pair<uint32_t, TypeNode>> path;
  struct Frame
  {
    TNode d_term;
    uint32_t d_vertex;
    size_t d_next;
  };
  std::vector<Frame> stack;
  // The node of t as an argument at the current path; false when t is an
  // ill-formed back-reference. Opens a frame for an application to build.
  auto visit = [&](TNode t, uint32_t& v) -> bool {
    if (t.getKind() == kind::CODATATYPE_BOUND_VARIABLE)
    {
      const CodatatypeBoundVariable& cbv = t.getConst<CodatatypeBoundVariable>();
      const Integer& i = cbv.getIndex();
      if (!i.fitsUnsignedInt() || i.toUnsignedInt() >= path.size())
      {
        return false;
      }
      const auto& target = path[path.size() - 1 - i.toUnsignedInt()];
      if (target.second != cbv.getType())
      {
        return false;
      }
      v = target.first;
      return true;
    }
    // A sub-term means the same wherever the applications that its
    // back-references reach out to are the same: one node for each.
    uint64_t fd = freeDepth(t);
    if (fd > path.size())
    {
      return false;
    }
    auto key = std::make_pair(t, fd == 0 ? noContext : path.back().first);
    auto it = seen.find(key);
    if (it != seen.end())
    {
      v = it->second;
      return true;
    }
    if (!isGraphApplication(t))
    {
      v = g.addLeaf(t);
    }
    else
    {
      TypeNode tn = t.getType();
      v = g.addApplication(t.getOperator(), tn, tn.isCodatatype());
      if (tn.isCodatatype())
      {
        path.emplace_back(v, tn);
      }
      stack.push_back(Frame{t, v, 0});
    }
    seen.emplace(key, v);
    return true;
  };
  if (!visit(n, root))
  {
    return false;
  }
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (f.d_next == f.d_term.getNumChildren())
    {
      if (f.d_term.getType().isCodatatype())
      {
        path.pop_back();
      }
      stack.pop_back();
      continue;
    }
    TNode c = f.d_term[f.d_next++];
    uint32_t parent = f.d_vertex;
    uint32_t v;
    if (!visit(c, v))
    {
      return false;
    }
    g.addArgument(parent, v);
  }
  return true;
}

}  // namespace

Node DatatypesRewriter::normalizeConstant(Node n)
{
  TypeNode tn = n.getType();
  if (!tn.isDatatype() || !reachesCodatatype(tn))
  {
    return n;
  }
  return normalizeCodatatypeConstant(n);
}

Node DatatypesRewriter::normalizeCodatatypeConstant(Node n)
{
  if (freeDepth(n) != 0)
  {
    return Node::null();
  }
  ConstructorGraph g;
  uint32_t root;
  if (!buildGraph(n, g, root))
  {
    return Node::null();
  }
  g.computeBisimulation();
  return g.mkTerm(root);
}

Node DatatypesRewriter::replaceDebruijn(Node n,
                                        Node orig,
                                        TypeNode origType,
                                        uint32_t depth)
{
  // Only sub-terms whose back-references reach out of them can change.
  std::map<std::pair<TNode, uint32_t>, Node> done;
  std::vector<std::pair<TNode, uint32_t>> stack{{n, depth}};
  while (!stack.empty())
  {
    auto key = stack.back();
    auto [t, d] = key;
    if (done.find(key) != done.end())
    {
      stack.pop_back();
      continue;
    }
    if (t.getKind() == kind::CODATATYPE_BOUND_VARIABLE)
    {
      const CodatatypeBoundVariable& cbv = t.getConst<CodatatypeBoundVariable>();
      bool match = cbv.getType() == origType && cbv.getIndex().fitsUnsignedInt()
                   && cbv.getIndex().toUnsignedInt() == d;
      done[key] = match ? orig : Node(t);
      stack.pop_back();
      continue;
    }
    if (t.getNumChildren() == 0 || freeDepth(t) == 0)
    {
      done[key] = t;
      stack.pop_back();
      continue;
    }
    uint32_t cd = t.getType().isCodatatype() ? d + 1 : d;
    bool ready = true;
    for (TNode c : t)
    {
      if (done.find({c, cd}) == done.end())
      {
        stack.emplace_back(c, cd);
        ready = false;
      }
    }
    if (!ready)
    {
      continue;
    }
    NodeBuilder nb(nodeManager(), t.getKind());
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << t.getOperator();
    }
    bool changed = false;
    for (TNode c : t)
    {
      const Node& r = done[{c, cd}];
      changed = changed || r != c;
      nb << r;
    }
    done[key] = changed ? nb.constructNode() : Node(t);
    stack.pop_back();
  }
  return done[{n, depth}];
}

}  // namespace tovra::internal::theory::datatypes
