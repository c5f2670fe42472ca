// The counted handle to a type: a node of the node manager's DAG whose
// kind is a type kind.
#ifndef TOVRA__EXPR__TYPE_NODE_H
#define TOVRA__EXPR__TYPE_NODE_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_value.h"

namespace tovra::internal {

class Cardinality;
class DType;
class NodeManager;
class Integer;
struct TypeNodeHashFunction;
enum class CardinalityClass : uint32_t;

class TypeNode
{
  friend class NodeManager;
  friend class NodeBuilder;

 public:
  using iterator = expr::NodeValue::iterator<TypeNode>;
  using const_iterator = iterator;

  static TypeNode null() { return TypeNode(); }

  TypeNode() : d_nv(&expr::NodeValue::null()) {}
  explicit TypeNode(const expr::NodeValue* nv)
      : d_nv(const_cast<expr::NodeValue*>(nv))
  {
    d_nv->inc();
  }
  TypeNode(const TypeNode& t) : d_nv(t.d_nv) { d_nv->inc(); }
  ~TypeNode() { d_nv->dec(); }
  TypeNode& operator=(const TypeNode& t)
  {
    if (d_nv != t.d_nv)
    {
      expr::NodeValue* old = d_nv;
      d_nv = t.d_nv;
      d_nv->inc();
      old->dec();
    }
    return *this;
  }

  bool isNull() const { return d_nv == &expr::NodeValue::null(); }
  Kind getKind() const { return d_nv->getKind(); }
  MetaKind getMetaKind() const { return d_nv->getMetaKind(); }
  uint64_t getId() const { return d_nv->getId(); }
  NodeManager* getNodeManager() const { return d_nv->getNodeManager(); }
  uint32_t getNumChildren() const { return d_nv->getNumChildren(); }
  TypeNode operator[](uint32_t i) const { return TypeNode(d_nv->getChild(i)); }
  iterator begin() const { return d_nv->begin<TypeNode>(); }
  iterator end() const { return d_nv->end<TypeNode>(); }
  template <class T>
  const T& getConst() const
  {
    return d_nv->getConst<T>();
  }

  bool operator==(const TypeNode& t) const { return d_nv == t.d_nv; }
  bool operator!=(const TypeNode& t) const { return d_nv != t.d_nv; }
  bool operator<(const TypeNode& t) const { return getId() < t.getId(); }
  bool operator<=(const TypeNode& t) const { return getId() <= t.getId(); }
  bool operator>(const TypeNode& t) const { return getId() > t.getId(); }
  bool operator>=(const TypeNode& t) const { return getId() >= t.getId(); }

  /** The type as a term handle (types are nodes). */
  Node toNode() const { return Node(d_nv); }
  TNode toTNode() const { return TNode(d_nv); }
  /** Stores nv into a handle that holds nothing counted yet. */
  void assignNodeValue(expr::NodeValue* nv)
  {
    d_nv = nv;
    d_nv->inc();
  }
  expr::NodeValue* getNodeValue() const { return d_nv; }

  template <class AttrKind>
  typename AttrKind::value_type getAttribute(const AttrKind& attr) const;
  template <class AttrKind>
  bool hasAttribute(const AttrKind& attr) const;
  template <class AttrKind>
  void setAttribute(const AttrKind& attr,
                    const typename AttrKind::value_type& value);

  // Kind tests.
  bool isBoolean() const;
  bool isInteger() const;
  bool isReal() const;
  bool isRealOrInt() const;
  bool isString() const;
  bool isStringLike() const;
  bool isRegExp() const;
  bool isRoundingMode() const;
  bool isBitVector() const { return getKind() == kind::BITVECTOR_TYPE; }
  bool isBitVector(uint32_t width) const;
  bool isFloatingPoint() const { return getKind() == kind::FLOATINGPOINT_TYPE; }
  bool isFloatingPoint(uint32_t exp, uint32_t sig) const;
  bool isFiniteField() const { return getKind() == kind::FINITE_FIELD_TYPE; }
  bool isArray() const { return getKind() == kind::ARRAY_TYPE; }
  bool isSet() const { return getKind() == kind::SET_TYPE; }
  bool isBag() const { return getKind() == kind::BAG_TYPE; }
  bool isSequence() const { return getKind() == kind::SEQUENCE_TYPE; }
  bool isRelation() const;
  bool isFunction() const { return getKind() == kind::FUNCTION_TYPE; }
  bool isFunctionLike() const;
  bool isPredicate() const;
  bool isPredicateLike() const;
  bool isDatatypeConstructor() const
  {
    return getKind() == kind::CONSTRUCTOR_TYPE;
  }
  bool isDatatypeSelector() const { return getKind() == kind::SELECTOR_TYPE; }
  bool isDatatypeTester() const { return getKind() == kind::TESTER_TYPE; }
  bool isDatatypeUpdater() const { return getKind() == kind::UPDATER_TYPE; }
  bool isDatatype() const;
  bool isParametricDatatype() const
  {
    return getKind() == kind::PARAMETRIC_DATATYPE;
  }
  bool isTuple() const { return getKind() == kind::TUPLE_TYPE; }
  bool isNullable() const { return getKind() == kind::NULLABLE_TYPE; }
  bool isRecord() const;
  bool isCodatatype() const;
  bool isSygusDatatype() const;
  bool isUninterpretedSort() const;
  bool isUninterpretedSortConstructor() const;
  bool isInstantiatedUninterpretedSort() const
  {
    return getKind() == kind::INSTANTIATED_SORT_TYPE;
  }
  bool isUnresolvedDatatype() const;
  bool isAbstract() const { return getKind() == kind::ABSTRACT_TYPE; }
  bool isFullyAbstract() const;
  /** Of kind k, or an abstract type that may stand for kind k. */
  bool isMaybeKind(Kind k) const;

  // Accessors; each may only be called on a type of the kind it names.
  TypeNode getArrayIndexType() const { return (*this)[0]; }
  TypeNode getArrayConstituentType() const { return (*this)[1]; }
  TypeNode getSetElementType() const { return (*this)[0]; }
  TypeNode getBagElementType() const { return (*this)[0]; }
  TypeNode getSequenceElementType() const { return (*this)[0]; }
  TypeNode getNullableElementType() const { return (*this)[0]; }
  TypeNode getDatatypeSelectorDomainType() const { return (*this)[0]; }
  TypeNode getDatatypeSelectorRangeType() const { return (*this)[1]; }
  TypeNode getDatatypeTesterDomainType() const { return (*this)[0]; }
  TypeNode getDatatypeConstructorRangeType() const
  {
    return (*this)[getNumChildren() - 1];
  }
  TypeNode getUninterpretedSortConstructor() const { return (*this)[0]; }
  TypeNode getRangeType() const;
  std::vector<TypeNode> getArgTypes() const;
  std::vector<TypeNode> getTupleTypes() const;
  uint32_t getTupleLength() const { return getNumChildren(); }
  std::vector<TypeNode> getInstantiatedParamTypes() const;
  uint32_t getBitVectorSize() const;
  uint32_t getFloatingPointExponentSize() const;
  uint32_t getFloatingPointSignificandSize() const;
  const Integer& getFfSize() const;
  Kind getAbstractedKind() const;
  uint64_t getUninterpretedSortConstructorArity() const;
  bool hasName() const;
  std::string getName() const;
  /** The datatype declaration behind a datatype type. */
  const DType& getDType() const;

  // Unification of types that may contain abstract types.

  /** Unification keeping the more concrete side; null when none. */
  TypeNode leastUpperBound(const TypeNode& t) const;
  /** Unification keeping the more abstract side; null when none. */
  TypeNode greatestLowerBound(const TypeNode& t) const;
  TypeNode unifyInternal(const TypeNode& t, bool isLub) const;
  bool isComparableTo(const TypeNode& t) const;
  /** This type is at least as concrete as t. */
  bool isInstanceOf(const TypeNode& t) const;

  // Instantiation and substitution.

  /**
   * A parametric datatype or a sort constructor applied to params; the
   * number of parameters is not verified.
   */
  TypeNode instantiate(const std::vector<TypeNode>& params) const;
  /** A datatype none of whose parameters is its declared parameter. */
  bool isInstantiatedDatatype() const;
  /** Whether parameter n of a parametric datatype is instantiated. */
  bool isParameterInstantiatedDatatype(size_t n) const;
  bool isInstantiated() const;
  /**
   * This type with every occurrence of type replaced by replacement. The
   * cache belongs to the caller and receives the result for this type.
   */
  TypeNode substitute(
      const TypeNode& type,
      const TypeNode& replacement,
      std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>& cache)
      const;
  /**
   * Simultaneous substitution of each type of a range by the replacement
   * at the same position (the first position when a type is listed twice);
   * the replacement range must be at least as long.
   */
  template <class Iterator1, class Iterator2>
  TypeNode substitute(
      Iterator1 typesBegin,
      Iterator1 typesEnd,
      Iterator2 replacementsBegin,
      Iterator2 replacementsEnd,
      std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>& cache)
      const;

  // Properties of the values of the type.

  /** Computed at each call. */
  Cardinality getCardinality() const;
  /** Whether the type has fewer than n values; false when unknown. */
  bool isCardinalityLessThan(uint64_t n) const;
  /** Cached on the type. */
  CardinalityClass getCardinalityClass() const;
  /** Whether enumeration produces every value of the type; cached. */
  bool isClosedEnumerable() const;
  /** Whether the type has a finite ground term. */
  bool isWellFounded() const;
  /** Whether terms of this type may be arguments and datatype fields. */
  bool isFirstClass() const;

  std::string toString() const;
  void printAst(std::ostream& out, int indent = 0) const;

 private:
  bool isTypeConstant(TypeConstant c) const;

  expr::NodeValue* d_nv;
};

/** Prints the type without let-binding, restoring the stream's settings. */
std::ostream& operator<<(std::ostream& out, const TypeNode& t);

/** Hash of a type: the low 32 bits of its id. */
struct TypeNodeHashFunction
{
  size_t operator()(const TypeNode& t) const
  {
    return static_cast<uint32_t>(t.getId());
  }
};

}  // namespace tovra::internal

namespace std {
template <>
struct hash<tovra::internal::TypeNode>
{
  size_t operator()(const tovra::internal::TypeNode& t) const
  {
    return static_cast<uint32_t>(t.getId());
  }
};
}  // namespace std

#endif
