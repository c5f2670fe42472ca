// The representatives of each type in a model: the finite list of values
// that stands for the type's domain, with the term behind each value.
#ifndef TOVRA__THEORY__REP_SET_H
#define TOVRA__THEORY__REP_SET_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory {

/**
 * Lists are kept in the order values were added, or in enumeration order
 * for a completed type. Maps iterate in node id order, so output that
 * follows them is in creation order.
 */
class RepSet
{
 public:
  void clear();

  /** Whether tn has a list, even an empty one. */
  bool hasListFor(const TypeNode& tn) const;
  bool hasRep(const TypeNode& tn, const Node& n) const;
  size_t getNumRepresentatives(const TypeNode& tn) const;
  /** The i-th representative; tn must have a list longer than i. */
  Node getRepresentative(const TypeNode& tn, size_t i) const;
  const std::vector<Node>* getTypeRepsOrNull(const TypeNode& tn) const;

  /**
   * Appends n to the list of tn, without a duplicate check. A value of an
   * array type that contains a constant array is not a representative and
   * is dropped.
   */
  void add(const TypeNode& tn, const Node& n);
  /** The position recorded for n, -1 when none. */
  int32_t getIndexFor(const Node& n) const;
  /**
   * Replaces the list of tn by every value of tn in enumeration order,
   * once per type. Only for types whose enumerator finishes.
   */
  bool complete(const TypeNode& tn);

  /** The term n stands for; null when none was recorded. */
  Node getTermForRepresentative(const Node& n) const;
  void setTermForRepresentative(const Node& n, const Node& t);

  /** The first representative of tn not in exclude; null when none. */
  Node getDomainValue(const TypeNode& tn,
                      const std::vector<Node>& exclude) const;

  /** One line "(type count (elements))" per type, function types skipped. */
  void toStream(std::ostream& out) const;

 private:
  /** Whether n has a constant array among its subterms. */
  static bool containsStoreAll(const Node& n);

  std::map<TypeNode, std::vector<Node>> d_repsByType;
  std::map<TypeNode, bool> d_completedTypes;
  std::map<Node, int32_t> d_repPosition;
  std::map<Node, Node> d_repTerms;
};

}  // namespace tovra::internal::theory

#endif
