// A backtrackable flag that is raised once.
#ifndef TOVRA__CONTEXT__CDRAISED_H
#define TOVRA__CONTEXT__CDRAISED_H

#include "context/cdo.h"

namespace tovra::context {

/** A flag that goes down only when the level at which it was raised is popped. */
class CDRaised
{
 public:
  CDRaised(Context* context) : d_flag(context, false) {}

  bool isRaised() const { return d_flag.get(); }

  /** Callers only raise a flag that is down. */
  void raise() { d_flag.set(true); }

 private:
  CDO<bool> d_flag;
};

}  // namespace tovra::context

#endif
