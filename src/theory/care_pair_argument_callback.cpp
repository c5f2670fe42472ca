#include "theory/care_pair_argument_callback.h"

#include "theory/theory.h"

namespace tovra::internal::theory {

bool CarePairArgumentCallback::considerPath(TNode a, TNode b)
{
  if (a == b)
  {
    return true;
  }
  if (a.isConst() && b.isConst())
  {
    return false;
  }
  return !d_theory.areCareDisequal(a, b);
}

void CarePairArgumentCallback::processData(TNode fa, TNode fb)
{
  d_theory.processCarePairArgs(fa, fb);
}

}  // namespace tovra::internal::theory
