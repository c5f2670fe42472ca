#include "expr/node_manager.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "expr/abstract_type.h"
#include "expr/bound_var_manager.h"
#include "expr/dtype.h"
#include "expr/rec_type_cache.h"
#include "expr/skolem_manager.h"
#include "expr/tuple_type_cache.h"
#include "expr/type_checker.h"
#include "expr/type_properties.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/finite_field_value.h"
#include "util/floating_point_size.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal {

NodeManager::NodeManager()
    : d_skolemManager(new SkolemManager(this)),
      d_boundVarManager(new BoundVarManager()),
      d_nextNodeId(0),
      d_attributeManager(new expr::attr::AttributeManager()),
      d_reclaiming(false),
      d_tupleTypeCache(new TupleTypeCache()),
      d_recordTypeCache(new RecTypeCache())
{
  expr::NodeValue* null = &expr::NodeValue::null();
  d_nodePool.insert(null, expr::NodeValuePool::slotHash(null));
  for (int32_t k = 0; k < kind::LAST_KIND; ++k)
  {
    if (hasOperator(static_cast<Kind>(k)))
    {
      d_operatorNodes[k] = mkConst<Kind>(static_cast<Kind>(k));
    }
  }
}

NodeManager::~NodeManager()
{
  // The skolem and bound-variable managers hold nodes.
  d_skolemManager.reset();
  d_boundVarManager.reset();
  d_reclaiming = true;
  d_attributeManager->deleteAllAttributes();
  d_reclaiming = false;
  for (Node& n : d_operatorNodes)
  {
    n = Node::null();
  }
  d_nullaryOperatorCache.clear();
  d_tupleTypeCache.reset();
  d_nullableTypeCache.clear();
  d_recordTypeCache.reset();
  while (!d_datatypes.empty())
  {
    d_datatypes.pop_back();
  }
  while (!d_oracleList.empty())
  {
    d_oracleList.pop_back();
  }
  d_sortConstructorCache.clear();
  d_namedVariableCache.clear();
  // Saturated values are freed from the top of the DAG down; every value
  // they held becomes a zombie in turn.
  std::vector<expr::NodeValue*> order = TopologicalSort(d_saturatedValues);
  d_saturatedValues.clear();
  while (!d_zombies.empty() || !order.empty())
  {
    if (!d_zombies.empty())
    {
      reclaimZombies();
    }
    else
    {
      expr::NodeValue* nv = order.back();
      order.pop_back();
      nv->d_rc = 0;
      markForDeletion(nv);
    }
  }
  d_nodePool.erase(&expr::NodeValue::null());
  delete d_attributeManager;
  d_attributeManager = nullptr;
}

void NodeManager::markForDeletion(expr::NodeValue* nv)
{
  if (!nv->d_inZombieSet)
  {
    nv->d_inZombieSet = 1;
    d_zombies.push_back(nv);
  }
  if (safeToReclaimZombies() && d_zombies.size() > s_zombieThreshold)
  {
    reclaimZombies();
  }
}

void NodeManager::markRefCountMaxedOut(expr::NodeValue* nv)
{
  d_saturatedValues.push_back(nv);
}

void NodeManager::reclaimZombies()
{
  struct Reclaiming
  {
    explicit Reclaiming(bool& flag) : d_flag(flag) { d_flag = true; }
    ~Reclaiming() { d_flag = false; }
    bool& d_flag;
  } reclaiming(d_reclaiming);

  // The queue becomes the batch, and the old batch's storage the queue for
  // the values that die while this batch is reclaimed.
  std::vector<expr::NodeValue*>& list = d_reclaimBatch;
  list.clear();
  list.swap(d_zombies);
  size_t kept = 0;
  for (expr::NodeValue* nv : list)
  {
    nv->d_inZombieSet = 0;
    if (nv->d_rc == 0)
    {
      list[kept++] = nv;
    }
  }
  list.resize(kept);
  for (expr::NodeValue* nv : list)
  {
    if (nv->d_rc != 0)
    {
      continue;
    }
    MetaKind mk = nv->getMetaKind();
    if (mk != kind::metakind::VARIABLE && mk != kind::metakind::NULLARY_OPERATOR)
    {
      d_nodePool.erase(nv);
    }
    // Attributes go before the memory, so a recycled address never
    // inherits a stale type or name.
    d_attributeManager->deleteAllAttributes(nv);
    expr::NodeValue** c = nv->children();
    for (uint32_t i = 0, n = nv->d_nchildren; i < n; ++i)
    {
      c[i]->dec();
    }
    if (mk == kind::metakind::CONSTANT)
    {
      kind::metakind::deleteNodeValueConstant(nv);
    }
    std::free(nv);
  }
  list.clear();
}

std::vector<expr::NodeValue*> NodeManager::TopologicalSort(
    const std::vector<expr::NodeValue*>& roots)
{
  std::vector<expr::NodeValue*> order;
  std::unordered_set<expr::NodeValue*> visited;
  std::unordered_set<expr::NodeValue*> rootSet(roots.begin(), roots.end());
  std::vector<std::pair<expr::NodeValue*, bool>> stack;
  for (expr::NodeValue* root : roots)
  {
    if (visited.count(root))
    {
      continue;
    }
    stack.emplace_back(root, false);
    while (!stack.empty())
    {
      auto [nv, done] = stack.back();
      if (done)
      {
        stack.pop_back();
        if (rootSet.count(nv))
        {
          order.push_back(nv);
        }
        continue;
      }
      if (visited.count(nv))
      {
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      visited.insert(nv);
      for (auto i = nv->begin<TNode>(), end = nv->end<TNode>(); i != end; ++i)
      {
        stack.emplace_back((*i).getNodeValue(), false);
      }
    }
  }
  return order;
}

void NodeManager::deleteAttributes(const expr::attr::AttrIdVec& ids)
{
  d_attributeManager->deleteAttributes(ids);
}

// Terms.

Node NodeManager::mkNode(Kind kind, TNode child1)
{
  NodeBuilder nb(child1.getNodeManager(), kind);
  nb << child1;
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, TNode child1, TNode child2)
{
  NodeBuilder nb(child1.getNodeManager(), kind);
  nb << child1 << child2;
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, TNode child1, TNode child2, TNode child3)
{
  NodeBuilder nb(child1.getNodeManager(), kind);
  nb << child1 << child2 << child3;
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, std::initializer_list<TNode> children)
{
  NodeBuilder nb(this, kind);
  nb.append(children.begin(), children.end());
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, const std::vector<Node>& children)
{
  NodeBuilder nb(this, kind);
  nb.append(children.begin(), children.end());
  return nb.constructNode();
}

Node NodeManager::mkNode(Kind kind, const std::vector<TNode>& children)
{
  NodeBuilder nb(this, kind);
  nb.append(children.begin(), children.end());
  return nb.constructNode();
}

namespace {

/** Starts a builder for an application of the operator opNode. */
void initOperatorBuilder(NodeBuilder& nb, TNode opNode)
{
  nb << kind::operatorToKind(opNode.getNodeValue());
  if (opNode.getKind() != kind::BUILTIN)
  {
    nb << opNode;
  }
}

}  // namespace

Node NodeManager::mkNode(TNode opNode, std::initializer_list<TNode> children)
{
  NodeBuilder nb(this);
  initOperatorBuilder(nb, opNode);
  nb.append(children.begin(), children.end());
  return nb.constructNode();
}

Node NodeManager::mkNode(TNode opNode, TNode child1, TNode child2)
{
  NodeBuilder nb(opNode.getNodeManager());
  initOperatorBuilder(nb, opNode);
  nb << child1 << child2;
  return nb.constructNode();
}

Node NodeManager::mkNode(TNode opNode, TNode child1, TNode child2, TNode child3)
{
  NodeBuilder nb(opNode.getNodeManager());
  initOperatorBuilder(nb, opNode);
  nb << child1 << child2 << child3;
  return nb.constructNode();
}

Node NodeManager::mkAnd(const std::vector<Node>& children)
{
  if (children.empty())
  {
    return mkConst(true);
  }
  if (children.size() == 1)
  {
    return children[0];
  }
  return mkNode(kind::AND, children);
}

Node NodeManager::mkAnd(const std::vector<TNode>& children)
{
  if (children.empty())
  {
    return mkConst(true);
  }
  if (children.size() == 1)
  {
    return children[0];
  }
  return mkNode(kind::AND, children);
}

Node NodeManager::mkOr(const std::vector<Node>& children)
{
  if (children.empty())
  {
    return mkConst(false);
  }
  if (children.size() == 1)
  {
    return children[0];
  }
  return mkNode(kind::OR, children);
}

Node NodeManager::mkAssociative(Kind kind, const std::vector<Node>& children)
{
  AlwaysAssert(kind::isAssociative(kind)) << "Illegal kind in mkAssociative";
  const size_t max = kind::metakind::getMaxArityForKind(kind);
  if (children.size() <= max)
  {
    return mkNode(kind, children);
  }
  const size_t min = kind::metakind::getMinArityForKind(kind);
  std::vector<Node> newChildren;
  auto it = children.begin();
  auto end = children.end();
  while (it != end && size_t(end - it) > max)
  {
    NodeBuilder nb(this, kind);
    nb.append(it, it + max);
    newChildren.push_back(nb.constructNode());
    it += max;
  }
  for (; it != end; ++it)
  {
    newChildren.push_back(*it);
  }
  AlwaysAssert(newChildren.size() >= min)
      << "Too few new children in mkAssociative";
  return mkAssociative(kind, newChildren);
}

Node NodeManager::mkLeftAssociative(Kind kind, const std::vector<Node>& children)
{
  Node n = children[0];
  for (size_t i = 1; i < children.size(); ++i)
  {
    n = mkNode(kind, n, children[i]);
  }
  return n;
}

Node NodeManager::mkRightAssociative(Kind kind,
                                     const std::vector<Node>& children)
{
  Node n = children.back();
  for (size_t i = children.size() - 1; i > 0; --i)
  {
    n = mkNode(kind, children[i - 1], n);
  }
  return n;
}

Node NodeManager::mkChain(Kind kind, const std::vector<Node>& children)
{
  if (children.size() == 2)
  {
    return mkNode(kind, children[0], children[1]);
  }
  std::vector<Node> links;
  for (size_t i = 0; i + 1 < children.size(); ++i)
  {
    links.push_back(mkNode(kind, children[i], children[i + 1]));
  }
  return mkNode(kind::AND, links);
}

Node NodeManager::mkLeaf(Kind k, const TypeNode& type, bool checked)
{
  Node n = NodeBuilder(this, k).constructNode();
  setAttribute(n, TypeAttr(), type);
  if (checked)
  {
    setAttribute(n, TypeCheckedAttr(), true);
  }
  return n;
}

Node NodeManager::mkVar(const std::string& name,
                        const TypeNode& type,
                        bool fresh)
{
  if (!fresh)
  {
    auto key = std::make_pair(name, type);
    auto it = d_namedVariableCache.find(key);
    if (it != d_namedVariableCache.end())
    {
      return it->second;
    }
    Node n = mkLeaf(kind::VARIABLE, type, true);
    setAttribute(n, VarNameAttr(), name);
    d_namedVariableCache[key] = n;
    return n;
  }
  Node n = mkLeaf(kind::VARIABLE, type, true);
  setAttribute(n, VarNameAttr(), name);
  return n;
}

Node NodeManager::mkVar(const TypeNode& type)
{
  return type.getNodeManager()->mkLeaf(kind::VARIABLE, type, true);
}

Node NodeManager::mkBoundVar(const TypeNode& type)
{
  return type.getNodeManager()->mkLeaf(kind::BOUND_VARIABLE, type, true);
}

Node NodeManager::mkBoundVar(const std::string& name, const TypeNode& type)
{
  Node n = mkBoundVar(type);
  type.getNodeManager()->setAttribute(n, VarNameAttr(), name);
  return n;
}

Node NodeManager::mkInstConstant(const TypeNode& type)
{
  return type.getNodeManager()->mkLeaf(kind::INST_CONSTANT, type, true);
}

Node NodeManager::mkRawSymbol(const std::string& name, const TypeNode& type)
{
  NodeManager* nm = type.getNodeManager();
  Node n = nm->mkLeaf(kind::RAW_SYMBOL, type, true);
  nm->setAttribute(n, VarNameAttr(), name);
  return n;
}

Node NodeManager::mkNullaryOperator(const TypeNode& type, Kind kind)
{
  std::map<TypeNode, Node>& cache = d_nullaryOperatorCache[kind];
  auto it = cache.find(type);
  if (it != cache.end())
  {
    return it->second;
  }
  Node n = mkLeaf(kind, type, false);
  cache[type] = n;
  return n;
}

Node NodeManager::mkDummySkolem(const std::string& prefix,
                                const TypeNode& type,
                                SkolemFlags flags)
{
  return type.getNodeManager()->getSkolemManager()->mkDummySkolem(
      prefix, type, flags);
}

bool NodeManager::hasOperator(Kind k)
{
  MetaKind mk = kind::metaKindOf(k);
  return mk == kind::metakind::OPERATOR || mk == kind::metakind::PARAMETERIZED;
}

bool NodeManager::isNAryKind(Kind k)
{
  return kind::metakind::getMaxArityForKind(k) == expr::NodeValue::MAX_CHILDREN;
}

Kind NodeManager::getKindForFunction(TNode fun)
{
  TypeNode t = fun.getType();
  if (t.isFunction())
  {
    return kind::APPLY_UF;
  }
  if (t.isDatatypeConstructor())
  {
    return kind::APPLY_CONSTRUCTOR;
  }
  if (t.isDatatypeSelector())
  {
    return kind::APPLY_SELECTOR;
  }
  if (t.isDatatypeTester())
  {
    return kind::APPLY_TESTER;
  }
  if (t.isDatatypeUpdater())
  {
    return kind::APPLY_UPDATER;
  }
  return kind::UNDEFINED_KIND;
}

Node NodeManager::mkGroundTerm(const TypeNode& type)
{
  return kind::mkGroundTerm(type);
}

Node NodeManager::mkGroundValue(const TypeNode& type)
{
  // The first value of the type's enumerator, for the types whose
  // enumerators exist.
  if (type.isDatatype())
  {
    return type.getDType().mkGroundValue(type);
  }
  if (type.isUninterpretedSort())
  {
    return type.getNodeManager()->mkConst(
        UninterpretedSortValue(type, Integer(0)));
  }
  if (type.isBoolean())
  {
    return type.getNodeManager()->mkConst(false);
  }
  throwNotYetSupported("ground values of types");
}

// Types of terms.

TypeNode NodeManager::getType(TNode n, bool check, std::ostream* errOut)
{
  NodeManager* nm = n.getNodeManager();
  expr::attr::AttributeManager* am = nm->d_attributeManager;
  TypeNode r;
  bool hasType = am->hasAttribute(n.getNodeValue(), TypeAttr(), &r);
  if (hasType
      && (!check || am->getAttribute(n.getNodeValue(), TypeCheckedAttr())))
  {
    return r;
  }
  // Children before parents, with an explicit stack: terms may be far
  // deeper than the native stack. A node maps to true once its type was
  // asked for in this walk.
  std::vector<TNode> stack{n};
  std::unordered_map<TNode, bool, TNodeHashFunction> visited;
  while (!stack.empty())
  {
    TNode c = stack.back();
    stack.pop_back();
    expr::NodeValue* cv = c.getNodeValue();
    if (am->hasAttribute(cv, TypeAttr())
        && (!check || am->getAttribute(cv, TypeCheckedAttr())))
    {
      continue;
    }
    auto it = visited.find(c);
    if (it == visited.end())
    {
      if (!check)
      {
        TypeNode t = expr::TypeChecker::preComputeType(nm, c);
        if (!t.isNull())
        {
          visited[c] = true;
          r = t;
          am->setAttribute(cv, TypeAttr(), t);
          continue;
        }
      }
      visited[c] = false;
      stack.push_back(c);
      for (TNode child : c)
      {
        stack.push_back(child);
      }
    }
    else if (!it->second)
    {
      it->second = true;
      r = expr::TypeChecker::computeType(nm, c, check, errOut);
      if (r.isNull())
      {
        return r;
      }
      am->setAttribute(cv, TypeAttr(), r);
      if (check)
      {
        am->setAttribute(cv, TypeCheckedAttr(), true);
      }
    }
  }
  return r;
}

// Constants.

Node NodeManager::mkConstReal(const Rational& r)
{
  return mkConst(kind::CONST_RATIONAL, r);
}

Node NodeManager::mkConstInt(const Rational& r)
{
  return mkConst(kind::CONST_INTEGER, r);
}

Node NodeManager::mkConstRealOrInt(const Rational& r)
{
  return r.isIntegral() ? mkConstInt(r) : mkConstReal(r);
}

Node NodeManager::mkConstRealOrInt(const TypeNode& type, const Rational& r)
{
  NodeManager* nm = type.getNodeManager();
  return type.isInteger() ? nm->mkConstInt(r) : nm->mkConstReal(r);
}

Node NodeManager::mkRealAlgebraicNumber(const RealAlgebraicNumber& ran)
{
  if (ran.isRational())
  {
    return mkConstRealOrInt(ran.toRational());
  }
  // The pool may hold an equal number in another representation; a stored
  // representation that is rational gives a rational constant.
  Node inner = mkConst(kind::REAL_ALGEBRAIC_NUMBER_OP, ran);
  while (true)
  {
    const RealAlgebraicNumber& stored = inner.getConst<RealAlgebraicNumber>();
    if (stored.isRational())
    {
      return mkConstRealOrInt(stored.toRational());
    }
    if (stored == ran)
    {
      break;
    }
    inner = mkConst(kind::REAL_ALGEBRAIC_NUMBER_OP, RealAlgebraicNumber(stored));
  }
  NodeBuilder nb(this, kind::REAL_ALGEBRAIC_NUMBER);
  nb << inner;
  return nb.constructNode();
}

// Types.

TypeNode NodeManager::mkBitVectorType(uint32_t size)
{
  return mkConstInternal<TypeNode, BitVectorSize>(kind::BITVECTOR_TYPE,
                                                  BitVectorSize(size));
}

TypeNode NodeManager::mkFloatingPointType(uint32_t exp, uint32_t sig)
{
  return mkFloatingPointType(FloatingPointSize(exp, sig));
}

TypeNode NodeManager::mkFloatingPointType(const FloatingPointSize& fs)
{
  return mkConstInternal<TypeNode, FloatingPointSize>(kind::FLOATINGPOINT_TYPE,
                                                      fs);
}

TypeNode NodeManager::mkFiniteFieldType(const Integer& size)
{
  return mkConstInternal<TypeNode, FfSize>(kind::FINITE_FIELD_TYPE,
                                           FfSize(size));
}

TypeNode NodeManager::mkTypeNode(Kind kind, const TypeNode& child)
{
  NodeBuilder nb(this, kind);
  nb << child;
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkTypeNode(Kind kind,
                                 const TypeNode& child1,
                                 const TypeNode& child2)
{
  NodeBuilder nb(this, kind);
  nb << child1 << child2;
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkFunctionType(const std::vector<TypeNode>& sorts)
{
  TypeNode range = sorts.back();
  std::vector<TypeNode> extra;
  while (range.isFunction())
  {
    std::vector<TypeNode> args = range.getArgTypes();
    extra.insert(extra.end(), args.begin(), args.end());
    range = range.getRangeType();
  }
  NodeBuilder nb(this, kind::FUNCTION_TYPE);
  for (size_t i = 0; i + 1 < sorts.size(); ++i)
  {
    nb << sorts[i];
  }
  nb.append(extra);
  nb << range;
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkFunctionType(const TypeNode& domain,
                                     const TypeNode& range)
{
  return mkFunctionType(std::vector<TypeNode>{domain, range});
}

TypeNode NodeManager::mkFunctionType(const std::vector<TypeNode>& argTypes,
                                     const TypeNode& range)
{
  std::vector<TypeNode> sorts(argTypes);
  sorts.push_back(range);
  return mkFunctionType(sorts);
}

TypeNode NodeManager::mkPredicateType(const std::vector<TypeNode>& sorts)
{
  return mkFunctionType(sorts, booleanType());
}

TypeNode NodeManager::mkArrayType(const TypeNode& indexType,
                                  const TypeNode& elementType)
{
  return indexType.getNodeManager()->mkTypeNode(
      kind::ARRAY_TYPE, indexType, elementType);
}

TypeNode NodeManager::mkBagType(const TypeNode& elementType)
{
  return mkTypeNode(kind::BAG_TYPE, elementType);
}

TypeNode NodeManager::mkSequenceType(const TypeNode& elementType)
{
  return mkTypeNode(kind::SEQUENCE_TYPE, elementType);
}

TypeNode NodeManager::mkConstructorType(const std::vector<TypeNode>& argTypes,
                                        const TypeNode& range)
{
  NodeBuilder nb(this, kind::CONSTRUCTOR_TYPE);
  nb.append(argTypes);
  nb << range;
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkSelectorType(const TypeNode& domain,
                                     const TypeNode& range)
{
  return mkTypeNode(kind::SELECTOR_TYPE, domain, range);
}

TypeNode NodeManager::mkTesterType(const TypeNode& domain)
{
  return mkTypeNode(kind::TESTER_TYPE, domain);
}

TypeNode NodeManager::mkDatatypeUpdateType(const TypeNode& domain,
                                           const TypeNode& range)
{
  return mkTypeNode(kind::UPDATER_TYPE, domain, range);
}

TypeNode NodeManager::mkSort()
{
  return NodeBuilder(this, kind::SORT_TYPE).constructTypeNode();
}

TypeNode NodeManager::mkSort(const std::string& name, bool fresh)
{
  return mkSortConstructor(name, 0, fresh);
}

TypeNode NodeManager::mkSortConstructor(const std::string& name,
                                        uint64_t arity,
                                        bool fresh)
{
  if (fresh)
  {
    return mkSortConstructorInternal(name, arity);
  }
  auto key = std::make_pair(name, arity);
  auto it = d_sortConstructorCache.find(key);
  if (it != d_sortConstructorCache.end())
  {
    return it->second;
  }
  TypeNode t = mkSortConstructorInternal(name, arity);
  d_sortConstructorCache[key] = t;
  return t;
}

TypeNode NodeManager::mkSortConstructorInternal(const std::string& name,
                                                uint64_t arity)
{
  TypeNode t = NodeBuilder(this, kind::SORT_TYPE).constructTypeNode();
  setAttribute(t, VarNameAttr(), name);
  if (arity != 0)
  {
    setAttribute(t, SortArityAttr(), arity);
  }
  return t;
}

TypeNode NodeManager::mkSort(const TypeNode& constructor,
                             const std::vector<TypeNode>& children)
{
  NodeBuilder nb(this, kind::INSTANTIATED_SORT_TYPE);
  nb << constructor;
  nb.append(children);
  return nb.constructTypeNode();
}

TypeNode NodeManager::mkUnresolvedDatatypeSort(const std::string& name,
                                               uint64_t arity)
{
  TypeNode t = mkSortConstructorInternal(name, arity);
  setAttribute(t, UnresolvedDatatypeAttr(), true);
  return t;
}

bool NodeManager::isSortKindAbstractable(Kind k)
{
  switch (k)
  {
    case kind::ABSTRACT_TYPE:
    case kind::FUNCTION_TYPE:
    case kind::BITVECTOR_TYPE:
    case kind::FINITE_FIELD_TYPE:
    case kind::FLOATINGPOINT_TYPE:
    case kind::ARRAY_TYPE:
    case kind::TUPLE_TYPE:
    case kind::SET_TYPE:
    case kind::BAG_TYPE:
    case kind::SEQUENCE_TYPE: return true;
    default: return false;
  }
}

TypeNode NodeManager::mkAbstractType(Kind k)
{
  TypeNode q = mkConstInternal<TypeNode, AbstractType>(
      kind::ABSTRACT_TYPE, AbstractType(kind::ABSTRACT_TYPE));
  switch (k)
  {
    case kind::ARRAY_TYPE: return mkArrayType(q, q);
    case kind::SET_TYPE: return mkTypeNode(kind::SET_TYPE, q);
    case kind::BAG_TYPE: return mkBagType(q);
    case kind::SEQUENCE_TYPE: return mkSequenceType(q);
    default:
      return mkConstInternal<TypeNode, AbstractType>(kind::ABSTRACT_TYPE,
                                                     AbstractType(k));
  }
}

Node NodeManager::mkOracle(const Oracle& oracle)
{
  Node n = NodeBuilder(this, kind::ORACLE).constructNode();
  setAttribute(n, TypeAttr(), builtinOperatorType());
  setAttribute(n, TypeCheckedAttr(), true);
  setAttribute(n, OracleIndexAttr(), d_oracleList.size());
  d_oracleList.emplace_back(new Oracle(oracle));
  return n;
}

const Oracle* NodeManager::getOracleFor(TNode n) const
{
  uint64_t i = d_attributeManager->getAttribute(n.getNodeValue(),
                                                OracleIndexAttr());
  return d_oracleList[i].get();
}

Node NodeManager::getBoundVarListForFunctionType(const TypeNode& type)
{
  NodeManager* nm = type.getNodeManager();
  Node list = type.getAttribute(LambdaBoundVarListAttr());
  if (!list.isNull())
  {
    return list;
  }
  NodeBuilder nb(nm, kind::BOUND_VAR_LIST);
  for (uint32_t i = 0, n = type.getNumChildren(); i + 1 < n; ++i)
  {
    nb << mkBoundVar(type[i]);
  }
  list = nb.constructNode();
  nm->setAttribute(type, LambdaBoundVarListAttr(), list);
  return list;
}

}  // namespace tovra::internal
