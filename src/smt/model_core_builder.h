// Computes a model core: a subset of the free symbols of the assertions
// whose model values alone make every assertion true. Models shown to the
// user then list only those symbols.
#ifndef TOVRA__SMT__MODEL_CORE_BUILDER_H
#define TOVRA__SMT__MODEL_CORE_BUILDER_H

#include <vector>

#include "expr/node.h"
#include "options/model_cores_mode.h"
#include "smt/env_obj.h"

namespace tovra::internal {

namespace theory {
class TheoryModel;
}

class ModelCoreBuilder : protected EnvObj
{
 public:
  explicit ModelCoreBuilder(Env& env);

  /**
   * Records the core of the assertions in m, once per model: the symbols
   * whose values make them true ("simple"), leaving out those whose values
   * the others imply ("non-implied").
   */
  bool setModelCore(const std::vector<Node>& assertions,
                    theory::TheoryModel* m,
                    options::ModelCoresMode mode);
};

}  // namespace tovra::internal

#endif
