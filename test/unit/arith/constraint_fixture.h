// Arithmetic variables with their constraint database and tableau columns,
// for the tests of constraints and of the error set.
#ifndef TOVRA__TEST__UNIT__ARITH__CONSTRAINT_FIXTURE_H
#define TOVRA__TEST__UNIT__ARITH__CONSTRAINT_FIXTURE_H

#include <sstream>

#include "normal_form_fixture.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/comparison.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/tableau.h"

namespace tovra::internal::test {

template <class T>
inline std::string printed(const T& x)
{
  std::ostringstream out;
  out << x;
  return out.str();
}

class ZeroDelta : public theory::arith::linear::RationalCallBack
{
 public:
  Rational operator()() const override { return Rational(0); }
};

/**
 * Reals x and y and an integer a with their constraint databases and
 * (empty) tableau columns.
 */
class ConstraintTest : public NormalFormTest
{
 protected:
  using ArithVar = theory::arith::linear::ArithVar;
  using ArithVariables = theory::arith::linear::ArithVariables;
  using Comparison = theory::arith::linear::Comparison;
  using ConstraintDatabase = theory::arith::linear::ConstraintDatabase;
  using ConstraintP = theory::arith::linear::ConstraintP;
  using RaiseConflict = theory::arith::linear::RaiseConflict;
  using Tableau = theory::arith::linear::Tableau;

  ConstraintTest()
      : d_env(&d_nm, &d_opts),
        d_vars(d_env.getContext(), d_delta),
        d_db(d_env, d_vars, RaiseConflict(nullptr), nullptr)
  {
    d_vx = d_vars.allocate(d_x);
    d_db.addVariable(d_vx);
    d_va = d_vars.allocate(d_a);
    d_db.addVariable(d_va);
    d_vy = d_vars.allocate(d_y);
    d_db.addVariable(d_vy);
    for (int i = 0; i < 3; ++i)
    {
      d_tab.increaseSize();
    }
    // Bounds are asserted above level 0, so that popping it below undoes
    // them while their constraints still exist.
    d_env.getContext()->push();
  }
  ~ConstraintTest() override { d_env.getContext()->popto(0); }

  /** Asserts c as the variable's bound. */
  void assertBound(ConstraintP c)
  {
    c->setAssumption(false);
    c->setAssertedToTheTheory(c->getLiteral(), false);
    if (c->isLowerBound())
    {
      d_vars.setLowerBoundConstraint(c);
    }
    else
    {
      d_vars.setUpperBoundConstraint(c);
    }
  }

  /** The normal form of (k v n). */
  Node atom(Kind k, const Node& v, int64_t n)
  {
    return Comparison::mkComparison(&d_nm, k, poly(v), poly(c(n))).getNode();
  }
  static DeltaRational dr(int64_t r, int64_t d = 0) { return DeltaRational(r, d); }

  Options d_opts;
  Env d_env;
  ZeroDelta d_delta;
  ArithVariables d_vars;
  ConstraintDatabase d_db;
  Tableau d_tab;
  ArithVar d_vx, d_va, d_vy;
};

}  // namespace tovra::internal::test

#endif
