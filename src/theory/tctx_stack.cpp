#include "theory/tctx_stack.h"

#include "theory/term_context.h"

namespace tovra::internal {

TCtxStack::TCtxStack(const TermContext* tctx) : d_termContext(tctx) {}

void TCtxStack::pushInitial(Node t)
{
  d_entries.emplace_back(t, d_termContext->initialValue());
}

void TCtxStack::pushChildren(Node t, uint32_t tval)
{
  for (size_t i = 0, n = t.getNumChildren(); i < n; ++i)
  {
    pushChild(t, tval, i);
  }
}

void TCtxStack::pushChild(Node t, uint32_t tval, size_t index)
{
  d_entries.emplace_back(t[index],
                         d_termContext->computeValue(t, tval, index));
}

void TCtxStack::pushOp(Node t, uint32_t tval)
{
  d_entries.emplace_back(t.getOperator(),
                         d_termContext->computeValueOp(t, tval));
}

void TCtxStack::push(Node t, uint32_t tval) { d_entries.emplace_back(t, tval); }

void TCtxStack::pop() { d_entries.pop_back(); }

void TCtxStack::clear() { d_entries.clear(); }

size_t TCtxStack::size() const { return d_entries.size(); }

bool TCtxStack::empty() const { return d_entries.empty(); }

std::pair<Node, uint32_t> TCtxStack::getCurrent() const
{
  return d_entries.back();
}

TCtxNode TCtxStack::getCurrentNode() const
{
  return TCtxNode(d_entries.back().first,
                  d_entries.back().second,
                  d_termContext);
}

}  // namespace tovra::internal
