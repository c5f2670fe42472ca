// Requests of the form "when the trigger atom is asserted, also assert this
// atom to that theory": the theory engine records one when a lemma states
// an equality in a form the SAT solver will not assert, so that the theory
// that sent the lemma learns the equality's value. Follows a context.
#ifndef TOVRA__THEORY__ENGINE__ATOM_REQUESTS_H
#define TOVRA__THEORY__ENGINE__ATOM_REQUESTS_H

#include <cstdint>
#include <limits>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory {

class AtomRequests
{
 public:
  /** The atom to assert and the theory to tell. */
  struct Request
  {
    Request() : d_toTheory(THEORY_SAT_SOLVER) {}
    Request(TNode atom, TheoryId toTheory) : d_atom(atom), d_toTheory(toTheory)
    {
    }
    bool operator==(const Request& other) const
    {
      return d_atom == other.d_atom && d_toTheory == other.d_toTheory;
    }

    Node d_atom;
    TheoryId d_toTheory;
  };

  /** The requests of one trigger, newest first. */
  class atom_iterator
  {
   public:
    bool done() const { return d_index == s_none; }
    void next();
    const Request& get() const;

   private:
    friend class AtomRequests;
    atom_iterator(const AtomRequests& requests, uint32_t index)
        : d_requests(requests), d_index(index)
    {
    }

    const AtomRequests& d_requests;
    uint32_t d_index;
  };

  explicit AtomRequests(context::Context* c)
      : d_allRequests(c), d_requests(c), d_triggerToRequestMap(c)
  {
  }

  /**
   * Records that asserting trigger also asserts atom to toTheory; nothing
   * when (atom, toTheory) is recorded already, under any trigger.
   */
  void add(TNode trigger, TNode atom, TheoryId toTheory);
  bool isTrigger(TNode atom) const;
  atom_iterator getAtomIterator(TNode trigger) const;

 private:
  /** Marks the end of a trigger's chain. */
  static constexpr uint32_t s_none = std::numeric_limits<uint32_t>::max();

  struct RequestHash
  {
    size_t operator()(const Request& r) const
    {
      return static_cast<size_t>(r.d_atom.getId());
    }
  };

  /** A request with the position of the trigger's previous one. */
  struct Element
  {
    Element(const Request& request, uint32_t previous)
        : d_request(request), d_previous(previous)
    {
    }

    Request d_request;
    uint32_t d_previous;
  };

  /** The position of the trigger's newest element, or s_none. */
  uint32_t getList(TNode trigger) const;

  context::CDHashSet<Request, RequestHash> d_allRequests;
  context::CDList<Element> d_requests;
  context::CDHashMap<Node, uint32_t> d_triggerToRequestMap;
};

}  // namespace tovra::internal::theory

#endif
