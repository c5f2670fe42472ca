// The value of a sequence constant: an element type and a list of constant
// elements, with the word operations of the theory of sequences.
#ifndef TOVRA__EXPR__SEQUENCE_H
#define TOVRA__EXPR__SEQUENCE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class Sequence
{
 public:
  static constexpr uint32_t maxSize() { return 0xFFFFFFFFu; }
  static constexpr size_t npos = static_cast<size_t>(-1);

  /** t is the element type, not the sequence type. */
  Sequence(const TypeNode& t, const std::vector<Node>& s);
  Sequence(const Sequence& seq);
  ~Sequence();
  Sequence& operator=(const Sequence& y);

  size_t size() const { return d_seq.size(); }
  bool empty() const { return d_seq.empty(); }
  const Node& nth(size_t i) const { return d_seq[i]; }
  const Node& front() const { return d_seq.front(); }
  const Node& back() const { return d_seq.back(); }
  /** The element type. */
  const TypeNode& getType() const { return *d_type; }
  const std::vector<Node>& getVec() const { return d_seq; }

  /**
   * -1, 0 or 1: sequences of different element types by the types' ids,
   * then shorter first, then by the ids of the first differing elements.
   */
  int32_t cmp(const Sequence& y) const;
  bool operator==(const Sequence& y) const { return cmp(y) == 0; }
  bool operator!=(const Sequence& y) const { return cmp(y) != 0; }
  bool operator<(const Sequence& y) const { return cmp(y) < 0; }
  bool operator>(const Sequence& y) const { return cmp(y) > 0; }
  bool operator<=(const Sequence& y) const { return cmp(y) <= 0; }
  bool operator>=(const Sequence& y) const { return cmp(y) >= 0; }

  Sequence concat(const Sequence& other) const;
  bool strncmp(const Sequence& y, size_t n) const;
  bool rstrncmp(const Sequence& y, size_t n) const;
  bool hasPrefix(const Sequence& y) const;
  bool hasSuffix(const Sequence& y) const;
  /** The first index at or after start where y occurs, or npos. */
  size_t find(const Sequence& y, size_t start = 0) const;
  /** The least offset from the end at or after start where y ends, or npos. */
  size_t rfind(const Sequence& y, size_t start = 0) const;
  size_t overlap(const Sequence& y) const;
  size_t roverlap(const Sequence& y) const;
  Sequence update(size_t i, const Sequence& t) const;
  Sequence replace(const Sequence& s, const Sequence& t) const;
  Sequence substr(size_t i) const;
  Sequence substr(size_t i, size_t j) const;
  bool isRepeated() const;

 private:
  Sequence withElements(std::vector<Node> elements) const;

  std::unique_ptr<TypeNode> d_type;
  std::vector<Node> d_seq;
};

/** (seq.++ e1 e2 ...), or (as seq.empty T) for the empty sequence. */
std::ostream& operator<<(std::ostream& out, const Sequence& s);

struct SequenceHashFunction
{
  uint64_t operator()(const Sequence& s) const;
};

}  // namespace tovra::internal

#endif
