#include "expr/node_builder.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

#include "expr/node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {

size_t recordSize(size_t nchildren)
{
  return sizeof(expr::NodeValue) + nchildren * sizeof(expr::NodeValue*);
}

}  // namespace

NodeBuilder::NodeBuilder(const NodeBuilder& nb) : d_nm(nb.d_nm)
{
  if (nb.isUsed())
  {
    initInline(kind::UNDEFINED_KIND);
    setUsed();
    return;
  }
  initInline(nb.getKind());
  d_inline.d_value.d_id = nb.d_nv->d_id;
  internalCopy(nb);
}

void NodeBuilder::internalCopy(const NodeBuilder& nb)
{
  if (nb.d_nvMaxChildren > d_nvMaxChildren)
  {
    realloc(nb.d_nvMaxChildren);
  }
  expr::NodeValue* const* src = nb.d_nv->children();
  for (uint32_t i = 0, n = nb.d_nv->d_nchildren; i < n; ++i)
  {
    src[i]->inc();
    d_nv->children()[i] = src[i];
  }
  d_nv->d_nchildren = nb.d_nv->d_nchildren;
}

void NodeBuilder::clear(Kind k)
{
  if (!isUsed())
  {
    decrRefCounts();
    dealloc();
  }
  initInline(k);
}

NodeBuilder& NodeBuilder::operator<<(Kind k)
{
  collapse();
  if (d_nv->d_nchildren == 0)
  {
    d_nv->d_id = 1;
  }
  d_nv->d_kind = expr::NodeValue::kindToDKind(k);
  return *this;
}

NodeBuilder& NodeBuilder::collapseTo(Kind k)
{
  if (getKind() != k)
  {
    nest(k);
  }
  return *this;
}

void NodeBuilder::nest(Kind k)
{
  Node n = constructNode();
  clear(k);
  d_nv->d_id = 1;
  append(n);
}

void NodeBuilder::realloc()
{
  realloc(d_nvMaxChildren > expr::NodeValue::MAX_CHILDREN / 2
              ? expr::NodeValue::MAX_CHILDREN
              : 2 * size_t(d_nvMaxChildren));
}

void NodeBuilder::realloc(size_t toSize)
{
  AlwaysAssert(toSize > d_nvMaxChildren)
      << "attempt to realloc() a NodeBuilder to a smaller/equal size!";
  if (nvIsAllocated())
  {
    void* p = std::realloc(d_nv, recordSize(toSize));
    if (p == nullptr)
    {
      throw std::bad_alloc();
    }
    d_nv = static_cast<expr::NodeValue*>(p);
  }
  else
  {
    void* p = std::malloc(recordSize(toSize));
    if (p == nullptr)
    {
      throw std::bad_alloc();
    }
    expr::NodeValue* nv = new (p) expr::NodeValue();
    expr::NodeValue& in = d_inline.d_value;
    nv->d_id = in.d_id;
    nv->d_rc = 0;
    nv->d_kind = in.d_kind;
    nv->d_nchildren = in.d_nchildren;
    nv->d_inZombieSet = 0;
    nv->d_hasAttributes = 0;
    nv->d_nm = in.d_nm;
    std::memcpy(nv->children(),
                in.children(),
                in.d_nchildren * sizeof(expr::NodeValue*));
    in.d_nchildren = 0;
    d_nv = nv;
  }
  d_nvMaxChildren = static_cast<uint32_t>(toSize);
}

void NodeBuilder::crop()
{
  if (nvIsAllocated() && d_nv->d_nchildren < d_nvMaxChildren)
  {
    void* p = std::realloc(d_nv, recordSize(d_nv->d_nchildren));
    if (p == nullptr)
    {
      throw std::bad_alloc();
    }
    d_nv = static_cast<expr::NodeValue*>(p);
    d_nvMaxChildren = d_nv->d_nchildren;
  }
}

void NodeBuilder::freeHeapRecord()
{
  std::free(d_nv);
  d_nv = &d_inline.d_value;
  d_nvMaxChildren = s_inlineCapacity;
}

expr::NodeValue* NodeBuilder::constructNV()
{
  Kind k = getKind();
  MetaKind mk = kind::metaKindOf(k);
  if (mk == kind::metakind::VARIABLE || mk == kind::metakind::NULLARY_OPERATOR)
  {
    void* p = std::malloc(sizeof(expr::NodeValue));
    if (p == nullptr)
    {
      throw std::bad_alloc();
    }
    expr::NodeValue* nv = new (p) expr::NodeValue();
    nv->d_rc = 0;
    nv->d_kind = expr::NodeValue::kindToDKind(k);
    nv->d_nchildren = 0;
    nv->d_inZombieSet = 0;
    nv->d_hasAttributes = 0;
    nv->d_nm = d_nm;
    nv->d_id = d_nm->nextId();
    decrRefCounts();
    dealloc();
    setUsed();
    return nv;
  }
  uint64_t hash;
  expr::NodeValue* found = d_nm->poolLookup(d_nv, hash);
  if (found != nullptr)
  {
    decrRefCounts();
    dealloc();
    setUsed();
    return found;
  }
  expr::NodeValue* nv;
  if (nvIsAllocated())
  {
    crop();
    nv = d_nv;
    nv->d_rc = 0;
    nv->d_inZombieSet = 0;
    nv->d_hasAttributes = 0;
    nv->d_nm = d_nm;
    // The heap record becomes the node value: forget it without freeing.
    d_nv = &d_inline.d_value;
    d_nvMaxChildren = s_inlineCapacity;
  }
  else
  {
    expr::NodeValue& in = d_inline.d_value;
    void* p = std::malloc(recordSize(in.d_nchildren));
    if (p == nullptr)
    {
      throw std::bad_alloc();
    }
    nv = new (p) expr::NodeValue();
    nv->d_rc = 0;
    nv->d_kind = in.d_kind;
    nv->d_nchildren = in.d_nchildren;
    nv->d_inZombieSet = 0;
    nv->d_hasAttributes = 0;
    nv->d_nm = d_nm;
    std::memcpy(nv->children(),
                in.children(),
                in.d_nchildren * sizeof(expr::NodeValue*));
    in.d_nchildren = 0;
  }
  nv->d_id = d_nm->nextId();
  setUsed();
  d_nm->poolInsert(nv, hash);
  return nv;
}

std::ostream& operator<<(std::ostream& out, const NodeBuilder& nb)
{
  nb.d_nv->toStream(out);
  return out;
}

}  // namespace tovra::internal
