// A variable of a polynomial context: an identifier handed out by the
// context, which keeps its name.
#ifndef TOVRA__UTIL__POLY__VARIABLE_H
#define TOVRA__UTIL__POLY__VARIABLE_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>

namespace tovra::internal::poly {

class Variable
{
 public:
  /** The null variable, which belongs to no context. */
  Variable() : d_id(s_nullId) {}
  explicit Variable(uint64_t id) : d_id(id) {}

  uint64_t getId() const { return d_id; }
  bool isNull() const { return d_id == s_nullId; }

  bool operator==(const Variable& other) const { return d_id == other.d_id; }
  bool operator!=(const Variable& other) const { return d_id != other.d_id; }
  /** By identifier, that is, by order of creation. */
  bool operator<(const Variable& other) const { return d_id < other.d_id; }

 private:
  static constexpr uint64_t s_nullId = std::numeric_limits<uint64_t>::max();

  uint64_t d_id;
};

/** Without its context a variable prints as "x" and its identifier. */
std::ostream& operator<<(std::ostream& os, const Variable& v);

}  // namespace tovra::internal::poly

template <>
struct std::hash<tovra::internal::poly::Variable>
{
  size_t operator()(const tovra::internal::poly::Variable& v) const
  {
    return v.getId();
  }
};

#endif
