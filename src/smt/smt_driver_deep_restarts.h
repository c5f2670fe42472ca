// The check-sat driver that restarts the whole search from the
// preprocessed assertions plus the literals learned at decision level
// zero, whenever a pass learned such literals.
#ifndef TOVRA__SMT__SMT_DRIVER_DEEP_RESTARTS_H
#define TOVRA__SMT__SMT_DRIVER_DEEP_RESTARTS_H

#include <vector>

#include "expr/node.h"
#include "smt/smt_driver.h"

namespace tovra::internal::smt {

class SmtDriverDeepRestarts : public SmtDriver
{
 public:
  SmtDriverDeepRestarts(Env& env,
                        SmtSolver& smt,
                        ContextManager* ctx = nullptr);

 protected:
  Result checkSatNext(preprocessing::AssertionPipeline& ap) override;
  void getNextAssertions(preprocessing::AssertionPipeline& ap) override;
  void unsendLastAssertions() override;

 private:
  /** The next collection is the first one. */
  bool d_firstTime;
  /** Whether the last collection took the input assertions. */
  bool d_lastWasFirst = false;
  /** The zero-level literals of the last pass that asked for a restart. */
  std::vector<Node> d_learnedLiterals;
};

}  // namespace tovra::internal::smt

#endif
