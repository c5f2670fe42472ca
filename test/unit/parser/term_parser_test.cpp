// Terms, sorts, binders, let, match and annotations read by the term parser.
#include "parser_fixture.h"

namespace tovra::parser::test {
namespace {

class TermParserTest : public ParserFixture
{
 protected:
  void SetUp() override
  {
    ParserFixture::SetUp();
    run("(set-logic ALL)(declare-sort U 0)(declare-const a U)(declare-const b "
        "U)(declare-fun f (U) U)(declare-fun P (U) Bool)(declare-const p "
        "Bool)(declare-datatype D ((c (s U))))(declare-const d D)");
  }

  /**
   * Terms of theories whose terms cannot be built yet fail with the term
   * manager's reason as a parse error; others must have the sort.
   */
  void expectSortOrUnsupported(const std::string& text, const Sort& s)
  {
    try
    {
      EXPECT_EQ(term("", text).getSort(), s) << text;
    }
    catch (const ParserException& e)
    {
      EXPECT_NE(std::string(e.what()).find("is not yet supported"),
                std::string::npos)
          << text << ": " << e.what();
    }
  }
};

TEST_F(TermParserTest, Applications)
{
  Term t = term("", "(P (f a))");
  EXPECT_EQ(t.getKind(), Kind::APPLY_UF);
  EXPECT_EQ(t[1].getKind(), Kind::APPLY_UF);
  EXPECT_EQ(term("", "(and p p (not p))").getKind(), Kind::AND);
  EXPECT_EQ(term("", "(and p)"), term("", "p"));
  EXPECT_EQ(term("", "(= a b)").getKind(), Kind::EQUAL);
  EXPECT_EQ(term("", "(ite p a b)").getSort(), term("", "a").getSort());
  EXPECT_EQ(term("", "((as f U) a)"), term("", "(f a)"));
  EXPECT_EQ(term("", "(as a U)"), term("", "a"));
  EXPECT_EQ(term("", "|a|"), term("", "a"));
}

TEST_F(TermParserTest, OtherTheories)
{
  expectSortOrUnsupported("#b0101", d_tm.mkBitVectorSort(4));
  expectSortOrUnsupported("#x0F", d_tm.mkBitVectorSort(8));
  expectSortOrUnsupported("(_ bv5 3)", d_tm.mkBitVectorSort(3));
  expectSortOrUnsupported("12", d_tm.getIntegerSort());
  expectSortOrUnsupported("1.5", d_tm.getRealSort());
  expectSortOrUnsupported("\"a\"\"b\"", d_tm.getStringSort());
  expectSortOrUnsupported("((_ extract 7 0) #x00FF)", d_tm.mkBitVectorSort(8));
}

TEST_F(TermParserTest, BindersLetAndScopes)
{
  expectSortOrUnsupported("(forall ((x U)) (P x))", d_tm.getBooleanSort());
  // Bindings of one let are parallel: y sees the outer a.
  Term t = term("", "(let ((a b) (c a)) (f c))");
  EXPECT_EQ(t, term("", "(f a)"));
  EXPECT_EQ(term("", "(let () p)"), term("", "p"));
  // The binder's names are gone afterwards.
  EXPECT_EQ(termError("", "x"), "Symbol 'x' not declared as a variable");
}

TEST_F(TermParserTest, Errors)
{
  struct Case
  {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"(forall () true)", "Expected non-empty sorted variable list"},
      {"(! a)", "Expecting at least one attribute for term annotation."},
      {"(! a :pool ())", "Expecting at least one term in annotation."},
      {")", "Mismatched parentheses in SMT-LIBv2 term, got `)` (RPAREN_TOK)."},
      {"(_ foo)", "No indices provided for symbol foo"},
      {"(match p ((x x)))", "Cannot match on non-datatype term."},
      {"y", "Symbol 'y' not declared as a variable"},
      {"(_ bv5 4294967296)",
       "Numeral 4294967296 is too large; the largest allowed is 4294967295"},
      {"(_ bv5 99999999999999999999)",
       "Numeral 99999999999999999999 is too large; the largest allowed is "
       "4294967295"},
      {"(_ bv5 -1)", "Negative numerals are forbidden in indices"},
      {"(f a", "Expected SMT-LIBv2 term, got `` (EOF_TOK)."},
      {"(a b)", "Expecting function-like symbol, found 'a'"},
      {"(_ is f)", "Unknown indexed literal `is'"},
      {"((_ is f g) a)", "Unexpected number of indices for is"},
      {"\"\\u{10}\xff\"", "Non-printable character in string literal"},
      {"(as a Bool)",
       "Type ascription not satisfied, term a expected (codomain) sort Bool "
       "but has sort U"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(termError("", c.text), c.error) << c.text;
  }
}

TEST_F(TermParserTest, NamedTerms)
{
  Term t = term("", "(! (P a) :named n1)");
  EXPECT_EQ(t, term("", "(P a)"));
  EXPECT_EQ(d_sm->getNamedTerms().at(t), "n1");
  // The name is defined as the term.
  EXPECT_EQ(term("", "n1"), t);
  EXPECT_EQ(termError("", "(! (P a) :named n1)"),
            "Symbol 'n1' previously declared as a variable");
  EXPECT_EQ(termError("", "(forall ((x U)) (! (P x) :named n2))"),
            "Cannot name a term in a binder (e.g., quantifiers, definitions)");
  // An unsupported attribute is skipped with its value; the name stays.
  Term t3 = term("", "(! (P b) :foo (1 2) :named n3)");
  EXPECT_EQ(d_sm->getNamedTerms().at(t3), "n3");
}

TEST_F(TermParserTest, Patterns)
{
  expectSortOrUnsupported("(forall ((x U)) (! (P x) :pattern ((f x))))",
                          d_tm.getBooleanSort());
  expectSortOrUnsupported("(forall ((x U)) (! (P x) :pattern ()))",
                          d_tm.getBooleanSort());
  std::string error = termError("", "(! (P a) :pattern ((P a)))");
  EXPECT_TRUE(error.find("is not yet supported") != std::string::npos ||
              error ==
                  "Patterns and quantifier attributes should be applied "
                  "to quantified formula bodies only.")
      << error;
}

TEST_F(TermParserTest, ScopeRestoredAfterErrors)
{
  size_t level = d_sm->toSymManager()->scopeLevel();
  for (const char* text : {"(forall ((x U)) (P y))",
                           "(let ((x a)) (f y))",
                           "(exists ((x U)) (! (P x) :named n))",
                           "(forall ((x U)) (let ((z x)) (P (f",
                           "(match d ((x (P zz))))",
                           "(match d ((c x) (P zz)))"})
  {
    EXPECT_NE(termError("", text), "") << text;
    EXPECT_EQ(d_sm->toSymManager()->scopeLevel(), level) << text;
    EXPECT_EQ(termError("", "x"), "Symbol 'x' not declared as a variable");
  }
}

}  // namespace
}  // namespace tovra::parser::test
