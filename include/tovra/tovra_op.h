// The handle of an operator: a kind that applies to terms, possibly with
// indices. An indexed operator holds the internal operator node that
// carries its indices; a default-constructed operator is the null one.
#ifndef TOVRA__TOVRA_OP_H
#define TOVRA__TOVRA_OP_H

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_types.h"

namespace tovra {

class Op
{
  friend class Solver;
  friend class Term;
  friend class TermManager;
  friend struct std::hash<Op>;

 public:
  /** The null operator. */
  Op();
  ~Op();
  /** Copies share the operator node. */
  Op(const Op& op) = default;
  Op& operator=(const Op& op) = default;

  /**
   * Non-indexed operators are equal when their kinds are; indexed ones when
   * their kinds and operator nodes are.
   */
  bool operator==(const Op& op) const;
  bool operator!=(const Op& op) const;

  /** Throws for the null operator. */
  Kind getKind() const;
  bool isNull() const;
  bool isIndexed() const;
  size_t getNumIndices() const;
  /** The index at position i, as an integer term. */
  Term operator[](size_t i);
  /** The kind's name, or the operator node with its indices. */
  std::string toString() const;

  // For the library's own use.
  /** A non-indexed operator. */
  Op(TermManager* tm, const Kind k);
  /** An indexed operator over its operator node. */
  Op(TermManager* tm, const Kind k, const internal::Node& n);

 private:
  bool isNullHelper() const;
  bool isIndexedHelper() const;
  size_t getNumIndicesHelper() const;
  Term getIndexHelper(size_t index);

  TermManager* d_tm;
  Kind d_kind;
  /** The null node for an operator without indices. */
  std::shared_ptr<internal::Node> d_node;
};

/** Writes toString of the operator. */
std::ostream& operator<<(std::ostream& out, const Op& op);

}  // namespace tovra

namespace std {

/** The kind's value without indices, the node's hash with them. */
template <>
struct hash<tovra::Op>
{
  size_t operator()(const tovra::Op& op) const;
};

}  // namespace std

#endif
