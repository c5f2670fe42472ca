// A test double of the theory proxy: the tests link fake_theory_proxy.cpp
// in place of its implementation. Each FakeTheory owns one TheoryProxy
// whose operations land in the FakeTheory's virtual hooks; the defaults
// behave as a theory that has nothing to say, and everything the SAT
// solver reports is recorded.
#ifndef TOVRA__TEST__UNIT__PROP__FAKE_THEORY_PROXY_H
#define TOVRA__TEST__UNIT__PROP__FAKE_THEORY_PROXY_H

#include <memory>
#include <vector>

#include "prop/sat_solver_types.h"
#include "prop/theory_proxy.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace tovra::internal {

class Env;

namespace test {

class FakeTheory
{
 public:
  explicit FakeTheory(Env& env);
  virtual ~FakeTheory();
  FakeTheory(const FakeTheory&) = delete;
  FakeTheory& operator=(const FakeTheory&) = delete;

  prop::TheoryProxy* proxy() { return d_proxy.get(); }

  virtual void theoryCheck(theory::Theory::Effort effort) {}
  virtual void theoryPropagate(std::vector<prop::SatLiteral>& output) {}
  virtual void explainPropagation(prop::SatLiteral l,
                                  prop::SatClause& explanation)
  {
  }
  virtual void enqueueTheoryLiteral(const prop::SatLiteral& l)
  {
    d_enqueued.push_back(l);
  }
  virtual prop::SatLiteral getNextDecisionRequest(bool& requirePhase,
                                                  bool& stopSearch)
  {
    return prop::undefSatLiteral;
  }
  virtual bool theoryNeedCheck() const { return false; }
  virtual bool isDecisionEngineDone() { return true; }
  virtual void notifyRestart() { d_restarts++; }
  virtual void notifyBacktrack() {}
  virtual void spendResource(Resource r) {}
  virtual void notifySatClause(const prop::SatClause& clause)
  {
    d_satClauses.push_back(clause);
  }

  std::vector<prop::SatLiteral> d_enqueued;
  std::vector<prop::SatClause> d_satClauses;
  int d_restarts = 0;

 private:
  std::unique_ptr<prop::TheoryProxy> d_proxy;
};

}  // namespace test
}  // namespace tovra::internal

#endif
