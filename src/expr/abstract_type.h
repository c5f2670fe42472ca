// The payload of an abstract type: the kind of the types it stands for.
#ifndef TOVRA__EXPR__ABSTRACT_TYPE_H
#define TOVRA__EXPR__ABSTRACT_TYPE_H

#include <cstdint>
#include <iosfwd>

#include "expr/kind.h"

namespace tovra::internal {

class AbstractType
{
 public:
  explicit AbstractType(Kind k) : d_kind(k) {}
  Kind getKind() const { return d_kind; }
  bool operator==(const AbstractType& other) const
  {
    return d_kind == other.d_kind;
  }
  bool operator!=(const AbstractType& other) const { return !(*this == other); }

 private:
  Kind d_kind;
};

std::ostream& operator<<(std::ostream& out, const AbstractType& at);

struct AbstractTypeHashFunction
{
  uint64_t operator()(const AbstractType& at) const
  {
    return static_cast<uint64_t>(static_cast<int64_t>(at.getKind()));
  }
};

}  // namespace tovra::internal

#endif
