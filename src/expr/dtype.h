// The declaration of one algebraic datatype: name, sort parameters and
// constructors. The node manager resolves the declarations of a block into
// sorts and operator terms and owns them afterwards; properties, ground
// terms and shared selectors are computed on demand and cached here.
#ifndef TOVRA__EXPR__DTYPE_H
#define TOVRA__EXPR__DTYPE_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "expr/attribute.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/cardinality.h"
#include "util/cardinality_class.h"

namespace tovra::internal {

class DTypeConstructor;

struct DTypeIndexTag
{
};
struct DTypeConsIndexTag
{
};
/**
 * The position of a constructor or tester within its datatype, or of a
 * selector or updater within its constructor.
 */
using DTypeIndexAttr = expr::Attribute<DTypeIndexTag, uint64_t>;
/** The position of the constructor of a selector or updater. */
using DTypeConsIndexAttr = expr::Attribute<DTypeConsIndexTag, uint64_t>;

class DType
{
  friend class DTypeConstructor;

 public:
  using TypeSet = std::unordered_set<TypeNode, TypeNodeHashFunction>;

  /** The declaration of a datatype that is not parametric. */
  explicit DType(std::string name, bool isCo = false);
  DType(std::string name, const std::vector<TypeNode>& params, bool isCo = false);
  ~DType();
  /** Copies share the constructors. */
  DType(const DType&) = default;
  DType& operator=(const DType&) = default;

  /** The declaration of a constructor, selector, tester or updater term. */
  static const DType& datatypeOf(Node item);
  /**
   * For a constructor or tester, the position of its constructor; for a
   * selector or updater, its position within its constructor; 0 for a term
   * without a position.
   */
  static size_t indexOf(Node item);
  static size_t indexOfInternal(TNode item);
  /** The position of the constructor of a selector or updater. */
  static size_t cindexOf(Node item);
  static size_t cindexOfInternal(TNode item);

  void addConstructor(std::shared_ptr<DTypeConstructor> c);
  void setTuple() { d_isTuple = true; }
  void setNullable() { d_isNullable = true; }
  void setRecord() { d_isRecord = true; }

  std::string getName() const { return d_name; }
  size_t getNumConstructors() const { return d_constructors.size(); }
  const DTypeConstructor& operator[](size_t index) const
  {
    return *d_constructors[index];
  }
  const std::vector<std::shared_ptr<DTypeConstructor>>& getConstructors()
      const
  {
    return d_constructors;
  }
  bool isParametric() const { return !d_params.empty(); }
  size_t getNumParameters() const { return d_params.size(); }
  TypeNode getParameter(size_t i) const { return d_params[i]; }
  std::vector<TypeNode> getParameters() const { return d_params; }
  bool isCodatatype() const { return d_isCo; }
  bool isTuple() const { return d_isTuple; }
  bool isNullable() const { return d_isNullable; }
  bool isRecord() const { return d_isRecord; }
  bool isSygus() const { return !d_sygusType.isNull(); }
  /** The builtin sort that a synthesis grammar datatype stands for. */
  TypeNode getSygusType() const { return d_sygusType; }
  /** The BOUND_VAR_LIST of the grammar's variables; null otherwise. */
  Node getSygusVarList() const { return d_sygusBvl; }
  bool isResolved() const { return d_resolved; }
  /** The datatype sort; for a parametric one, over its parameters. */
  TypeNode getTypeNode() const { return d_self; }
  /** The datatype sort instantiated at params. */
  TypeNode getTypeNode(const std::vector<TypeNode>& params) const;

  // Resolution of a block, driven by the node manager.

  /** Adds the unresolved datatype sorts that the declared arguments use. */
  void collectUnresolvedDatatypeTypes(std::set<TypeNode>& unresTypes) const;
  /**
   * Resolves every constructor against the sorts of the block: resolutions
   * maps each name of the block to its sort; placeholders (sorts) and
   * paramTypes (sort constructors) are replaced by the sort at the same
   * position of replacements and paramReplacements. False when a
   * constructor fails; the declaration then stays partly resolved.
   */
  bool resolve(const std::map<std::string, TypeNode>& resolutions,
               const std::vector<TypeNode>& placeholders,
               const std::vector<TypeNode>& replacements,
               const std::vector<TypeNode>& paramTypes,
               const std::vector<TypeNode>& paramReplacements);

  // Properties, for an instance sort t of this datatype (the forms without
  // t ask them of the datatype sort).

  /** Recomputed at every call. */
  Cardinality getCardinality(const TypeNode& t) const;
  Cardinality getCardinality() const;
  CardinalityClass getCardinalityClass(const TypeNode& t) const;
  CardinalityClass getCardinalityClass() const;
  /** fmfEnabled: uninterpreted sorts are treated as finite. */
  bool isFinite(const TypeNode& t, bool fmfEnabled = false) const;
  bool isFinite(bool fmfEnabled = false) const;
  /** A codatatype with exactly one value. */
  bool isRecursiveSingleton(const TypeNode& t) const;
  bool isRecursiveSingleton() const;
  /**
   * The uninterpreted sorts that the recursive-singleton answer for t
   * assumes to have one element (none when it was not asked for t).
   */
  size_t getNumRecursiveSingletonArgTypes(const TypeNode& t) const;
  uint32_t getNumRecursiveSingletonArgTypes() const;
  TypeNode getRecursiveSingletonArgType(const TypeNode& t, size_t i) const;
  TypeNode getRecursiveSingletonArgType(size_t i) const;
  /** Whether the datatype has a finite value. */
  bool isWellFounded() const;
  /** Whether the datatype occurs inside a type other than a datatype. */
  bool hasNestedRecursion() const;
  /**
   * Adds the types that occur in a subfield at a position other than
   * directly as a constructor argument, closing over the datatypes there.
   */
  void getAlienSubfieldTypes(TypeSet& types,
                             std::map<TypeNode, bool>& processed,
                             bool isAlienPos) const;
  /** The declared argument types of all constructors. */
  TypeSet getSubfieldTypes() const;
  /** Some argument sort is not a datatype sort. */
  bool involvesExternalType() const { return d_involvesExt; }
  /** Some argument sort is an uninterpreted sort. */
  bool involvesUninterpretedType() const { return d_involvesUt; }

  // Terms.

  /** A closed constructor term of t, or null when there is none. */
  Node mkGroundTerm(const TypeNode& t) const;
  /** The same whose other leaves are values, or null. */
  Node mkGroundValue(const TypeNode& t) const;
  /**
   * The selector shared by the arguments of sort t that are the index-th
   * of that sort in the constructors of the datatype sort dtt.
   */
  Node getSharedSelector(const TypeNode& dtt,
                         const TypeNode& t,
                         uint64_t index) const;

  void toStream(std::ostream& out) const;

 private:
  Cardinality computeCardinality(const TypeNode& t,
                                 std::vector<TypeNode>& processing) const;
  bool computeCardinalityRecSingleton(const TypeNode& t,
                                      std::vector<TypeNode>& processing,
                                      std::vector<TypeNode>& assumed) const;
  bool computeWellFounded(std::vector<TypeNode>& processing) const;
  Node mkGroundTermInternal(const TypeNode& t, bool isValue) const;
  Node computeGroundTerm(const TypeNode& t,
                         std::vector<TypeNode>& processing,
                         bool isValue) const;

  std::string d_name;
  std::vector<TypeNode> d_params;
  bool d_isCo;
  bool d_isTuple;
  bool d_isNullable;
  bool d_isRecord;
  std::vector<std::shared_ptr<DTypeConstructor>> d_constructors;
  bool d_resolved;
  TypeNode d_self;
  bool d_involvesExt;
  bool d_involvesUt;
  /** The builtin sort of a synthesis grammar datatype; null otherwise. */
  TypeNode d_sygusType;
  Node d_sygusBvl;

  // Caches, filled by the const queries.
  mutable Cardinality d_card;
  mutable std::map<TypeNode, int32_t> d_recSingleton;
  mutable std::map<TypeNode, std::vector<TypeNode>> d_recSingletonArgTypes;
  /** 0 not computed, 1 yes, -1 no. */
  mutable int32_t d_wellFounded;
  mutable int32_t d_nestedRecursion;
  mutable std::map<TypeNode, Node> d_groundTerm;
  mutable std::map<TypeNode, Node> d_groundValue;
  mutable std::map<TypeNode, std::map<TypeNode, std::map<uint32_t, Node>>>
      d_sharedSel;
  mutable std::map<TypeNode, CardinalityClass> d_cardClass;
};

std::ostream& operator<<(std::ostream& out, const DType& dt);

}  // namespace tovra::internal

#endif
