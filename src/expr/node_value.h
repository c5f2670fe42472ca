// The shared record behind every term, operator and type: a fixed header
// followed, in the same allocation, by the child pointers or by the
// payload of a constant.
#ifndef TOVRA__EXPR__NODE_VALUE_H
#define TOVRA__EXPR__NODE_VALUE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <string>

#include "expr/kind.h"

namespace tovra::internal {

class NodeManager;
class NodeBuilder;
template <bool ref_count>
class NodeTemplate;
class TypeNode;

namespace kind::metakind {
struct NodeValueCompare;
}

namespace expr {

namespace attr {
class AttributeManager;
}

class NodeValue
{
  template <bool>
  friend class ::tovra::internal::NodeTemplate;
  friend class ::tovra::internal::TypeNode;
  friend class ::tovra::internal::NodeBuilder;
  friend class ::tovra::internal::NodeManager;
  friend struct ::tovra::internal::kind::metakind::NodeValueCompare;
  friend class attr::AttributeManager;

 public:
  static constexpr uint32_t NBITS_ID = 40;
  static constexpr uint32_t NBITS_REFCOUNT = 20;
  static constexpr uint32_t NBITS_KIND = 10;
  static constexpr uint32_t NBITS_NCHILDREN = 26;
  static constexpr uint32_t MAX_RC = (1u << NBITS_REFCOUNT) - 1;
  static constexpr uint32_t MAX_CHILDREN = (1u << NBITS_NCHILDREN) - 1;
  static constexpr uint32_t kindMask = (1u << NBITS_KIND) - 1;

  /** A random-access iterator over child slots yielding handles of type T. */
  template <class T>
  class iterator
  {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T;

    iterator() : d_i(nullptr) {}
    explicit iterator(NodeValue* const* i) : d_i(i) {}

    T operator*() const { return T(*d_i); }
    T operator[](difference_type n) const { return T(d_i[n]); }
    bool operator==(const iterator& i) const { return d_i == i.d_i; }
    bool operator!=(const iterator& i) const { return d_i != i.d_i; }
    bool operator<(const iterator& i) const { return d_i < i.d_i; }
    bool operator<=(const iterator& i) const { return d_i <= i.d_i; }
    bool operator>(const iterator& i) const { return d_i > i.d_i; }
    bool operator>=(const iterator& i) const { return d_i >= i.d_i; }
    iterator& operator++() { ++d_i; return *this; }
    iterator operator++(int) { return iterator(d_i++); }
    iterator& operator--() { --d_i; return *this; }
    iterator operator--(int) { return iterator(d_i--); }
    iterator& operator+=(difference_type n) { d_i += n; return *this; }
    iterator& operator-=(difference_type n) { d_i -= n; return *this; }
    iterator operator+(difference_type n) const { return iterator(d_i + n); }
    iterator operator-(difference_type n) const { return iterator(d_i - n); }
    difference_type operator-(const iterator& i) const { return d_i - i.d_i; }

   private:
    NodeValue* const* d_i;
  };

  /** The one shared null node value: id 0, NULL_KIND, saturated count. */
  static NodeValue& null();

  uint64_t getId() const { return d_id; }
  Kind getKind() const { return dKindToKind(d_kind); }
  MetaKind getMetaKind() const { return kind::metaKindOf(getKind()); }
  uint32_t getRefCount() const { return d_rc; }
  NodeManager* getNodeManager() const { return d_nm; }

  /** The number of arguments (the operator of a parameterized kind excluded). */
  uint32_t getNumChildren() const
  {
    return getMetaKind() == kind::metakind::PARAMETERIZED ? d_nchildren - 1
                                                          : d_nchildren;
  }
  /** The stored number of child slots, operator included. */
  uint32_t getNumRawChildren() const { return d_nchildren; }

  NodeValue* getChild(uint32_t i) const
  {
    if (getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      ++i;
    }
    return children()[i];
  }
  NodeValue* getOperator() const { return children()[0]; }

  NodeValue* const* nv_begin() const { return children(); }
  NodeValue* const* nv_end() const { return children() + d_nchildren; }

  template <class T>
  iterator<T> begin() const
  {
    NodeValue* const* b = children();
    if (getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      ++b;
    }
    return iterator<T>(b);
  }
  template <class T>
  iterator<T> end() const
  {
    return iterator<T>(nv_end());
  }

  /**
   * The payload of a constant: in place after the header, or, for a lookup
   * key (which has one child slot), the object that slot points at.
   */
  template <class T>
  const T& getConst() const
  {
    if (d_nchildren == 0)
    {
      return *reinterpret_cast<const T*>(payloadSlot());
    }
    return *reinterpret_cast<const T*>(children()[0]);
  }

  void inc()
  {
    if (__builtin_expect(d_rc < MAX_RC - 1, true))
    {
      ++d_rc;
    }
    else if (d_rc == MAX_RC - 1)
    {
      ++d_rc;
      markRefCountMaxedOut();
    }
  }

  void dec()
  {
    if (__builtin_expect(d_rc < MAX_RC, true))
    {
      --d_rc;
      if (__builtin_expect(d_rc == 0, false))
      {
        markForDeletion();
      }
    }
  }

  /** Prints the node through the printer of the stream's output language. */
  void toStream(std::ostream& out) const;
  std::string toString() const;
  /** Prints the node as an indented tree. */
  void printAst(std::ostream& out, int indent = 0) const;

  /** Size of the header that precedes the children or the payload. */
  static constexpr size_t headerSize() { return sizeof(NodeValue); }

 private:
  /** Makes the null node value. */
  explicit NodeValue(int);
  /** A blank header, filled in by the builder or the node manager. */
  NodeValue() = default;

  static Kind dKindToKind(uint32_t k)
  {
    return k == kindMask ? kind::UNDEFINED_KIND : static_cast<Kind>(k);
  }
  static uint32_t kindToDKind(Kind k)
  {
    return static_cast<uint32_t>(k) & kindMask;
  }

  NodeValue* const* children() const
  {
    return reinterpret_cast<NodeValue* const*>(this + 1);
  }
  NodeValue** children() { return reinterpret_cast<NodeValue**>(this + 1); }
  const void* payloadSlot() const { return this + 1; }
  void* payloadSlot() { return this + 1; }

  void markRefCountMaxedOut();
  void markForDeletion();

  /** Raises a zero count to 1 while a zombie is printed. */
  class RefCountGuard;

  uint64_t d_id : NBITS_ID;
  uint64_t : 0;
  uint64_t d_rc : NBITS_REFCOUNT;
  uint64_t d_kind : NBITS_KIND;
  uint64_t d_nchildren : NBITS_NCHILDREN;
  /** Queued in its node manager's zombie set. */
  uint64_t d_inZombieSet : 1;
  /** Some attribute was set on it, so reclamation must look for them. */
  uint64_t d_hasAttributes : 1;
  NodeManager* d_nm;
};

static_assert(sizeof(NodeValue) == 3 * sizeof(void*),
              "a node value header takes three machine words");

template <class T>
NodeValue::iterator<T> operator+(std::ptrdiff_t n,
                                 const NodeValue::iterator<T>& i)
{
  return i + n;
}

/** Hash and equality of node value pointers by id. */
struct NodeValueIDHashFunction
{
  size_t operator()(const NodeValue* nv) const { return nv->getId(); }
};
struct NodeValueIDEquality
{
  bool operator()(const NodeValue* a, const NodeValue* b) const
  {
    return a->getId() == b->getId();
  }
};

/** The pool's structural hash and equality. */
struct NodeValuePoolHashFunction
{
  uint64_t operator()(const NodeValue* nv) const;
};
struct NodeValuePoolEq
{
  bool operator()(const NodeValue* a, const NodeValue* b) const;
};

/** Prints as NodeValue::toStream does; a zombie is not re-queued. */
std::ostream& operator<<(std::ostream& out, const NodeValue& nv);

}  // namespace expr
}  // namespace tovra::internal

#endif
