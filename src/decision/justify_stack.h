// The explicit stack of the justification walk over one formula, on the
// SAT context; records are pooled and reused by position.
#ifndef TOVRA__DECISION__JUSTIFY_STACK_H
#define TOVRA__DECISION__JUSTIFY_STACK_H

#include <cstddef>
#include <memory>
#include <vector>

#include "context/cdo.h"
#include "context/context.h"
#include "decision/justify_info.h"
#include "expr/node.h"

namespace tovra::internal::decision {

class JustifyStack
{
 public:
  explicit JustifyStack(context::Context* c);
  JustifyStack(const JustifyStack&) = delete;
  JustifyStack& operator=(const JustifyStack&) = delete;

  /** Starts the walk of curr: one record, desired value true. */
  void reset(TNode curr);
  void clear();
  size_t size() const;
  TNode getCurrentAssertion() const;
  bool hasCurrentAssertion() const;
  /** The top record, or null. */
  JustifyInfo* getCurrent();
  void pushToStack(TNode n, prop::SatValue desiredVal);
  void popStack();

 private:
  JustifyInfo* getOrAllocJustifyInfo(size_t i);

  context::Context* d_context;
  context::CDO<TNode> d_current;
  /**
   * The record pool only grows: records are reused by position, and their
   * fields follow the SAT context themselves. Records are never freed
   * while the context pops, which would free context objects in the middle
   * of the restore that touches them.
   */
  std::vector<std::unique_ptr<JustifyInfo>> d_stack;
  context::CDO<size_t> d_stackSizeValid;
};

}  // namespace tovra::internal::decision

#endif
