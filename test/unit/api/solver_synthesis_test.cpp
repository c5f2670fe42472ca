// The checks of the synthesis and derived queries that the engine cannot
// answer yet: their arguments, options and states are refused exactly.
#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class SolverSynthesisTest : public SolverApiTest
{
 protected:
  Sort d_bool = d_tm.getBooleanSort();
};

TEST_F(SolverSynthesisTest, Grammars)
{
  Term x = d_tm.mkVar(d_bool, "x");
  Term start = d_tm.mkVar(d_bool, "Start");
  Term c = d_tm.mkConst(d_bool, "c");
  Grammar g = d_solver.mkGrammar({x}, {start});
  EXPECT_FALSE(g.isNull());
  TermManager tm2;
  expectErrors({
      {"no symbols",
       [&] { d_solver.mkGrammar({x}, {}); },
       "invalid size of argument 'ntSymbols', expected a non-empty vector"},
      {"free constant",
       [&] {
         d_solver.mkGrammar({x, c}, {start});
       },
       "invalid bound variable in 'boundVars' at index 1, expected a bound "
       "variable"},
      {"null symbol",
       [&] { d_solver.mkGrammar({}, {Term()}); },
       "invalid null term in 'ntSymbols' at index 0"},
      {"foreign symbol",
       [&] { d_solver.mkGrammar({}, {tm2.mkVar(tm2.getBooleanSort())}); },
       "invalid term in 'ntSymbols' at index 0, expected a term associated "
       "with the term manager of this solver"},
  });
}

TEST_F(SolverSynthesisTest, OptionAndArgumentChecks)
{
  Term x = d_tm.mkVar(d_bool, "x");
  Term b = d_tm.mkConst(d_bool, "b");
  Sort pred = d_tm.mkFunctionSort({d_bool}, d_bool);
  Term inv = d_tm.mkConst(pred, "inv");
  Term pre = d_tm.mkConst(pred, "pre");
  Term other = d_tm.mkConst(d_tm.mkFunctionSort({d_bool, d_bool}, d_bool));
  Grammar empty;
  expectErrors({
      {"sygus variable",
       [&] { d_solver.declareSygusVar("v", d_bool); },
       "cannot call declareSygusVar unless sygus is enabled (enable the option "
       "sygus)"},
      {"synth-fun",
       [&] { d_solver.synthFun("f", {x}, d_bool); },
       "cannot call synthFun unless sygus is enabled (enable the option "
       "sygus)"},
      {"null grammar",
       [&] { d_solver.synthFun("f", {x}, d_bool, empty); },
       "invalid null argument for 'grammar'"},
      {"constraint sort",
       [&] { d_solver.addSygusConstraint(d_tm.mkConst(pred, "p")); },
       "invalid argument 'p' for 'term', expected boolean term"},
      {"constraint",
       [&] { d_solver.addSygusConstraint(b); },
       "cannot addSygusConstraint unless sygus is enabled (enable the option "
       "sygus)"},
      {"assume",
       [&] { d_solver.addSygusAssume(b); },
       "cannot addSygusAssume unless sygus is enabled (enable the option "
       "sygus)"},
      {"inv not function",
       [&] { d_solver.addSygusInvConstraint(b, pre, inv, inv); },
       "invalid argument 'b' for 'inv', expected a function"},
      {"inv and pre",
       [&] { d_solver.addSygusInvConstraint(inv, other, inv, inv); },
       "expected inv and pre to have the same sort"},
      {"inv option",
       [&] { d_solver.addSygusInvConstraint(inv, pre, inv, pre); },
       "cannot addSygusInvConstraint unless sygus is enabled (enable the "
       "option sygus)"},
      {"check-synth",
       [&] { d_solver.checkSynth(); },
       "cannot check for a synthesis solution unless sygus is enabled (enable "
       "the option "
       "sygus)"},
      {"solutions",
       [&] { d_solver.getSynthSolutions({}); },
       "invalid size of argument 'terms', expected non-empty vector"},
      {"interpolant",
       [&] { d_solver.getInterpolant(b); },
       "cannot get interpolant unless interpolants are enabled "
       "(enable the option produce-interpolants)"},
      {"abduct next",
       [&] { d_solver.getAbductNext(); },
       "cannot get next abduct unless abducts are enabled (enable the option "
       "produce-abducts)"},
  });
  d_solver.setOption("sygus", "true");
  expectThrow<TOVRAApiException>(
      [&] { d_solver.addSygusInvConstraint(inv, pre, inv, pre); },
      "expected the sort of trans sort to be (-> Bool Bool Bool)");
  expectThrow<TOVRAApiException>([&] { d_solver.checkSynth(); },
                                 "check-synth is not yet supported");
}

}  // namespace

}  // namespace tovra::test
