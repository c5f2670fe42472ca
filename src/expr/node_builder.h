// Collects a kind and children and turns them into one node of a node
// manager: the structurally equal node of the pool, or the builder's own
// record made into a new node value.
#ifndef TOVRA__EXPR__NODE_BUILDER_H
#define TOVRA__EXPR__NODE_BUILDER_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_value.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

class NodeBuilder
{
 public:
  /** Children held without allocation. */
  static constexpr uint32_t s_inlineCapacity = 10;

  explicit NodeBuilder(NodeManager* nm) : d_nm(nm)
  {
    initInline(kind::UNDEFINED_KIND);
  }
  NodeBuilder(NodeManager* nm, Kind k) : d_nm(nm) { initInline(k); }
  NodeBuilder(const NodeBuilder& nb);
  NodeBuilder& operator=(const NodeBuilder&) = delete;
  ~NodeBuilder()
  {
    if (!isUsed())
    {
      decrRefCounts();
      dealloc();
    }
  }

  Kind getKind() const { return expr::NodeValue::dKindToKind(d_nv->d_kind); }
  MetaKind getMetaKind() const { return kind::metaKindOf(getKind()); }
  uint32_t getNumChildren() const
  {
    return getMetaKind() == kind::metakind::PARAMETERIZED
               ? d_nv->d_nchildren - 1
               : d_nv->d_nchildren;
  }
  Node getOperator() const { return Node(d_nv->children()[0]); }
  Node getChild(uint32_t i) const
  {
    if (getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      ++i;
    }
    return Node(d_nv->children()[i]);
  }
  Node operator[](uint32_t i) const { return getChild(i); }
  NodeManager* getNodeManager() const { return d_nm; }

  bool isUsed() const { return d_nv == nullptr; }
  void setUsed() { d_nv = nullptr; }
  void setUnused() { d_nv = &d_inline.d_value; }

  /** Drops the children and starts again with kind k. */
  void clear(Kind k = kind::UNDEFINED_KIND);

  /** Stores n; the operator node of a kind sets the kind instead. */
  NodeBuilder& append(TNode n)
  {
    if (n.getKind() == kind::BUILTIN)
    {
      return *this << kind::operatorToKind(n.d_nv);
    }
    internalAppend(n.d_nv);
    return *this;
  }
  NodeBuilder& append(const TypeNode& t)
  {
    internalAppend(t.d_nv);
    return *this;
  }
  NodeBuilder& append(const std::vector<TypeNode>& ts)
  {
    for (const TypeNode& t : ts)
    {
      append(t);
    }
    return *this;
  }
  template <class Iterator>
  NodeBuilder& append(const Iterator& begin, const Iterator& end)
  {
    for (Iterator i = begin; i != end; ++i)
    {
      append(*i);
    }
    return *this;
  }

  NodeBuilder& operator<<(TNode n)
  {
    collapse();
    return append(n);
  }
  NodeBuilder& operator<<(const TypeNode& t)
  {
    collapse();
    return append(t);
  }
  NodeBuilder& operator<<(Kind k);
  /** Nests the current content below a node of kind k, unless of kind k. */
  NodeBuilder& collapseTo(Kind k);

  Node constructNode() { return Node(constructNV()); }
  Node* constructNodePtr() { return new Node(constructNV()); }
  TypeNode constructTypeNode() { return TypeNode(constructNV()); }
  operator Node() { return constructNode(); }
  operator TypeNode() { return constructTypeNode(); }

  /** The capacity of the record in use. */
  uint32_t getCapacity() const { return d_nvMaxChildren; }

 private:
  friend std::ostream& operator<<(std::ostream& out, const NodeBuilder& nb);

  /** The inline record: a header directly followed by its child slots. */
  struct InlineValue
  {
    expr::NodeValue d_value;
    expr::NodeValue* d_children[s_inlineCapacity];
  };
  static_assert(offsetof(InlineValue, d_children) == sizeof(expr::NodeValue),
                "the inline children must follow the inline header");

  bool nvIsAllocated() const { return d_nv != &d_inline.d_value; }
  bool nvNeedsToBeAllocated() const
  {
    return d_nv->d_nchildren == d_nvMaxChildren;
  }
  void allocateNvIfNecessaryForAppend()
  {
    if (__builtin_expect(nvNeedsToBeAllocated(), false))
    {
      realloc();
    }
  }
  void internalAppend(expr::NodeValue* nv)
  {
    allocateNvIfNecessaryForAppend();
    nv->inc();
    d_nv->children()[d_nv->d_nchildren++] = nv;
  }
  /** Finishes a kind given after children into a node, nested below. */
  void collapse()
  {
    if (d_nv->d_id == 0 && getKind() != kind::UNDEFINED_KIND)
    {
      nest(kind::UNDEFINED_KIND);
    }
  }
  void nest(Kind k);

  void realloc();
  void realloc(size_t toSize);
  void crop();
  void dealloc()
  {
    if (nvIsAllocated())
    {
      freeHeapRecord();
    }
  }
  void freeHeapRecord();
  void decrRefCounts()
  {
    expr::NodeValue** c = d_nv->children();
    for (uint32_t i = 0, n = d_nv->d_nchildren; i < n; ++i)
    {
      c[i]->dec();
    }
    d_nv->d_nchildren = 0;
  }
  void internalCopy(const NodeBuilder& nb);
  expr::NodeValue* constructNV();
  void initInline(Kind k)
  {
    expr::NodeValue& v = d_inline.d_value;
    v.d_id = k == kind::UNDEFINED_KIND ? 0 : 1;
    v.d_rc = 0;
    v.d_kind = expr::NodeValue::kindToDKind(k);
    v.d_nchildren = 0;
    v.d_inZombieSet = 0;
    v.d_hasAttributes = 0;
    v.d_nm = d_nm;
    d_nv = &v;
    d_nvMaxChildren = s_inlineCapacity;
  }

  InlineValue d_inline;
  expr::NodeValue* d_nv;
  NodeManager* d_nm;
  uint32_t d_nvMaxChildren;
};

std::ostream& operator<<(std::ostream& out, const NodeBuilder& nb);

}  // namespace tovra::internal

#endif
