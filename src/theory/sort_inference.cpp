#include "theory/sort_inference.h"

#include <memory>
#include <sstream>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"
#include "options/options.h"
#include "theory/logic_info.h"
#include "util/cardinality_class.h"

namespace tovra::internal::theory {

namespace {

bool isQuantifier(const Node& n)
{
  return n.getKind() == kind::FORALL || n.getKind() == kind::EXISTS;
}

bool isVariable(const Node& n)
{
  return n.getMetaKind() == kind::metakind::VARIABLE;
}

/** Equalities over these types join their sides. */
bool isInfiniteForEquality(const TypeNode& tn)
{
  return !isCardinalityClassFinite(tn.getCardinalityClass(), false);
}

/** A type printed without let-abbreviation. */
std::string printType(const TypeNode& tn)
{
  std::stringstream ss;
  options::ioutils::Scope scope(ss);
  options::ioutils::applyDagThresh(ss, 0);
  ss << tn;
  return ss.str();
}

/**
 * The polarity that a child gets from its parent: NOT flips it, AND, OR
 * and the separating conjunction pass it on, IMPLIES flips it for its
 * first child, ITE passes it to its branches; every other child has none.
 */
void childPolarity(const Node& n,
                   size_t i,
                   bool pol,
                   bool hasPol,
                   bool& cpol,
                   bool& chasPol)
{
  cpol = pol;
  chasPol = hasPol;
  switch (n.getKind())
  {
    case kind::NOT: cpol = !pol; break;
    case kind::AND:
    case kind::OR:
    case kind::SEP_STAR: break;
    case kind::IMPLIES:
      if (i == 0)
      {
        cpol = !pol;
      }
      break;
    case kind::ITE:
      if (i == 0)
      {
        chasPol = false;
      }
      break;
    default: chasPol = false; break;
  }
}

}  // namespace

int SortInference::UnionFind::getRepresentative(int t)
{
  // Find the root, then point every id on the path at it.
  int root = t;
  for (auto it = d_eqc.find(root); it != d_eqc.end() && it->second != root;
       it = d_eqc.find(root))
  {
    root = it->second;
  }
  while (t != root)
  {
    auto it = d_eqc.find(t);
    int next = it->second;
    it->second = root;
    t = next;
  }
  return root;
}

void SortInference::UnionFind::setEqual(int t1, int t2)
{
  if (t1 != t2)
  {
    int rt1 = getRepresentative(t1);
    int rt2 = getRepresentative(t2);
    if (rt1 > rt2)
    {
      d_eqc[rt1] = rt2;
    }
    else if (rt1 < rt2)
    {
      d_eqc[rt2] = rt1;
    }
  }
}

SortInference::SortInference(Env& env) : EnvObj(env), d_nextId(1) {}

void SortInference::reset()
{
  d_subSorts.clear();
  d_nonMonotonicIds.clear();
  d_typeSubSorts.clear();
  d_idUnion.clear();
  d_idType.clear();
  d_typeId.clear();
  d_opReturnId.clear();
  d_opArgIds.clear();
  d_quantVarIds.clear();
  d_symbolReplacement.clear();
  d_constReplacement.clear();
  d_nextId = 1;
}

int SortInference::getIdForType(TypeNode tn)
{
  auto it = d_typeId.find(tn);
  if (it != d_typeId.end())
  {
    return it->second;
  }
  int sc = d_nextId++;
  d_idType[sc] = tn;
  d_typeId[tn] = sc;
  return sc;
}

void SortInference::setEqual(int t1, int t2)
{
  if (t1 == t2)
  {
    return;
  }
  int rt1 = d_idUnion.getRepresentative(t1);
  int rt2 = d_idUnion.getRepresentative(t2);
  if (rt1 == rt2)
  {
    return;
  }
  int high = std::max(rt1, rt2);
  int low = std::min(rt1, rt2);
  auto ith = d_idType.find(high);
  if (ith != d_idType.end())
  {
    if (d_idType.find(low) != d_idType.end())
    {
      // Two classes that both carry a type are never joined.
      return;
    }
    d_idType[low] = ith->second;
    d_idType.erase(ith);
  }
  d_idUnion.setEqual(low, high);
}

void SortInference::recordSubsort(TypeNode tn, int s)
{
  s = d_idUnion.getRepresentative(s);
  for (int existing : d_subSorts)
  {
    if (existing == s)
    {
      return;
    }
  }
  d_subSorts.push_back(s);
  d_typeSubSorts[tn].push_back(s);
}

bool SortInference::isHandledApplyUf(Kind k) const
{
  return k == kind::APPLY_UF && !logicInfo().isHigherOrder();
}

std::vector<Node> SortInference::visitedChildren(const Node& n) const
{
  if (!isQuantifier(n))
  {
    return std::vector<Node>(n.begin(), n.end());
  }
  if (options().quantifiers.userPat == options::UserPatMode::Ignore)
  {
    return {n[1]};
  }
  return std::vector<Node>(n.begin() + 1, n.end());
}

void SortInference::initialize(const std::vector<Node>& assertions)
{
  int boolId = getIdForType(nodeManager()->booleanType());
  std::map<Node, int> visited;
  for (const Node& a : assertions)
  {
    BindingMap binding;
    setEqual(process(a, binding, visited), boolId);
  }
  for (const auto& [sym, id] : d_opReturnId)
  {
    TypeNode tn = sym.getType();
    auto it = d_opArgIds.find(sym);
    if (it != d_opArgIds.end() && !it->second.empty())
    {
      for (size_t i = 0; i < it->second.size(); ++i)
      {
        recordSubsort(tn[i], it->second[i]);
      }
      tn = tn.getRangeType();
    }
    recordSubsort(tn, id);
  }
  for (const auto& [q, ids] : d_quantVarIds)
  {
    for (const Node& v : q[0])
    {
      recordSubsort(v.getType(), ids.at(v));
    }
  }
  std::map<Node, std::map<int, bool>> monVisited;
  for (const Node& a : assertions)
  {
    BindingMap binding;
    processMonotonic(a, true, true, binding, monVisited, false);
  }
}

int SortInference::process(Node n,
                           BindingMap& binding,
                           std::map<Node, int>& visited)
{
  struct Frame
  {
    Node d_node;
    bool d_started;
    std::vector<Node> d_children;
    std::vector<int> d_childIds;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{n, false, {}, {}});
  int result = 0;
  auto deliver = [&stack, &result](int id) {
    if (stack.empty())
    {
      result = id;
    }
    else
    {
      stack.back().d_childIds.push_back(id);
    }
  };
  while (!stack.empty())
  {
    Frame& f = stack.back();
    Node cur = f.d_node;
    if (!f.d_started)
    {
      f.d_started = true;
      auto it = visited.find(cur);
      if (it != visited.end())
      {
        stack.pop_back();
        deliver(it->second);
        continue;
      }
      if (isQuantifier(cur))
      {
        if (d_quantVarIds.find(cur) != d_quantVarIds.end())
        {
          stack.pop_back();
          deliver(getIdForType(cur.getType()));
          continue;
        }
        for (const Node& v : cur[0])
        {
          TypeNode vt = v.getType();
          d_quantVarIds[cur][v] =
              vt.isUninterpretedSort() ? d_nextId++ : getIdForType(vt);
          binding[v] = cur;
        }
      }
      f.d_children = visitedChildren(cur);
    }
    if (f.d_childIds.size() < f.d_children.size())
    {
      Node child = f.d_children[f.d_childIds.size()];
      stack.push_back(Frame{child, false, {}, {}});
      continue;
    }
    if (isQuantifier(cur))
    {
      for (const Node& v : cur[0])
      {
        binding.erase(v);
      }
    }
    int id = computeId(cur, f.d_children, f.d_childIds, binding);
    visited[cur] = id;
    stack.pop_back();
    deliver(id);
  }
  return result;
}

int SortInference::computeId(Node n,
                             const std::vector<Node>& children,
                             const std::vector<int>& childIds,
                             BindingMap& binding)
{
  if (n.getKind() == kind::EQUAL && isInfiniteForEquality(n[0].getType()))
  {
    setEqual(childIds[0], childIds[1]);
    d_equalityId[n] = childIds[0];
    return getIdForType(n.getType());
  }
  if (isHandledApplyUf(n.getKind()))
  {
    Node op = n.getOperator();
    TypeNode tn = op.getType();
    if (d_opReturnId.find(op) == d_opReturnId.end())
    {
      d_opReturnId[op] =
          n.getType().isBoolean() ? getIdForType(n.getType()) : d_nextId++;
      std::vector<int>& args = d_opArgIds[op];
      for (size_t i = 0; i < n.getNumChildren(); ++i)
      {
        args.push_back(d_nextId++);
      }
    }
    for (size_t i = 0; i < n.getNumChildren(); ++i)
    {
      int argId = d_opArgIds[op][i];
      if (n[i].getType() == tn[i])
      {
        setEqual(childIds[i], argId);
      }
      else
      {
        // An argument of a subtype keeps its own type; the parameter keeps
        // the parameter's.
        setEqual(childIds[i], getIdForType(n[i].getType()));
        setEqual(argId, getIdForType(tn[i]));
      }
    }
    return d_opReturnId[op];
  }
  auto bound = binding.find(n);
  if (bound != binding.end())
  {
    return d_quantVarIds[bound->second][n];
  }
  if (isVariable(n))
  {
    auto it = d_opReturnId.find(n);
    if (it != d_opReturnId.end())
    {
      return it->second;
    }
    return d_opReturnId[n] = d_nextId++;
  }
  if (n.isConst())
  {
    return d_nextId++;
  }
  for (size_t i = 0; i < children.size(); ++i)
  {
    setEqual(childIds[i], getIdForType(children[i].getType()));
  }
  return getIdForType(n.getType());
}

void SortInference::processMonotonic(
    Node n,
    bool pol,
    bool hasPol,
    BindingMap& binding,
    std::map<Node, std::map<int, bool>>& visited,
    bool typeMode)
{
  struct Entry
  {
    Node d_node;
    bool d_pol;
    bool d_hasPol;
    /** The end of a quantifier: these variables leave the binding. */
    std::vector<Node> d_unbind;
    bool d_exit;
  };
  std::vector<Entry> stack;
  stack.push_back(Entry{n, pol, hasPol, {}, false});
  while (!stack.empty())
  {
    Entry e = stack.back();
    stack.pop_back();
    if (e.d_exit)
    {
      for (const Node& v : e.d_unbind)
      {
        binding.erase(v);
      }
      continue;
    }
    const Node& cur = e.d_node;
    int slot = e.d_hasPol ? (e.d_pol ? 1 : -1) : 0;
    std::map<int, bool>& seen = visited[cur];
    if (seen.find(slot) != seen.end())
    {
      continue;
    }
    seen[slot] = true;
    bool posOrNone = !e.d_hasPol || e.d_pol;
    if (cur.getKind() == kind::EQUAL && posOrNone)
    {
      for (size_t i = 0; i < 2; ++i)
      {
        auto it = binding.find(cur[i]);
        if (it == binding.end())
        {
          continue;
        }
        if (typeMode)
        {
          d_nonMonotonicTypes[cur[i].getType()] = true;
        }
        else
        {
          d_nonMonotonicIds[getSortId(it->second, cur[i])] = true;
        }
        break;
      }
    }
    if (cur.getKind() == kind::FORALL)
    {
      std::vector<Node> bound;
      if (posOrNone)
      {
        for (const Node& v : cur[0])
        {
          binding[v] = cur;
          bound.push_back(v);
        }
      }
      stack.push_back(Entry{Node::null(), false, false, bound, true});
      stack.push_back(Entry{cur[1], e.d_pol, e.d_hasPol, {}, false});
      continue;
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      bool cpol, chasPol;
      childPolarity(cur, i - 1, e.d_pol, e.d_hasPol, cpol, chasPol);
      stack.push_back(Entry{cur[i - 1], cpol, chasPol, {}, false});
    }
  }
}

void SortInference::computeMonotonicity(const std::vector<Node>& assertions)
{
  std::map<Node, std::map<int, bool>> visited;
  for (const Node& a : assertions)
  {
    BindingMap binding;
    processMonotonic(a, true, true, binding, visited, true);
  }
}

bool SortInference::isMonotonic(TypeNode tn) const
{
  return d_nonMonotonicTypes.find(tn) == d_nonMonotonicTypes.end();
}

TypeNode SortInference::getOrCreateTypeForId(int t, TypeNode pref)
{
  int rt = d_idUnion.getRepresentative(t);
  auto it = d_idType.find(rt);
  if (it != d_idType.end())
  {
    return it->second;
  }
  // A class of a finite interpreted type keeps it: a fresh sort could be
  // larger (three Booleans may then be distinct). Only uninterpreted sorts
  // and infinite types may get fresh sorts.
  if (!pref.isUninterpretedSort()
      && pref.getCardinalityClass() != CardinalityClass::INFINITE)
  {
    d_idType[rt] = pref;
    return pref;
  }
  TypeNode retType;
  if (pref.isUninterpretedSort() && d_typeId.find(pref) == d_typeId.end())
  {
    retType = pref;
  }
  else
  {
    std::stringstream ss;
    ss << "it_" << t << "_" << printType(pref);
    retType = nodeManager()->mkSort(ss.str(), true);
  }
  d_typeId[retType] = rt;
  d_idType[rt] = retType;
  return retType;
}

TypeNode SortInference::getTypeForId(int t)
{
  auto it = d_idType.find(d_idUnion.getRepresentative(t));
  return it == d_idType.end() ? TypeNode::null() : it->second;
}

Node SortInference::getNewSymbol(Node old, TypeNode tn)
{
  if (tn.isNull() || tn == old.getType())
  {
    return old;
  }
  NodeManager* nm = nodeManager();
  SkolemManager* sm = nm->getSkolemManager();
  std::stringstream ss;
  if (old.isConst())
  {
    std::map<Node, Node>& reps = d_constReplacement[tn];
    auto it = reps.find(old);
    if (it != reps.end())
    {
      return it->second;
    }
    ss << "ic_" << printType(tn) << "_" << old;
    Node k = sm->mkDummySkolem(ss.str(), tn);
    reps[old] = k;
    return k;
  }
  if (old.getKind() == kind::BOUND_VARIABLE)
  {
    ss << "b_" << old;
    return NodeManager::mkBoundVar(ss.str(), tn);
  }
  ss << "i_" << old;
  return sm->mkDummySkolem(ss.str(), tn);
}

Node SortInference::simplify(Node n,
                             std::map<Node, Node>& modelReplaceF,
                             RebuildCache& visited)
{
  BindingMap binding;
  return rewrite(
      simplifyNode(n, binding, TypeNode::null(), modelReplaceF, visited));
}

Node SortInference::simplifyNode(Node n,
                                 BindingMap& binding,
                                 TypeNode tnn,
                                 std::map<Node, Node>& modelReplaceF,
                                 RebuildCache& visited)
{
  struct Frame
  {
    Node d_node;
    TypeNode d_expected;
    /** The cache of this term; quantifiers give their children their own. */
    RebuildCache* d_cache;
    std::unique_ptr<RebuildCache> d_childCache;
    bool d_started;
    std::vector<Node> d_children;
    std::vector<TypeNode> d_childTypes;
    std::vector<Node> d_newChildren;
    /** The new variable list of a quantifier. */
    Node d_newVars;
  };
  NodeManager* nm = nodeManager();
  std::vector<Frame> stack;
  stack.push_back(Frame{n, tnn, &visited, nullptr, false, {}, {}, {}, Node()});
  Node result;
  auto deliver = [&stack, &result](Node r) {
    if (stack.empty())
    {
      result = r;
    }
    else
    {
      stack.back().d_newChildren.push_back(r);
    }
  };
  while (!stack.empty())
  {
    Frame& f = stack.back();
    Node cur = f.d_node;
    if (!f.d_started)
    {
      f.d_started = true;
      auto it = f.d_cache->find(cur);
      if (it != f.d_cache->end())
      {
        auto itt = it->second.find(f.d_expected);
        if (itt != it->second.end())
        {
          Node r = itt->second;
          stack.pop_back();
          deliver(r);
          continue;
        }
      }
      f.d_children = visitedChildren(cur);
      if (isQuantifier(cur))
      {
        std::vector<Node> newVars;
        for (const Node& v : cur[0])
        {
          TypeNode tn = getOrCreateTypeForId(d_quantVarIds[cur][v], v.getType());
          Node nv = getNewSymbol(v, tn);
          binding[v] = nv;
          newVars.push_back(nv);
        }
        f.d_newVars = nm->mkNode(cur[0].getKind(), newVars);
        f.d_childCache = std::make_unique<RebuildCache>();
      }
      for (size_t i = 0; i < f.d_children.size(); ++i)
      {
        TypeNode tn;
        if (isHandledApplyUf(cur.getKind()))
        {
          tn = getOrCreateTypeForId(d_opArgIds[cur.getOperator()][i],
                                    cur[i].getType());
        }
        else if (cur.getKind() == kind::EQUAL
                 && isInfiniteForEquality(cur[0].getType()))
        {
          // Both sides are rebuilt at one type.
          tn = getOrCreateTypeForId(d_equalityId[cur], cur[0].getType());
        }
        f.d_childTypes.push_back(tn);
      }
    }
    if (f.d_newChildren.size() < f.d_children.size())
    {
      size_t i = f.d_newChildren.size();
      RebuildCache* cache =
          f.d_childCache != nullptr ? f.d_childCache.get() : f.d_cache;
      Node child = f.d_children[i];
      TypeNode ct = f.d_childTypes[i];
      stack.push_back(Frame{child, ct, cache, nullptr, false, {}, {}, {}, Node()});
      continue;
    }
    bool childChanged = false;
    for (size_t i = 0; i < f.d_children.size(); ++i)
    {
      childChanged = childChanged || f.d_newChildren[i] != f.d_children[i];
    }
    Node ret;
    Kind k = cur.getKind();
    if (isQuantifier(cur))
    {
      for (const Node& v : cur[0])
      {
        binding.erase(v);
      }
      std::vector<Node> qc{f.d_newVars};
      qc.insert(qc.end(), f.d_newChildren.begin(), f.d_newChildren.end());
      ret = nm->mkNode(k, qc);
    }
    else if (k == kind::EQUAL)
    {
      ret = f.d_newChildren[0].eqNode(f.d_newChildren[1]);
    }
    else if (isHandledApplyUf(k))
    {
      Node op = cur.getOperator();
      auto it = d_symbolReplacement.find(op);
      if (it == d_symbolReplacement.end())
      {
        std::vector<TypeNode> argTypes;
        bool changed = false;
        for (size_t i = 0; i < cur.getNumChildren(); ++i)
        {
          TypeNode tn = getOrCreateTypeForId(d_opArgIds[op][i], cur[i].getType());
          argTypes.push_back(tn);
          changed = changed || tn != cur[i].getType();
        }
        TypeNode range = getOrCreateTypeForId(d_opReturnId[op], cur.getType());
        changed = changed || range != cur.getType();
        Node rep = op;
        if (changed)
        {
          std::stringstream ss;
          ss << "io_" << op;
          rep = nm->getSkolemManager()->mkDummySkolem(
              ss.str(), nm->mkFunctionType(argTypes, range));
          modelReplaceF[op] = rep;
        }
        it = d_symbolReplacement.emplace(op, rep).first;
      }
      std::vector<Node> children{it->second};
      children.insert(
          children.end(), f.d_newChildren.begin(), f.d_newChildren.end());
      ret = nm->mkNode(kind::APPLY_UF, children);
    }
    else if (binding.find(cur) != binding.end())
    {
      ret = binding[cur];
    }
    else if (isVariable(cur) && k != kind::BOUND_VARIABLE)
    {
      auto it = d_symbolReplacement.find(cur);
      if (it == d_symbolReplacement.end())
      {
        TypeNode tn = getOrCreateTypeForId(d_opReturnId[cur], cur.getType());
        it = d_symbolReplacement.emplace(cur, getNewSymbol(cur, tn)).first;
      }
      ret = it->second;
    }
    else if (cur.isConst())
    {
      ret = getNewSymbol(cur, f.d_expected);
    }
    else if (childChanged)
    {
      NodeBuilder nb(nm, k);
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << cur.getOperator();
      }
      for (const Node& c : f.d_newChildren)
      {
        nb << c;
      }
      ret = nb.constructNode();
    }
    else
    {
      ret = cur;
    }
    (*f.d_cache)[cur][f.d_expected] = ret;
    stack.pop_back();
    deliver(ret);
  }
  return result;
}

Node SortInference::mkInjection(TypeNode tn1, TypeNode tn2)
{
  NodeManager* nm = nodeManager();
  Node f = nm->getSkolemManager()->mkDummySkolem(
      "inj", nm->mkFunctionType({tn1}, tn2));
  Node x = NodeManager::mkBoundVar("?x", tn1);
  Node y = NodeManager::mkBoundVar("?y", tn1);
  Node body = nm->mkNode(
      kind::OR,
      {nm->mkNode(kind::APPLY_UF, {f, x})
           .eqNode(nm->mkNode(kind::APPLY_UF, {f, y}))
           .notNode(),
       x.eqNode(y)});
  return rewrite(
      nm->mkNode(kind::FORALL, {nm->mkNode(kind::BOUND_VAR_LIST, {x, y}), body}));
}

void SortInference::getNewAssertions(std::vector<Node>& newAsserts)
{
  NodeManager* nm = nodeManager();
  for (const auto& [tn, reps] : d_constReplacement)
  {
    if (reps.size() >= 2)
    {
      std::vector<Node> consts;
      for (const auto& [c, rep] : reps)
      {
        consts.push_back(rep);
      }
      newAsserts.push_back(nm->mkNode(kind::DISTINCT, consts));
    }
  }
  for (const auto& [tn, subs] : d_typeSubSorts)
  {
    int fixed = 0;
    for (int s : subs)
    {
      if (d_nonMonotonicIds.find(s) != d_nonMonotonicIds.end())
      {
        fixed = s;
        break;
      }
    }
    if (fixed == 0)
    {
      continue;
    }
    TypeNode fixedType = getOrCreateTypeForId(fixed, tn);
    for (int s : subs)
    {
      if (s == fixed)
      {
        continue;
      }
      TypeNode st = getOrCreateTypeForId(s, tn);
      newAsserts.push_back(mkInjection(st, fixedType));
      if (d_nonMonotonicIds.find(s) != d_nonMonotonicIds.end())
      {
        newAsserts.push_back(mkInjection(fixedType, st));
      }
    }
  }
  reset();
}

int SortInference::getSortId(Node n)
{
  Node op = n.getKind() == kind::APPLY_UF ? n.getOperator() : n;
  auto it = d_opReturnId.find(op);
  return it == d_opReturnId.end() ? 0
                                  : d_idUnion.getRepresentative(it->second);
}

int SortInference::getSortId(Node q, Node v)
{
  auto it = d_quantVarIds.find(q);
  if (it == d_quantVarIds.end())
  {
    return 0;
  }
  auto itv = it->second.find(v);
  return itv == it->second.end() ? 0
                                 : d_idUnion.getRepresentative(itv->second);
}

void SortInference::setSkolemVar(Node q, Node v, Node k)
{
  if (isWellSortedFormula(q) && d_quantVarIds.find(q) == d_quantVarIds.end())
  {
    BindingMap binding;
    std::map<Node, int> visited;
    process(q, binding, visited);
  }
  d_opReturnId[k] = getSortId(q, v);
}

bool SortInference::isWellSortedFormula(Node n)
{
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (cur.getType().isBoolean() && !isHandledApplyUf(cur.getKind()))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
    else if (!isWellSorted(cur))
    {
      return false;
    }
  }
  return true;
}

bool SortInference::isWellSorted(Node n)
{
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (getSortId(cur) == 0)
    {
      return false;
    }
    if (isHandledApplyUf(cur.getKind()))
    {
      Node op = cur.getOperator();
      for (size_t i = 0; i < cur.getNumChildren(); ++i)
      {
        if (getSortId(cur[i])
            != d_idUnion.getRepresentative(d_opArgIds[op][i]))
        {
          return false;
        }
        stack.push_back(cur[i]);
      }
    }
  }
  return true;
}

}  // namespace tovra::internal::theory
