// The record of one fact asserted to a theory.
#ifndef TOVRA__THEORY__ASSERTION_H
#define TOVRA__THEORY__ASSERTION_H

#include "context/cdlist.h"
#include "expr/node.h"

namespace tovra::internal::theory {

struct Assertion
{
  Assertion(TNode assertion, bool isPreregistered)
      : d_assertion(assertion), d_isPreregistered(isPreregistered)
  {
  }

  /** A literal: an atom or the negation of an atom. */
  Node d_assertion;
  /** Whether the fact was preregistered with the theory before. */
  bool d_isPreregistered;
};

/** Walks the facts of a theory, processed or not. */
using AssertionIterator = context::CDList<Assertion>::const_iterator;

}  // namespace tovra::internal::theory

#endif
