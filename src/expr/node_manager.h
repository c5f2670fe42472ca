// The owner of every node of one term manager: the hash-consing pool, node
// ids, deferred reclamation of nodes whose count fell to zero, the makers
// of terms, constants and types, and type computation.
#ifndef TOVRA__EXPR__NODE_MANAGER_H
#define TOVRA__EXPR__NODE_MANAGER_H

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "expr/attribute.h"
#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node.h"
#include "expr/node_builder.h"
#include "expr/node_manager_attributes.h"
#include "expr/node_value.h"
#include "expr/node_value_pool.h"
#include "expr/oracle.h"
#include "expr/skolem_manager.h"
#include "expr/type_node.h"
#include "util/poly/context.h"

namespace tovra::internal {

class BoundVarManager;
class DType;
class FloatingPointSize;
class Integer;
class Rational;
class RealAlgebraicNumber;

class NodeManager
{
  friend class NodeBuilder;
  friend class expr::NodeValue;

 public:
  /** Zombies are reclaimed once more than this many wait. */
  static constexpr size_t s_zombieThreshold = 5000;

  NodeManager();
  ~NodeManager();
  NodeManager(const NodeManager&) = delete;
  NodeManager& operator=(const NodeManager&) = delete;

  SkolemManager* getSkolemManager() { return d_skolemManager.get(); }
  BoundVarManager* getBoundVarManager() { return d_boundVarManager.get(); }
  /** The polynomial-library context of this node manager. */
  poly::Context& getPolyContext() { return d_polyContext; }
  expr::attr::AttributeManager* getAttributeManager()
  {
    return d_attributeManager;
  }

  // Pool, ids and reclamation.

  /** Frees the zombies whose count is still zero. */
  void reclaimZombies();
  bool safeToReclaimZombies() const
  {
    return !d_reclaiming && !d_attributeManager->inGarbageCollection();
  }
  /** The roots in dependency order: each after the roots below it. */
  static std::vector<expr::NodeValue*> TopologicalSort(
      const std::vector<expr::NodeValue*>& roots);
  void deleteAttributes(const expr::attr::AttrIdVec& ids);
  size_t poolSize() const { return d_nodePool.size(); }
  size_t numZombies() const { return d_zombies.size(); }

  // Terms.

  static Node mkNode(Kind kind, TNode child1);
  static Node mkNode(Kind kind, TNode child1, TNode child2);
  static Node mkNode(Kind kind, TNode child1, TNode child2, TNode child3);
  Node mkNode(Kind kind, std::initializer_list<TNode> children);
  Node mkNode(Kind kind, const std::vector<Node>& children);
  Node mkNode(Kind kind, const std::vector<TNode>& children);
  Node mkNode(TNode opNode, std::initializer_list<TNode> children);
  static Node mkNode(TNode opNode, TNode child1, TNode child2);
  static Node mkNode(TNode opNode, TNode child1, TNode child2, TNode child3);

  Node mkAnd(const std::vector<Node>& children);
  Node mkAnd(const std::vector<TNode>& children);
  Node mkOr(const std::vector<Node>& children);
  /** A node of an associative kind, split where it has too many children. */
  Node mkAssociative(Kind kind, const std::vector<Node>& children);
  Node mkLeftAssociative(Kind kind, const std::vector<Node>& children);
  Node mkRightAssociative(Kind kind, const std::vector<Node>& children);
  /** (c0 k c1) and (c1 k c2) and ... */
  Node mkChain(Kind kind, const std::vector<Node>& children);

  /** A free variable; unless fresh, the same one for the same name and type. */
  Node mkVar(const std::string& name, const TypeNode& type, bool fresh = true);
  static Node mkVar(const TypeNode& type);
  static Node mkBoundVar(const TypeNode& type);
  static Node mkBoundVar(const std::string& name, const TypeNode& type);
  static Node mkInstConstant(const TypeNode& type);
  static Node mkRawSymbol(const std::string& name, const TypeNode& type);
  /** The nullary operator of a kind and type, made once. */
  Node mkNullaryOperator(const TypeNode& type, Kind kind);
  static Node mkDummySkolem(const std::string& prefix,
                            const TypeNode& type,
                            SkolemFlags flags = SkolemFlags::NONE);

  /** The operator node of a kind (null for kinds without one). */
  TNode operatorOf(Kind k) const { return TNode(d_operatorNodes[k]); }
  static bool hasOperator(Kind k);
  static bool isNAryKind(Kind k);
  static Kind getKindForFunction(TNode fun);
  static Node mkGroundTerm(const TypeNode& type);
  static Node mkGroundValue(const TypeNode& type);

  template <class AttrKind>
  void setAttribute(TNode n,
                    const AttrKind& attr,
                    const typename AttrKind::value_type& value)
  {
    d_attributeManager->setAttribute(n.getNodeValue(), attr, value);
  }
  template <class AttrKind>
  void setAttribute(const TypeNode& n,
                    const AttrKind& attr,
                    const typename AttrKind::value_type& value)
  {
    d_attributeManager->setAttribute(n.getNodeValue(), attr, value);
  }

  // Types of terms.

  /**
   * The type of n, computed bottom-up and cached; the null type when a type
   * rule fails (its complaint goes to errOut when given).
   */
  static TypeNode getType(TNode n, bool check = false, std::ostream* errOut = nullptr);

  // Constants.

  template <class T>
  Node mkConst(const T& val)
  {
    return mkConstInternal<Node, T>(kind::metakind::ConstantKindOf<T>::value,
                                    val);
  }
  template <class T>
  Node mkConst(Kind k, const T& val)
  {
    return mkConstInternal<Node, T>(k, val);
  }
  template <class NodeClass, class T>
  NodeClass mkConstInternal(Kind k, const T& val);
  Node mkConstReal(const Rational& r);
  /** r must be integral. */
  Node mkConstInt(const Rational& r);
  /** An integer constant when r is integral, else a rational one. */
  Node mkConstRealOrInt(const Rational& r);
  /** An integer constant when type is the integer type. */
  static Node mkConstRealOrInt(const TypeNode& type, const Rational& r);
  /** A rational constant, or a REAL_ALGEBRAIC_NUMBER term. */
  Node mkRealAlgebraicNumber(const RealAlgebraicNumber& ran);

  // Types.

  TypeNode builtinOperatorType() { return mkTypeConst(BUILTIN_OPERATOR_TYPE); }
  TypeNode sExprType() { return mkTypeConst(SEXPR_TYPE); }
  TypeNode booleanType() { return mkTypeConst(BOOLEAN_TYPE); }
  TypeNode realType() { return mkTypeConst(REAL_TYPE); }
  TypeNode integerType() { return mkTypeConst(INTEGER_TYPE); }
  TypeNode roundingModeType() { return mkTypeConst(ROUNDINGMODE_TYPE); }
  TypeNode stringType() { return mkTypeConst(STRING_TYPE); }
  TypeNode regExpType() { return mkTypeConst(REGEXP_TYPE); }
  TypeNode boundVarListType() { return mkTypeConst(BOUND_VAR_LIST_TYPE); }
  TypeNode instPatternType() { return mkTypeConst(INST_PATTERN_TYPE); }
  TypeNode instPatternListType()
  {
    return mkTypeConst(INST_PATTERN_LIST_TYPE);
  }

  TypeNode mkBitVectorType(uint32_t size);
  TypeNode mkFloatingPointType(uint32_t exp, uint32_t sig);
  TypeNode mkFloatingPointType(const FloatingPointSize& fs);
  TypeNode mkFiniteFieldType(const Integer& size);
  TypeNode mkTypeNode(Kind kind, const TypeNode& child);
  TypeNode mkTypeNode(Kind kind, const TypeNode& child1, const TypeNode& child2);
  /** Argument types then range; a function-typed range is flattened. */
  TypeNode mkFunctionType(const std::vector<TypeNode>& sorts);
  TypeNode mkFunctionType(const TypeNode& domain, const TypeNode& range);
  TypeNode mkFunctionType(const std::vector<TypeNode>& argTypes,
                          const TypeNode& range);
  TypeNode mkPredicateType(const std::vector<TypeNode>& sorts);
  static TypeNode mkArrayType(const TypeNode& indexType,
                              const TypeNode& elementType);
  TypeNode mkBagType(const TypeNode& elementType);
  TypeNode mkSequenceType(const TypeNode& elementType);
  TypeNode mkConstructorType(const std::vector<TypeNode>& argTypes,
                             const TypeNode& range);
  TypeNode mkSelectorType(const TypeNode& domain, const TypeNode& range);
  TypeNode mkTesterType(const TypeNode& domain);
  TypeNode mkDatatypeUpdateType(const TypeNode& domain, const TypeNode& range);

  /** A new nameless uninterpreted sort. */
  TypeNode mkSort();
  TypeNode mkSort(const std::string& name, bool fresh = true);
  TypeNode mkSortConstructor(const std::string& name,
                             uint64_t arity,
                             bool fresh = true);
  TypeNode mkSortConstructorInternal(const std::string& name, uint64_t arity);
  /** The instantiation of a sort constructor. */
  TypeNode mkSort(const TypeNode& constructor,
                  const std::vector<TypeNode>& children);
  TypeNode mkUnresolvedDatatypeSort(const std::string& name, uint64_t arity = 0);
  static bool isSortKindAbstractable(Kind k);
  TypeNode mkAbstractType(Kind k);

  Node mkOracle(const Oracle& oracle);
  const Oracle* getOracleFor(TNode n) const;
  static Node getBoundVarListForFunctionType(const TypeNode& type);

  // Datatypes.

  /** The type of a copy of the declaration (which is left unchanged). */
  TypeNode mkDatatypeType(const DType& datatype);
  /** The types of mutually recursive declarations, in their order. */
  std::vector<TypeNode> mkMutualDatatypeTypes(
      const std::vector<DType>& datatypes);
  /** The tuple type of the component types, made once per list. */
  TypeNode mkTupleType(const std::vector<TypeNode>& types);
  /** The record type of the (name, type) fields, made once per list. */
  TypeNode mkRecordType(
      const std::vector<std::pair<std::string, TypeNode>>& fields);
  /** The nullable type of type, made once per type. */
  TypeNode mkNullableType(const TypeNode& type);
  /**
   * The type of kind k over children, for rebuilding a type with new
   * children: tuple and nullable types come from their caches, so that
   * they have a declaration behind them.
   */
  TypeNode mkCompositeType(Kind k, const std::vector<TypeNode>& children);
  /** The datatype declaration behind a datatype type. */
  const DType& getDTypeFor(const TypeNode& type) const;
  /** The same for a node that holds a datatype type. */
  const DType& getDTypeFor(TNode n) const;
  const DType& getDTypeForIndex(size_t index) const;

 private:
  class TupleTypeCache;
  class RecTypeCache;

  std::vector<TypeNode> mkMutualDatatypeTypesInternal(
      const std::vector<DType>& datatypes,
      const std::set<TypeNode>& unresolvedTypes);
  /**
   * The type of a tuple, record or nullable declaration. Placeholder sorts
   * in its fields stay: they belong to a block being declared, whose
   * resolution replaces them.
   */
  TypeNode mkDatatypeTypeKeepingPlaceholders(const DType& datatype);

  uint64_t nextId() { return d_nextNodeId++; }
  expr::NodeValue* poolLookup(const expr::NodeValue* key, uint64_t& hash) const
  {
    hash = expr::NodeValuePool::slotHash(key);
    return d_nodePool.find(key, hash);
  }
  void poolInsert(expr::NodeValue* nv, uint64_t hash)
  {
    d_nodePool.insert(nv, hash);
  }
  void markForDeletion(expr::NodeValue* nv);
  void markRefCountMaxedOut(expr::NodeValue* nv);
  TypeNode mkTypeConst(TypeConstant tc)
  {
    return mkConstInternal<TypeNode, TypeConstant>(kind::TYPE_CONSTANT, tc);
  }
  /** A leaf of the given kind with its type recorded. */
  Node mkLeaf(Kind k, const TypeNode& type, bool checked);

  std::unique_ptr<SkolemManager> d_skolemManager;
  std::unique_ptr<BoundVarManager> d_boundVarManager;
  poly::Context d_polyContext;
  expr::NodeValuePool d_nodePool;
  uint64_t d_nextNodeId;
  expr::attr::AttributeManager* d_attributeManager;
  bool d_reclaiming;
  /** Values whose count fell to zero; each is marked while queued. */
  std::vector<expr::NodeValue*> d_zombies;
  /**
   * The batch being reclaimed; kept between batches so that reclaiming
   * makes no large allocation (which would make the allocator consolidate
   * every small chunk freed so far).
   */
  std::vector<expr::NodeValue*> d_reclaimBatch;
  std::vector<expr::NodeValue*> d_saturatedValues;
  std::array<Node, kind::LAST_KIND> d_operatorNodes;
  std::map<Kind, std::map<TypeNode, Node>> d_nullaryOperatorCache;
  std::vector<std::unique_ptr<Oracle>> d_oracleList;
  std::map<std::pair<std::string, uint64_t>, TypeNode> d_sortConstructorCache;
  std::map<std::pair<std::string, TypeNode>, Node> d_namedVariableCache;
  /** The position of a declaration is its datatype index. */
  std::vector<std::unique_ptr<DType>> d_datatypes;
  std::unique_ptr<TupleTypeCache> d_tupleTypeCache;
  std::unique_ptr<RecTypeCache> d_recordTypeCache;
  std::map<TypeNode, TypeNode> d_nullableTypeCache;
};

template <class NodeClass, class T>
NodeClass NodeManager::mkConstInternal(Kind k, const T& val)
{
  static_assert(alignof(T) <= alignof(expr::NodeValue*),
                "payloads are stored right after the node value header");
  // The lookup key lives on the stack and points at the caller's value, so
  // finding an existing constant allocates and copies nothing.
  alignas(expr::NodeValue) unsigned char
      keyBuf[sizeof(expr::NodeValue) + sizeof(expr::NodeValue*)];
  expr::NodeValue* key = new (keyBuf) expr::NodeValue();
  key->d_id = 0;
  key->d_rc = 0;
  key->d_kind = expr::NodeValue::kindToDKind(k);
  key->d_nchildren = 1;
  key->d_inZombieSet = 0;
  key->d_hasAttributes = 0;
  key->d_nm = this;
  key->children()[0] =
      reinterpret_cast<expr::NodeValue*>(const_cast<T*>(&val));
  uint64_t hash;
  expr::NodeValue* found = poolLookup(key, hash);
  if (found != nullptr)
  {
    return NodeClass(found);
  }
  void* p = std::malloc(sizeof(expr::NodeValue) + sizeof(T));
  if (p == nullptr)
  {
    throw std::bad_alloc();
  }
  expr::NodeValue* nv = new (p) expr::NodeValue();
  try
  {
    new (nv->payloadSlot()) T(val);
  }
  catch (...)
  {
    std::free(p);
    throw;
  }
  nv->d_rc = 0;
  nv->d_kind = expr::NodeValue::kindToDKind(k);
  nv->d_nchildren = 0;
  nv->d_inZombieSet = 0;
  nv->d_hasAttributes = 0;
  nv->d_nm = this;
  nv->d_id = nextId();
  poolInsert(nv, hash);
  return NodeClass(nv);
}

template <bool ref_count>
template <class AttrKind>
typename AttrKind::value_type NodeTemplate<ref_count>::getAttribute(
    const AttrKind& attr) const
{
  return getNodeManager()->getAttributeManager()->getAttribute(d_nv, attr);
}

template <class AttrKind>
typename AttrKind::value_type TypeNode::getAttribute(const AttrKind& attr) const
{
  return getNodeManager()->getAttributeManager()->getAttribute(d_nv, attr);
}

template <class AttrKind>
bool TypeNode::hasAttribute(const AttrKind& attr) const
{
  return getNodeManager()->getAttributeManager()->hasAttribute(d_nv, attr);
}

template <class AttrKind>
void TypeNode::setAttribute(const AttrKind& attr,
                            const typename AttrKind::value_type& value)
{
  getNodeManager()->getAttributeManager()->setAttribute(d_nv, attr, value);
}

}  // namespace tovra::internal

#endif
