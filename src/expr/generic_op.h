// The payload of the operator of an application with symbolic indices: the
// indexed operator kind that the application stands for.
#ifndef TOVRA__EXPR__GENERIC_OP_H
#define TOVRA__EXPR__GENERIC_OP_H

#include <cstdint>
#include <iosfwd>

#include "expr/kind.h"

namespace tovra::internal {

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

}  // namespace tovra::internal

#endif
