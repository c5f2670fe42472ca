#include "expr/term_canonize.h"

#include <algorithm>
#include <sstream>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/io_utils.h"

namespace tovra::internal::expr {

namespace {

/** The commutative kinds, n-ary or not. */
bool isComm(Kind k)
{
  switch (k)
  {
    case kind::EQUAL:
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_XNOR:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_ADD:
    case kind::SEP_STAR:
    case kind::SET_UNION:
    case kind::SET_INTER: return true;
    default: return false;
  }
}

}  // namespace

TermCanonize::TermCanonize(TypeClassCallback* tcc)
    : d_tcc(tcc), d_opIdCount(0), d_typeIdCount(0)
{
}

uint32_t TermCanonize::getIdForOperator(Node op)
{
  auto it = d_opId.find(op);
  if (it != d_opId.end())
  {
    return it->second;
  }
  d_opId[op] = d_opIdCount;
  return d_opIdCount++;
}

uint32_t TermCanonize::getIdForType(TypeNode tn)
{
  auto it = d_typeId.find(tn);
  if (it != d_typeId.end())
  {
    return it->second;
  }
  d_typeId[tn] = d_typeIdCount;
  return d_typeIdCount++;
}

bool TermCanonize::getTermOrder(Node a, Node b)
{
  // The comparison of the first differing children is a loop, not a
  // recursion, so deep terms are safe.
  while (true)
  {
    if (a.getKind() == kind::BOUND_VARIABLE)
    {
      return b.getKind() != kind::BOUND_VARIABLE || a.getId() < b.getId();
    }
    if (b.getKind() == kind::BOUND_VARIABLE)
    {
      return false;
    }
    Node opa = a.hasOperator() ? a.getOperator() : a;
    Node opb = b.hasOperator() ? b.getOperator() : b;
    if (opa != opb)
    {
      uint32_t ida = getIdForOperator(opa);
      return ida < getIdForOperator(opb);
    }
    if (a.getNumChildren() != b.getNumChildren())
    {
      return a.getNumChildren() < b.getNumChildren();
    }
    size_t i = 0;
    size_t n = a.getNumChildren();
    while (i < n && a[i] == b[i])
    {
      ++i;
    }
    if (i == n)
    {
      return false;
    }
    Node ai = a[i];
    Node bi = b[i];
    a = ai;
    b = bi;
  }
}

Node TermCanonize::getCanonicalFreeVar(TypeNode tn, size_t i, uint32_t tc)
{
  std::vector<Node>& vars = d_cnVars[TypeClass(tn, tc)];
  while (vars.size() <= i)
  {
    std::stringstream name;
    if (tn.getKind() == kind::FUNCTION_TYPE)
    {
      name << "f" << i;
    }
    else
    {
      std::stringstream ss;
      {
        options::ioutils::Scope scope(ss);
        options::ioutils::applyDagThresh(ss, 0);
        ss << tn;
      }
      std::string printed = ss.str();
      size_t start = printed.find_first_not_of('(');
      name << (start == std::string::npos ? std::string() : printed.substr(start, 1))
           << i;
    }
    Node v = NodeManager::mkBoundVar(name.str(), tn);
    d_fvIndex[v] = vars.size();
    vars.push_back(v);
  }
  return vars[i];
}

Node TermCanonize::getCanonicalTerm(TNode n, bool sortArgs, bool canonOps)
{
  std::map<TNode, Node> visited;
  return getCanonicalTerm(n, visited, sortArgs, canonOps);
}

Node TermCanonize::getCanonicalTerm(TNode n,
                                    std::map<TNode, Node>& visited,
                                    bool sortArgs,
                                    bool canonOps)
{
  std::map<TypeClass, uint32_t> varCount;
  return getCanonicalTermInternal(n, sortArgs, canonOps, varCount, visited);
}

size_t TermCanonize::getIndexForFreeVariable(Node v) const
{
  auto it = d_fvIndex.find(v);
  return it == d_fvIndex.end() ? 0 : it->second;
}

uint32_t TermCanonize::getTypeClass(TNode v)
{
  return d_tcc == nullptr ? 0 : d_tcc->getTypeClass(v);
}

Node TermCanonize::getCanonicalTermInternal(
    TNode n,
    bool sortArgs,
    bool canonOps,
    std::map<TypeClass, uint32_t>& varCount,
    std::map<TNode, Node>& visited)
{
  // A term is finished after its children, left to right, and then its
  // operator, so variables are numbered in the order of a left-to-right
  // depth-first reading, as a recursion would number them.
  struct Frame
  {
    TNode d_node;
    bool d_canonOps;
    bool d_expanded;
    std::vector<Node> d_children;
  };
  auto resultOf = [&visited](TNode c) {
    auto it = visited.find(c);
    return it == visited.end() ? Node(c) : it->second;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{n, canonOps, false, {}});
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode cur = f.d_node;
    if (!f.d_expanded)
    {
      if (visited.find(cur) != visited.end())
      {
        stack.pop_back();
        continue;
      }
      if (cur.getKind() == kind::BOUND_VARIABLE)
      {
        TypeClass key(cur.getType(), getTypeClass(cur));
        uint32_t index = varCount[key]++;
        visited[cur] = getCanonicalFreeVar(key.first, index, key.second);
        stack.pop_back();
        continue;
      }
      if (cur.getNumChildren() == 0)
      {
        stack.pop_back();
        continue;
      }
      f.d_expanded = true;
      f.d_children.assign(cur.begin(), cur.end());
      if (sortArgs && isComm(cur.getKind()))
      {
        sortTermOrder sto{this};
        std::sort(f.d_children.begin(), f.d_children.end(), sto);
      }
      bool ops = f.d_canonOps;
      std::vector<Node> children = f.d_children;
      // f is not used below: pushing may move the frames.
      if (ops && cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        stack.push_back(Frame{cur.getOperator(), true, false, {}});
      }
      for (size_t i = children.size(); i > 0; --i)
      {
        stack.push_back(Frame{children[i - 1], ops, false, {}});
      }
      continue;
    }
    NodeBuilder nb(cur.getNodeManager(), cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << (f.d_canonOps ? resultOf(cur.getOperator()) : cur.getOperator());
    }
    for (const Node& c : f.d_children)
    {
      nb << resultOf(c);
    }
    visited[cur] = nb.constructNode();
    stack.pop_back();
  }
  return resultOf(n);
}

}  // namespace tovra::internal::expr
