#include "smt/resource_out_listener.h"

#include "smt/solver_engine.h"

namespace tovra::internal::smt {

void ResourceOutListener::notify() { d_slv.interrupt(); }

}  // namespace tovra::internal::smt
