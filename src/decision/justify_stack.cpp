#include "decision/justify_stack.h"

#include "util/fatal_stream.h"

namespace tovra::internal::decision {

JustifyStack::JustifyStack(context::Context* c)
    : d_context(c), d_current(c), d_stackSizeValid(c, 0)
{
}

void JustifyStack::reset(TNode curr)
{
  d_current = curr;
  d_stackSizeValid = 0;
  pushToStack(curr, prop::SAT_VALUE_TRUE);
}

void JustifyStack::clear()
{
  d_current = TNode::null();
  d_stackSizeValid = 0;
}

size_t JustifyStack::size() const { return d_stackSizeValid.get(); }

TNode JustifyStack::getCurrentAssertion() const { return d_current.get(); }

bool JustifyStack::hasCurrentAssertion() const
{
  return !d_current.get().isNull();
}

JustifyInfo* JustifyStack::getCurrent()
{
  size_t n = d_stackSizeValid.get();
  return n == 0 ? nullptr : d_stack[n - 1].get();
}

void JustifyStack::pushToStack(TNode n, prop::SatValue desiredVal)
{
  size_t i = d_stackSizeValid.get();
  getOrAllocJustifyInfo(i)->set(n, desiredVal);
  d_stackSizeValid = i + 1;
}

void JustifyStack::popStack()
{
  Assert(d_stackSizeValid.get() > 0);
  d_stackSizeValid = d_stackSizeValid.get() - 1;
}

JustifyInfo* JustifyStack::getOrAllocJustifyInfo(size_t i)
{
  if (i == d_stack.size())
  {
    d_stack.push_back(std::make_unique<JustifyInfo>(d_context));
  }
  return d_stack[i].get();
}

}  // namespace tovra::internal::decision
