// Arithmetic variable numbers and the row-index type of the tableau.
#ifndef TOVRA__THEORY__ARITH__LINEAR__ARITHVAR_H
#define TOVRA__THEORY__ARITH__LINEAR__ARITHVAR_H

#include <cstdint>
#include <vector>

namespace tovra::internal::theory::arith::linear {

using ArithVar = uint32_t;
/** No variable. */
constexpr ArithVar ARITHVAR_SENTINEL = 0xFFFFFFFF;
using ArithVarVec = std::vector<ArithVar>;

using RowIndex = uint32_t;
/** No row. */
constexpr RowIndex ROW_INDEX_SENTINEL = 0xFFFFFFFF;

}  // namespace tovra::internal::theory::arith::linear

#endif
