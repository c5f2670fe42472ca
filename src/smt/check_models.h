// Double-checks a model after a sat answer: every assertion must evaluate
// to true once the top-level substitutions are applied and definitions
// expanded.
#ifndef TOVRA__SMT__CHECK_MODELS_H
#define TOVRA__SMT__CHECK_MODELS_H

#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory_id.h"

namespace tovra::internal {

namespace theory {
class TheoryModel;
}

namespace smt {

class CheckModels : protected EnvObj
{
 public:
  explicit CheckModels(Env& env);
  ~CheckModels() override;

  /**
   * A failure is an internal error when failureIsFatal, else a warning;
   * an assertion that cannot be evaluated only warns.
   */
  void checkModel(theory::TheoryModel* m,
                  const context::CDList<Node>& al,
                  bool failureIsFatal);

 private:
  /** Whether a sub-solver finds the closed formula v satisfiable. */
  bool checkBySubsolver(const Node& v);
};

/** Appends, once each, the theories of t's subterms and of their types. */
void getTheoriesOf(Env& env, const Node& t, std::vector<theory::TheoryId>& ids);

}  // namespace smt
}  // namespace tovra::internal

#endif
