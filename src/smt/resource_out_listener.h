// Interrupts a solver engine when the resource manager reports a spent
// budget.
#ifndef TOVRA__SMT__RESOURCE_OUT_LISTENER_H
#define TOVRA__SMT__RESOURCE_OUT_LISTENER_H

#include "util/resource_manager.h"

namespace tovra::internal {

class SolverEngine;

namespace smt {

class ResourceOutListener : public Listener
{
 public:
  explicit ResourceOutListener(SolverEngine& slv) : d_slv(slv) {}
  void notify() override;

 private:
  SolverEngine& d_slv;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
