// The formula that excludes the current model: the negation of literals
// that hold in it, read off the assertions or fixing the values of terms.
#ifndef TOVRA__SMT__MODEL_BLOCKER_H
#define TOVRA__SMT__MODEL_BLOCKER_H

#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::modes {
enum class BlockModelsMode;
}  // namespace tovra::modes

namespace tovra::internal {

namespace theory {
class TheoryModel;
}

namespace smt {

class ModelBlocker : protected EnvObj
{
 public:
  explicit ModelBlocker(Env& env);

  /**
   * The blocking formula, not asserted. exprToBlock (values mode only):
   * the terms whose values to block, by default every free symbol of the
   * assertions.
   */
  Node getModelBlocker(const std::vector<Node>& assertions,
                       theory::TheoryModel* m,
                       modes::BlockModelsMode mode,
                       const std::vector<Node>& exprToBlock);
};

}  // namespace smt
}  // namespace tovra::internal

#endif
