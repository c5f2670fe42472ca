// The check-sat driver that sends each assertion to the propositional
// engine once.
#ifndef TOVRA__SMT__SMT_DRIVER_SINGLE_CALL_H
#define TOVRA__SMT__SMT_DRIVER_SINGLE_CALL_H

#include <cstdint>

#include "context/cdo.h"
#include "smt/smt_driver.h"

namespace tovra::internal::smt {

class SmtDriverSingleCall : public SmtDriver
{
 public:
  SmtDriverSingleCall(Env& env, SmtSolver& smt, ContextManager* ctx = nullptr);

 protected:
  Result checkSatNext(preprocessing::AssertionPipeline& ap) override;
  void getNextAssertions(preprocessing::AssertionPipeline& ap) override;
  void unsendLastAssertions() override;

 private:
  /** How many entries of the assertion list were sent at this level. */
  context::CDO<uint64_t> d_assertionListIndex;
  /** The index before the last collection. */
  uint64_t d_lastIndex = 0;
};

}  // namespace tovra::internal::smt

#endif
