// The payload of the operator of an application with symbolic indices: the
// indexed operator kind that the application stands for. The static
// operations convert between such applications, whose indices are terms,
// and the concrete applications, whose indices live in the operator.
#ifndef TOVRA__EXPR__GENERIC_OP_H
#define TOVRA__EXPR__GENERIC_OP_H

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

class GenericOp
{
 public:
  explicit GenericOp(Kind k) : d_kind(k) {}
  Kind getKind() const { return d_kind; }
  bool operator==(const GenericOp& other) const
  {
    return d_kind == other.d_kind;
  }
  bool operator!=(const GenericOp& other) const { return !(*this == other); }

  /** The kinds whose operators carry numbers as indices. */
  static bool isNumeralIndexedOperatorKind(Kind k);
  /** The numeral-indexed kinds, APPLY_TESTER and APPLY_UPDATER. */
  static bool isIndexedOperatorKind(Kind k);
  /**
   * The indices of op, the operator of an application of the indexed kind
   * k, as terms: integer constants, or the constructor of a tester, or the
   * selector of an updater. Any other kind is fatal.
   */
  static std::vector<Node> getIndicesForOperator(Kind k, Node op);
  /**
   * The operator of kind k with the given indices; null when an index is
   * not a non-negative integer below 2^32 (after evaluation), or when
   * there are fewer indices than k takes. Any other kind is fatal.
   */
  static Node getOperatorForIndices(NodeManager* nm,
                                    Kind k,
                                    const std::vector<Node>& indices);
  /**
   * The concrete application that the APPLY_INDEXED_SYMBOLIC term app
   * stands for; app itself when an index is unusable or the concrete
   * application is ill-typed.
   */
  static Node getConcreteApp(const Node& app);

 private:
  Kind d_kind;
};

std::ostream& operator<<(std::ostream& out, const GenericOp& op);

struct GenericOpHashFunction
{
  uint64_t operator()(const GenericOp& op) const
  {
    return static_cast<uint64_t>(static_cast<int64_t>(op.getKind()));
  }
};

/**
 * Appends the value of each index to numerals, in order, and answers
 * whether every index is, or evaluates to, an integer constant in 0..2^32-1.
 * Numbers appended before a failure stay.
 */
bool convertToNumeralList(const std::vector<Node>& indices,
                          std::vector<uint32_t>& numerals);

}  // namespace tovra::internal

#endif
