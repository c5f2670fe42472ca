// One constructor of a datatype: its name, weight and arguments; after
// resolution its constructor and tester operator terms.
#ifndef TOVRA__EXPR__DTYPE_CONSTRUCTOR_H
#define TOVRA__EXPR__DTYPE_CONSTRUCTOR_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr/dtype_selector.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/cardinality.h"
#include "util/cardinality_class.h"

namespace tovra::internal {

class DType;

class DTypeConstructor
{
  friend class DType;

 public:
  DTypeConstructor(std::string name, uint32_t weight = 1);

  /** Appends an argument of the given sort. */
  void addArg(const std::string& name, const TypeNode& range);
  void addArg(std::shared_ptr<DTypeSelector> a);
  /** Appends an argument whose sort is the datatype being declared. */
  void addArgSelf(const std::string& name);

  std::string getName() const { return d_name; }
  uint32_t getWeight() const { return d_weight; }
  size_t getNumArgs() const { return d_args.size(); }
  const std::vector<std::shared_ptr<DTypeSelector>>& getArgs() const
  {
    return d_args;
  }
  const DTypeSelector& operator[](size_t index) const
  {
    return *d_args[index];
  }
  Node getSelector(size_t index) const { return d_args[index]->getSelector(); }
  Node getConstructor() const { return d_constructor; }
  Node getTester() const { return d_tester; }
  bool isResolved() const { return !d_tester.isNull(); }

  /** The constructor's sort for the instance returnType of its datatype. */
  TypeNode getInstantiatedConstructorType(const TypeNode& returnType) const;
  /** The constructor term ascribed with that sort. */
  Node getInstantiatedConstructor(const TypeNode& returnType) const;

  /** The position of a selector term (own or shared); -1 when none. */
  int32_t getSelectorIndexInternal(const Node& sel) const;
  /** The first position whose selector has the name; -1 when none. */
  int32_t getSelectorIndexForName(const std::string& name) const;

  /** The shared selector of argument index for the datatype sort dtt. */
  Node getSharedSelector(const TypeNode& dtt, size_t index) const;

  // Properties (the constructor must be resolved).

  /** The sort of argument index. */
  TypeNode getArgType(size_t index) const;
  /** The product of the cardinalities of the declared argument sorts. */
  Cardinality getCardinality() const;
  CardinalityClass getCardinalityClass(const TypeNode& t) const;
  /** Some argument sort for t is finite and not a datatype sort. */
  bool hasFiniteExternalArgType(const TypeNode& t) const;
  bool involvesExternalType() const;
  bool involvesUninterpretedType() const;

  /**
   * Resolves the arguments and makes the operator terms; cindex is the
   * position of the constructor in its datatype. False when already
   * resolved or when an argument names a datatype outside the block.
   */
  bool resolve(const TypeNode& self,
               const std::map<std::string, TypeNode>& resolutions,
               const std::vector<TypeNode>& placeholders,
               const std::vector<TypeNode>& replacements,
               const std::vector<TypeNode>& paramTypes,
               const std::vector<TypeNode>& paramReplacements,
               size_t cindex);
  /**
   * range with each instantiated sort constructor of paramTypes replaced
   * by the matching sort of paramReplacements, instantiated alike.
   */
  static TypeNode doParametricSubstitution(
      const TypeNode& range,
      const std::vector<TypeNode>& paramTypes,
      const std::vector<TypeNode>& paramReplacements);

  void toStream(std::ostream& out) const;

 private:
  /** The argument sorts for the instance sort t of the datatype. */
  std::vector<TypeNode> getInstantiatedArgTypes(const TypeNode& t) const;
  Cardinality computeCardinality(const TypeNode& t,
                                 std::vector<TypeNode>& processing) const;
  bool computeWellFounded(std::vector<TypeNode>& processing) const;
  /** (class, has a finite external argument sort), cached per t. */
  std::pair<CardinalityClass, bool> computeCardinalityInfo(
      const TypeNode& t) const;
  Node computeGroundTerm(const TypeNode& t,
                         std::vector<TypeNode>& processing,
                         std::map<TypeNode, Node>& gtCache,
                         bool isValue) const;
  void computeSharedSelectors(const TypeNode& dtt) const;

  std::string d_name;
  Node d_constructor;
  Node d_tester;
  std::vector<std::shared_ptr<DTypeSelector>> d_args;
  uint32_t d_weight;
  mutable std::map<TypeNode, std::vector<Node>> d_sharedSelectors;
  mutable std::map<TypeNode, std::map<Node, uint32_t>> d_sharedSelectorIndex;
  mutable std::map<TypeNode, std::pair<CardinalityClass, bool>> d_cardInfo;
};

std::ostream& operator<<(std::ostream& out, const DTypeConstructor& ctor);

}  // namespace tovra::internal

#endif
