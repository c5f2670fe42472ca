// Utilities of bag and table terms shared with the relations of sets.
#ifndef TOVRA__THEORY__BAGS__BAGS_UTILS_H
#define TOVRA__THEORY__BAGS__BAGS_UTILS_H

#include <cstdint>
#include <utility>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::theory::bags {

class BagsUtils
{
 public:
  /**
   * The index list of the operator of a table join, split into the
   * columns of its first argument (even positions) and of its second (odd
   * positions), in order.
   */
  static std::pair<std::vector<uint32_t>, std::vector<uint32_t>>
  splitTableJoinIndices(TNode n);
};

}  // namespace tovra::internal::theory::bags

#endif
