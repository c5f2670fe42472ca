// The explicit stack of a traversal under a term context: pairs of a term
// and its value, the top at the end.
#ifndef TOVRA__THEORY__TCTX_STACK_H
#define TOVRA__THEORY__TCTX_STACK_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "theory/tctx_node.h"

namespace tovra::internal {

class TermContext;

class TCtxStack
{
 public:
  explicit TCtxStack(const TermContext* tctx);
  virtual ~TCtxStack() {}

  /** Pushes t with the context's initial value. */
  void pushInitial(Node t);
  /** Pushes every child of t, the last one ending on top. */
  void pushChildren(Node t, uint32_t tval);
  void pushChild(Node t, uint32_t tval, size_t index);
  void pushOp(Node t, uint32_t tval);
  void push(Node t, uint32_t tval);
  void pop();
  void clear();
  size_t size() const;
  bool empty() const;
  std::pair<Node, uint32_t> getCurrent() const;
  TCtxNode getCurrentNode() const;

 private:
  std::vector<std::pair<Node, uint32_t>> d_entries;
  const TermContext* d_termContext;
};

}  // namespace tovra::internal

#endif
