// Synthesis grammars: adding rules with their checks, sharing and
// identity, and the states before and after resolution.
#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class GrammarTest : public ApiTest
{
 protected:
  GrammarTest()
      : d_bool(d_tm.getBooleanSort()),
        d_x(d_tm.mkVar(d_bool, "x")),
        d_start(d_tm.mkVar(d_bool, "Start")),
        d_grammar(&d_tm, {d_x}, {d_start})
  {
  }

  Sort d_bool;
  Term d_x;
  Term d_start;
  Grammar d_grammar;
};

TEST_F(GrammarTest, RulesAndChecks)
{
  Term u = d_tm.mkVar(d_tm.mkUninterpretedSort("U"), "u");
  Term other = d_tm.mkVar(d_bool, "Other");
  TermManager otherTm;
  Term foreign = otherTm.mkTrue();
  const std::string foreignMsg =
      "Given term is not associated with the term manager this object is "
      "associated with";
  expectErrors({
      {"null symbol", [&] { d_grammar.addRule(Term(), d_x); },
       "invalid null argument for 'ntSymbol'"},
      {"foreign symbol", [&] { d_grammar.addRule(foreign, d_x); }, foreignMsg},
      {"null rule", [&] { d_grammar.addRule(d_start, Term()); },
       "invalid null argument for 'rule'"},
      {"foreign rule", [&] { d_grammar.addRule(d_start, foreign); },
       foreignMsg},
      {"not a non-terminal", [&] { d_grammar.addRule(other, d_x); },
       "invalid argument 'Other' for 'ntSymbol', expected ntSymbol to be one "
       "of the non-terminal symbols given in the predeclaration"},
      {"sorts", [&] { d_grammar.addRule(d_start, u); },
       "expected ntSymbol and rule to have the same sort"},
      {"null rule in a list",
       [&] { d_grammar.addRules(d_start, {Term()}); },
       "invalid null term in 'rules' at index 0"},
      {"sort of a rule in a list",
       [&] { d_grammar.addRules(d_start, {d_x, u}); },
       "Expected term with sort Bool at index 1 in rules"},
      {"any constant of a non-terminal",
       [&] { d_grammar.addAnyConstant(other); },
       "invalid argument 'Other' for 'ntSymbol', expected ntSymbol to be one "
       "of the non-terminal symbols given in the predeclaration"},
      {"null grammar",
       [&] { Grammar().addRule(d_start, d_x); },
       nullObject("void tovra::Grammar::addRule(const Term &, const Term &)")},
  });
  // Refused calls added nothing, the valid first rule of the list included.
  EXPECT_EQ(d_grammar.toString(), "");
  d_grammar.addRule(d_start, d_x);
  d_grammar.addRule(d_start, d_x);
  d_grammar.addRules(d_start, {d_tm.mkTrue(), d_tm.mkFalse()});
  d_grammar.addAnyVariable(d_start);
  d_grammar.addAnyConstant(d_start);
}

TEST_F(GrammarTest, IdentityAndText)
{
  EXPECT_TRUE(Grammar().isNull());
  EXPECT_FALSE(d_grammar.isNull());
  EXPECT_EQ(Grammar(), Grammar());
  Grammar copy = d_grammar;
  EXPECT_EQ(copy, d_grammar);
  EXPECT_NE(Grammar(&d_tm, {d_x}, {d_start}), d_grammar);
  EXPECT_EQ(Grammar().toString(), "");
  EXPECT_EQ(d_grammar.toString(), "");
  // A variable of a sort no non-terminal has adds nothing.
  Term u = d_tm.mkVar(d_tm.mkUninterpretedSort("U"), "u");
  Term nt = d_tm.mkVar(d_tm.getStringSort(), "S");
  Grammar g(&d_tm, {u}, {nt});
  g.addAnyVariable(nt);
  EXPECT_EQ(g.toString(), "");
}

TEST_F(GrammarTest, Resolution)
{
  d_grammar.addRule(d_start, d_x);
  std::string text;
  TOVRA_ASSIGN_OR_SKIP(text, d_grammar.toString());
  EXPECT_EQ(text, "((Start Bool) )((Start Bool (x)))");
  // Printing does not freeze the grammar.
  d_grammar.addRule(d_start, d_tm.mkTrue());
  Sort s = d_grammar.resolve();
  EXPECT_TRUE(s.isDatatype());
  EXPECT_EQ(d_grammar.resolve(), s);
  expectThrow<TOVRAApiException>(
      [&] { d_grammar.addRule(d_start, d_x); },
      "Grammar cannot be modified after passing it as an argument to "
      "synthFun");
}

}  // namespace
}  // namespace tovra::test
