// A value type that counts its live instances, to check that containers and
// their saved copies release every value they hold.
#ifndef TOVRA__TEST__UNIT__CONTEXT__COUNTED_H
#define TOVRA__TEST__UNIT__CONTEXT__COUNTED_H

#include <cstddef>

namespace tovra::context::test {

class Counted
{
 public:
  Counted(int value = 0) : d_value(value) { ++s_live; }
  Counted(const Counted& other) : d_value(other.d_value) { ++s_live; }
  Counted& operator=(const Counted& other) = default;
  ~Counted() { --s_live; }

  int value() const { return d_value; }
  bool operator==(const Counted& other) const { return d_value == other.d_value; }

  static inline int s_live = 0;

 private:
  int d_value;
};

struct CountedHash
{
  size_t operator()(const Counted& c) const { return static_cast<size_t>(c.value()); }
};

}  // namespace tovra::context::test

#endif
