// Finds the instantiation of the type parameters of a parametric datatype
// that turns a pattern type built from them into a given type.
#ifndef TOVRA__EXPR__TYPE_MATCHER_H
#define TOVRA__EXPR__TYPE_MATCHER_H

#include <vector>

#include "expr/type_node.h"

namespace tovra::internal {

class TypeMatcher
{
 public:
  TypeMatcher() {}
  /** A matcher whose variables are the parameters of the datatype dt. */
  explicit TypeMatcher(const TypeNode& dt);

  /**
   * Adds the parameters of dt as variables; those that dt instantiates with
   * another type are bound to themselves.
   */
  void addTypesFromDatatype(const TypeNode& dt);
  void addTypes(const std::vector<TypeNode>& types);
  /** Adds t as an unbound variable. */
  void addType(const TypeNode& t);

  /**
   * Matches pattern against tn, binding unbound variables of the pattern;
   * bindings made before a mismatch stay.
   */
  bool doMatching(const TypeNode& pattern, const TypeNode& tn);

  /** The variables, in order. */
  void getTypes(std::vector<TypeNode>& types) const;
  /** Per variable, its binding, or the variable itself when unbound. */
  void getMatches(std::vector<TypeNode>& types) const;

 private:
  std::vector<TypeNode> d_types;
  std::vector<TypeNode> d_match;
};

}  // namespace tovra::internal

#endif
