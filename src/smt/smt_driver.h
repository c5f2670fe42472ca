// Turns one satisfiability query into passes: each collects the assertions
// not yet sent, preprocesses them, asserts them to the propositional
// engine and checks; a pass is repeated while the answer asks for it.
#ifndef TOVRA__SMT__SMT_DRIVER_H
#define TOVRA__SMT__SMT_DRIVER_H

#include <vector>

#include "expr/node.h"
#include "preprocessing/assertion_pipeline.h"
#include "smt/env_obj.h"
#include "smt/illegal_checker.h"
#include "util/result.h"

namespace tovra::internal::smt {

class ContextManager;
class SmtSolver;

class SmtDriver : protected EnvObj
{
 public:
  /** ctx may be null: the driver then opens no level for assumptions. */
  SmtDriver(Env& env, SmtSolver& smt, ContextManager* ctx);
  ~SmtDriver() override;

  /** One query under the assumptions. */
  Result checkSat(const std::vector<Node>& assumptions);
  /** Sends everything asserted so far to the propositional engine. */
  void refreshAssertions();
  /** Before a push: as refreshAssertions. */
  void notifyPushPre();
  void notifyPushPost();
  void notifyPopPre();
  /** After a check: resets the SAT trail. */
  void notifyPostSolve();
  /** The assertions the next pass would collect, into ap. */
  void getNextAssertionsInternal(preprocessing::AssertionPipeline& ap);

 protected:
  /** Preprocesses, asserts and checks the collected assertions. */
  virtual Result checkSatNext(preprocessing::AssertionPipeline& ap) = 0;
  /** Collects the assertions of the next pass into ap. */
  virtual void getNextAssertions(preprocessing::AssertionPipeline& ap) = 0;
  /**
   * The last collected assertions did not all reach the propositional
   * engine (preprocessing or asserting failed): collect them again next
   * time. Sending one twice is harmless; losing one is a wrong answer.
   */
  virtual void unsendLastAssertions() {}
  /**
   * The input formula a as it is sent: guarded when cores are solved under
   * assumptions, else a itself.
   */
  Node guardInput(const Node& a);

  SmtSolver& d_smt;
  ContextManager* d_ctx;
  /** Reused by every pass. */
  preprocessing::AssertionPipeline d_ap;

 private:
  /** The passes of one query. */
  Result checkSatPasses();

  IllegalChecker d_illegalChecker;
};

}  // namespace tovra::internal::smt

#endif
