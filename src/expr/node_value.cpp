#include "expr/node_value.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "expr/metakind.h"
#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/node_value_pool.h"
#include "printer/printer.h"

namespace tovra::internal::expr {

/**
 * Printing may meet a zombie (count 0). Its count is raised to 1 for the
 * duration and lowered again without queueing it a second time.
 */
class NodeValue::RefCountGuard
{
 public:
  explicit RefCountGuard(const NodeValue* nv)
      : d_nv(const_cast<NodeValue*>(nv)), d_raised(nv->d_rc == 0)
  {
    if (d_raised)
    {
      d_nv->d_rc = 1;
    }
  }
  RefCountGuard(RefCountGuard&& other) noexcept
      : d_nv(other.d_nv), d_raised(other.d_raised)
  {
    other.d_raised = false;
  }
  RefCountGuard(const RefCountGuard&) = delete;
  RefCountGuard& operator=(const RefCountGuard&) = delete;
  ~RefCountGuard()
  {
    if (d_raised)
    {
      d_nv->d_rc = 0;
    }
  }

 private:
  NodeValue* d_nv;
  bool d_raised;
};

NodeValue::NodeValue(int)
    : d_id(0),
      d_rc(MAX_RC),
      d_kind(kind::NULL_KIND),
      d_nchildren(0),
      d_inZombieSet(0),
      d_hasAttributes(0),
      d_nm(nullptr)
{
}

NodeValue& NodeValue::null()
{
  static NodeValue* s_null = new NodeValue(0);
  return *s_null;
}

void NodeValue::markRefCountMaxedOut() { d_nm->markRefCountMaxedOut(this); }

void NodeValue::markForDeletion() { d_nm->markForDeletion(this); }

void NodeValue::toStream(std::ostream& out) const
{
  RefCountGuard guard(this);
  Printer::getPrinter(out)->toStream(out, TNode(const_cast<NodeValue*>(this)));
}

std::string NodeValue::toString() const
{
  std::stringstream ss;
  toStream(ss);
  return ss.str();
}

void NodeValue::printAst(std::ostream& out, int indent) const
{
  // An explicit stack: terms may be far deeper than the native stack.
  struct Frame
  {
    const NodeValue* d_nv;
    int d_indent;
    uint32_t d_next;
    RefCountGuard d_guard;
  };
  auto blanks = [&out](int n) {
    for (int i = 0; i < n; ++i)
    {
      out << ' ';
    }
  };
  std::vector<Frame> stack;
  auto open = [&](const NodeValue* nv, int ind) {
    stack.push_back(Frame{nv, ind, 0, RefCountGuard(nv)});
    blanks(ind);
    out << '(' << nv->getKind();
    switch (nv->getMetaKind())
    {
      case kind::metakind::VARIABLE:
      case kind::metakind::NULLARY_OPERATOR: out << ' ' << nv->getId(); break;
      case kind::metakind::CONSTANT:
        out << ' ';
        kind::metakind::nodeValueConstantToStream(out, nv);
        break;
      default: break;
    }
  };
  open(this, indent);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    const NodeValue* nv = f.d_nv;
    bool hasChildren = nv->getMetaKind() != kind::metakind::VARIABLE
                       && nv->getMetaKind() != kind::metakind::NULLARY_OPERATOR
                       && nv->getMetaKind() != kind::metakind::CONSTANT
                       && nv->d_nchildren > 0;
    if (hasChildren && f.d_next < nv->d_nchildren)
    {
      const NodeValue* child = nv->nv_begin()[f.d_next++];
      out << std::endl;
      open(child, f.d_indent + 1);
      continue;
    }
    if (hasChildren)
    {
      out << std::endl;
      blanks(f.d_indent);
    }
    out << ')';
    stack.pop_back();
  }
}

std::ostream& operator<<(std::ostream& out, const NodeValue& nv)
{
  nv.toStream(out);
  return out;
}

uint64_t NodeValuePoolHashFunction::operator()(const NodeValue* nv) const
{
  return NodeValuePool::hash(nv);
}

bool NodeValuePoolEq::operator()(const NodeValue* a, const NodeValue* b) const
{
  return NodeValuePool::equal(a, b);
}

}  // namespace tovra::internal::expr
