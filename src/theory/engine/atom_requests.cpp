#include "theory/engine/atom_requests.h"

namespace tovra::internal::theory {

void AtomRequests::add(TNode trigger, TNode atom, TheoryId toTheory)
{
  Request request(atom, toTheory);
  if (d_allRequests.contains(request))
  {
    return;
  }
  d_allRequests.insert(request);
  uint32_t previous = getList(trigger);
  uint32_t index = static_cast<uint32_t>(d_requests.size());
  d_requests.push_back(Element(request, previous));
  d_triggerToRequestMap[trigger] = index;
}

bool AtomRequests::isTrigger(TNode atom) const
{
  return getList(atom) != s_none;
}

AtomRequests::atom_iterator AtomRequests::getAtomIterator(TNode trigger) const
{
  return atom_iterator(*this, getList(trigger));
}

uint32_t AtomRequests::getList(TNode trigger) const
{
  auto it = d_triggerToRequestMap.find(trigger);
  return it == d_triggerToRequestMap.end() ? s_none : it->second;
}

void AtomRequests::atom_iterator::next()
{
  d_index = d_requests.d_requests[d_index].d_previous;
}

const AtomRequests::Request& AtomRequests::atom_iterator::get() const
{
  return d_requests.d_requests[d_index].d_request;
}

}  // namespace tovra::internal::theory
