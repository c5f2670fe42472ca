// Walking an equality engine: the representative of every class, and the
// members of one class. Both read the engine's current state at each step.
#ifndef TOVRA__THEORY__EE__EQUALITY_ENGINE_ITERATOR_H
#define TOVRA__THEORY__EE__EQUALITY_ENGINE_ITERATOR_H

#include <cstdint>

#include "expr/node.h"
#include "theory/ee/equality_engine_types.h"

namespace tovra::internal::theory::eq {

class EqualityEngine;

/**
 * Visits, in increasing node id order, every class representative that is
 * a term of its own (no operator, no partial application).
 */
class EqClassesIterator
{
 public:
  /** Finished, with no engine. */
  EqClassesIterator();
  /** At node 0, the constant true, always the representative of its class. */
  EqClassesIterator(const EqualityEngine* ee);
  Node operator*() const;
  bool operator==(const EqClassesIterator& other) const;
  bool operator!=(const EqClassesIterator& other) const;
  EqClassesIterator& operator++();
  EqClassesIterator operator++(int);
  bool isFinished() const;

 private:
  const EqualityEngine* d_ee;
  uint64_t d_it;
};

/**
 * Visits the start term, then every other member of its class that is a
 * term of its own, in the order of the class's circular member list.
 */
class EqClassIterator
{
 public:
  /** Finished, with no engine. */
  EqClassIterator();
  /** From a registered term. */
  EqClassIterator(Node start, const EqualityEngine* ee);
  Node operator*() const;
  /** Compares the current members and the engines, not the starts. */
  bool operator==(const EqClassIterator& other) const;
  bool operator!=(const EqClassIterator& other) const;
  EqClassIterator& operator++();
  EqClassIterator operator++(int);
  bool isFinished() const { return d_current == NULL_NODE_ID; }

 private:
  const EqualityEngine* d_ee;
  EqualityNodeId d_start;
  EqualityNodeId d_current;
};

}  // namespace tovra::internal::theory::eq

#endif
