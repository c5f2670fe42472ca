// Thrown by an output channel's safe point once the theory engine has been
// interrupted; it unwinds the solver that polled up to the theory engine.
#ifndef TOVRA__THEORY__INTERRUPTED_H
#define TOVRA__THEORY__INTERRUPTED_H

#include "util/exception.h"

namespace tovra::internal::theory {

class Interrupted : public Exception
{
};

}  // namespace tovra::internal::theory

#endif
