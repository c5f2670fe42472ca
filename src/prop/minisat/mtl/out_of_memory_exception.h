// The one exception of the MiniSat-derived code: memory could not be had.
#ifndef TOVRA__PROP__MINISAT__MTL__OUT_OF_MEMORY_EXCEPTION_H
#define TOVRA__PROP__MINISAT__MTL__OUT_OF_MEMORY_EXCEPTION_H

namespace tovra::internal::Minisat {

class OutOfMemoryException
{
};

}  // namespace tovra::internal::Minisat

#endif
