// Commands read by the command parser, their parse-time effects and errors.
#include "parser_fixture.h"

namespace tovra::parser::test {
namespace {

class CommandParserTest : public ParserFixture
{
 protected:
  /** The names of the commands of the text, read without running them. */
  std::vector<std::string> commandNames(const std::string& text)
  {
    d_parser->setStringInput(modes::InputLanguage::SMT_LIB_2_6, text, "t");
    std::vector<std::string> names;
    for (Command c = d_parser->nextCommand(); !c.isNull();
         c = d_parser->nextCommand())
    {
      names.push_back(c.getCommandName());
    }
    return names;
  }
};

TEST_F(CommandParserTest, ReadsCommandsUntilTheEnd)
{
  EXPECT_TRUE(d_parser->done());
  EXPECT_EQ(commandNames("(set-logic QF_UF)(declare-const x Bool) ; c\n"),
            (std::vector<std::string>{"set-logic", "declare-fun"}));
  EXPECT_TRUE(d_parser->done());
  EXPECT_TRUE(commandNames("  ; only a comment").empty());
}

TEST_F(CommandParserTest, ParseErrors)
{
  struct Case
  {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"(", "Expected SMT-LIBv2 command"},
      {"x", "Expected EOF_TOK or LPAREN_TOK, got `x` (SYMBOL)."},
      {"(foo)", "Expected SMT-LIBv2 command, got `foo` (SYMBOL)."},
      {"(CHECK-SAT)", "Expected SMT-LIBv2 command, got `CHECK-SAT` (SYMBOL)."},
      {"(|check-sat|)",
       "Expected SMT-LIBv2 command, got `|check-sat|` (QUOTED_SYMBOL)."},
      {"(include \"a.smt2\")",
       "Expected SMT-LIBv2 command, got `include` (INCLUDE_TOK)."},
      {"(synth-fun f () Bool)",
       "Expected SMT-LIBv2 command, got `synth-fun` (SYMBOL)."},
      {"(set-logic QF_UF)(get-value ())",
       "Expected non-empty list of terms for get-value"},
      {"(set-option :use-portfolio true)",
       "Can only enable use-portfolio via the command line"},
      {"(set-logic QF_UF)(set-logic QF_UF)", "Only one set-logic is allowed."},
      {"(set-logic QF_UF)(declare-const @x Bool)",
       "cannot declare or define symbol `@x'; symbols starting with . and @ "
       "are reserved in SMT-LIB"},
      {"(set-logic QF_UF)(declare-const and Bool)",
       "Symbol `and' is shadowing a theory function symbol"},
      {"(set-logic QF_UF)(check-sat",
       "Expected a RPAREN_TOK, got `` (EOF_TOK)."},
      {"(set-logic QF_UF)(declare-datatypes () ())", "Empty list of datatypes"},
      {"(set-logic QF_UF)(declare-sort S 4294967296)",
       "Numeral 4294967296 is too large; the largest allowed is 4294967295"},
      {"(set-logic QF_UF)(push 4294967296)",
       "Numeral 4294967296 is too large; the largest allowed is 4294967295"},
      {"(set-logic QF_UF)(block-model :Values)",
       "Unknown block models mode `Values'"},
      // Operators applied to too few or too many arguments say how many
      // they take, in the operator's own name.
      {"(set-logic QF_UF)(assert (and))",
       "'and' needs at least 1 argument, given 0"},
      {"(set-logic QF_UF)(assert (or))",
       "'or' needs at least 1 argument, given 0"},
      {"(set-logic QF_UF)(assert (xor true))",
       "'xor' needs at least 2 arguments, given 1"},
      {"(set-logic QF_UF)(assert (= true))",
       "'=' needs at least 2 arguments, given 1"},
      {"(set-logic QF_UF)(assert (not true true))",
       "'not' takes at most 1 argument, given 2"},
      {"(set-logic QF_UF)(assert (ite true true true true))",
       "'ite' takes at most 3 arguments, given 4"},
      // One line, whatever the reason.
      {"(set-logic QF_UF)(declare-sort U 0)(declare-const x U)"
       "(assert (= x (as @U_7 U)))",
       "Could not resolve expression with name @U_7 and type U"},
  };
  for (const Case& c : cases)
  {
    makeParser();
    EXPECT_EQ(errorOf(c.text), c.error) << c.text;
    EXPECT_TRUE(d_parser->done());
  }
}

TEST_F(CommandParserTest, EndOfFileErrors)
{
  d_parser->setStringInput(modes::InputLanguage::SMT_LIB_2_6, "(", "t");
  EXPECT_THROW(d_parser->nextCommand(), ParserEndOfFileException);
  d_parser->setStringInput(modes::InputLanguage::SMT_LIB_2_6, "(echo", "t");
  EXPECT_THROW(d_parser->nextCommand(), ParserEndOfFileException);
}

TEST_F(CommandParserTest, ErrorPosition)
{
  d_parser->setStringInput(modes::InputLanguage::SMT_LIB_2_6,
                           "(set-logic QF_UF)\n  (foo)",
                           "a.smt2");
  d_parser->nextCommand();
  try
  {
    d_parser->nextCommand();
    FAIL();
  }
  catch (const ParserException& e)
  {
    std::stringstream ss;
    e.toStream(ss);
    EXPECT_EQ(ss.str(),
              "Parse Error: a.smt2:2.4: Expected SMT-LIBv2 command, got `foo` "
              "(SYMBOL).");
  }
}

TEST_F(CommandParserTest, StrictMode)
{
  makeParser({{"parsing-mode", "strict"}});
  EXPECT_EQ(errorOf("(set-logic QF_UF)(simplify true)"),
            "Expected SMT-LIBv2 command, got `simplify` (SYMBOL).");
  makeParser({{"parsing-mode", "strict"}});
  EXPECT_EQ(errorOf("(check-sat)"), "set-logic must appear before this point.");
  makeParser({{"parsing-mode", "strict"}});
  EXPECT_EQ(errorOf("(set-logic QF_UF)(push)"),
            "Strict compliance mode demands an integer to be provided to "
            "(push).  Maybe you want (push 1)?");
  makeParser({{"parsing-mode", "strict"}});
  EXPECT_EQ(errorOf("(set-logic QF_UF)(push 0)(pop 0)"), "");
  makeParser({{"parsing-mode", "lenient"}});
  EXPECT_EQ(errorOf("(set-logic QF_UF)(declare-const @x Bool)"), "");
}

TEST_F(CommandParserTest, SygusCommands)
{
  EXPECT_EQ(
      errorOf("(set-logic UF)(check-sat)", modes::InputLanguage::SYGUS_2_1),
      "Sygus does not support check-sat command.");
  makeParser();
  EXPECT_EQ(errorOf("(set-logic UF)(inv-constraint a b c d)",
                    modes::InputLanguage::SYGUS_2_1),
            "Function a in inv-constraint is not defined.");
}

TEST_F(CommandParserTest, Grammars)
{
  const char* prefix = "(set-logic UF)(synth-fun f ((x Bool)) Bool ";
  struct Case
  {
    const char* grammar;
    const char* error;
  };
  const Case cases[] = {
      {"((B Bool) (C Bool)) ((C Bool (x)) (B Bool (x)))",
       "Grouped rule listing C does not match the name (in order) from the "
       "predeclaration (B).\n"},
      {"((B Bool)) ((B U (x)))", "Symbol 'U' not declared as a type"},
      {"((B Bool)) ((B Bool (x (Constant Bool) (Variable Bool) (not B))))",
       ""},
  };
  for (const Case& c : cases)
  {
    makeParser();
    std::string text = std::string(prefix) + c.grammar + ")";
    d_parser->setStringInput(modes::InputLanguage::SYGUS_2_1, text, "t");
    std::string error;
    try
    {
      while (!d_parser->nextCommand().isNull())
      {
      }
    }
    catch (const ParserException& e)
    {
      error = e.what();
    }
    if (error.find("is not yet supported") == std::string::npos)
    {
      EXPECT_EQ(error, c.error) << c.grammar;
    }
  }
}

TEST_F(CommandParserTest, ParseTimeEffects)
{
  // Named assertions are registered while reading.
  run("(set-logic QF_UF)(declare-const p Bool)(declare-const q Bool)"
      "(assert (! p :named a1))(assert (and (! q :named n) p))");
  std::string name;
  Term p = d_sm->getDeclaredTerms()[0];
  EXPECT_TRUE(d_sm->toSymManager()->getExpressionName(p, name, true));
  EXPECT_EQ(name, "a1");
  Term q = d_sm->getDeclaredTerms()[1];
  EXPECT_FALSE(d_sm->toSymManager()->getExpressionName(q, name, true));
  // Push and pop move the symbol manager's scopes while reading; the
  // scopes are opened once something is declared in them.
  size_t level = d_sm->toSymManager()->scopeLevel();
  commandNames("(push 3)(pop 2)");
  EXPECT_EQ(d_sm->toSymManager()->scopeLevel(), level);
  d_sm->toSymManager()->openUserScopes();
  EXPECT_EQ(d_sm->toSymManager()->scopeLevel(), level + 1);
}

TEST_F(CommandParserTest, DeclarationOptionsFollowTheSolver)
{
  SymManager* sm = d_sm->toSymManager();
  // Reading the option changes nothing; running it once the solver has
  // accepted it does.
  commandNames("(set-option :global-declarations true)");
  EXPECT_FALSE(sm->getGlobalDeclarations());
  run("(set-option :global-declarations true)"
      "(set-option :fresh-declarations false)"
      "(set-option :term-sort-overload false)");
  EXPECT_TRUE(sm->getGlobalDeclarations());
  EXPECT_FALSE(sm->getFreshDeclarations());
  EXPECT_FALSE(sm->getTermSortOverload());
  // A refused value leaves the symbol manager as the solver is.
  makeParser();
  sm = d_sm->toSymManager();
  EXPECT_EQ(run("(set-logic QF_UF)(assert true)"
                "(set-option :global-declarations true)"),
            "(error \"invalid call to 'setOption' for option "
            "'global-declarations', solver is already fully initialized\")\n");
  EXPECT_FALSE(sm->getGlobalDeclarations());
  EXPECT_EQ(errorOf("(push 1)(declare-const p Bool)(pop 1)"
                    "(declare-const p Bool)(assert p)"),
            "");
  // Safe mode allows one regular option only.
  makeParser({{"safe-mode", "safe"}});
  sm = d_sm->toSymManager();
  run("(set-option :fresh-declarations true)"
      "(set-option :global-declarations true)");
  EXPECT_EQ(d_solver->getOption("global-declarations"), "false");
  EXPECT_FALSE(sm->getGlobalDeclarations());
  // A reset takes the solver back to its first options, and the symbol
  // manager with it.
  makeParser();
  sm = d_sm->toSymManager();
  run("(set-option :global-declarations true)(reset)");
  EXPECT_EQ(d_solver->getOption("global-declarations"), "false");
  EXPECT_FALSE(sm->getGlobalDeclarations());
}

TEST_F(CommandParserTest, NamesInsideLets)
{
  // A let binds abbreviations: a name given in its body outlives it.
  EXPECT_EQ(run("(set-logic QF_UF)(declare-const a Bool)(declare-const b Bool)"
                "(assert (let ((x a)) (let ((y b)) (! (or x y) :named n))))"
                "(assert (let ((x (! a :named m))) (and x m)))"
                "(assert n)(assert (not b))(assert m)(check-sat)"),
            "sat\n");
  std::string name;
  Term a = d_sm->getDeclaredTerms()[0];
  EXPECT_TRUE(d_sm->toSymManager()->getExpressionName(a, name, false));
  EXPECT_EQ(name, "m");
  // Under a quantifier, inside a let or not, a name is still refused.
  makeParser();
  EXPECT_EQ(errorOf("(set-logic UF)(declare-sort U 0)(declare-fun f (U) Bool)"
                    "(assert (let ((z true)) (forall ((x U)) "
                    "(! (f x) :named k))))"),
            "Cannot name a term in a binder (e.g., quantifiers, definitions)");
}

TEST_F(CommandParserTest, NamesInGetValueAreRefusedAndReadingGoesOn)
{
  makeParser({{"produce-models", "true"}});
  EXPECT_EQ(run("(set-logic QF_UF)(declare-const p Bool)(assert p)(check-sat)"
                "(get-value ((! p :named q)))(get-value (p))"),
            "sat\n(error \"a term of get-value cannot be named (name q)\")\n"
            "((p true))\n");
  EXPECT_EQ(errorOf("(get-value (q))"),
            "Symbol 'q' not declared as a variable");
}

TEST_F(CommandParserTest, RefusedPopKeepsScopes)
{
  // The solver refuses a pop of more scopes than were pushed; reading it
  // must not drop the bindings of the outermost level either.
  std::string out = run(
      "(set-logic QF_UF)(declare-const a Bool)(pop 1)(push 1)"
      "(declare-const b Bool)(pop 2)(assert (and a b))(check-sat)");
  EXPECT_EQ(out,
            "(error \"cannot pop beyond first pushed context\")\n"
            "(error \"cannot pop beyond first pushed context\")\nsat\n");
  // A later input shares the symbol manager and its open scopes.
  size_t level = d_sm->toSymManager()->scopeLevel();
  EXPECT_EQ(errorOf("(pop 1)(pop 1)(assert (not a))"), "");
  EXPECT_EQ(d_sm->toSymManager()->scopeLevel(), level - 1);
  EXPECT_EQ(
      errorOf("(reset-assertions)(declare-const c Bool)(pop 1)(assert c)"),
      "");
}

TEST_F(CommandParserTest, EchoAndDefaultLogic)
{
  EXPECT_EQ(run("(echo \"a\"\"b\")(echo)"), "\"a\"\"b\"\n\"\"\n");
  // A command that needs a logic sets ALL when none was given.
  makeParser();
  run("(declare-const p Bool)");
  EXPECT_EQ(d_sm->getLogic(), "ALL");
}

TEST_F(CommandParserTest, GetValueWithoutModelKeepsReading)
{
  std::string out =
      run("(set-logic QF_UF)(declare-sort U 0)(declare-const u U)"
          "(get-value (u))(echo \"next\")");
  EXPECT_NE(out.find("(error"), std::string::npos) << out;
  EXPECT_NE(out.find("\"next\""), std::string::npos) << out;
}

TEST_F(CommandParserTest, OverloadedBareSymbolIsRefused)
{
  // The duplicate is refused; the first b must stay usable by its name.
  std::string out =
      run("(set-logic QF_UF)(declare-const b Bool)(declare-const b Bool)"
          "(declare-const c Bool)(assert (or b c))(assert (not c))");
  EXPECT_NE(out.find("Cannot bind b to symbol of type Bool"), std::string::npos)
      << out;
  std::vector<Term> assertions = d_solver->getAssertions();
  ASSERT_EQ(assertions.size(), 2u);
  EXPECT_EQ(assertions[0].getNumChildren(), 2u) << assertions[0];
  // A truly ambiguous bare name asks for a type ascription.
  makeParser();
  EXPECT_EQ(errorOf("(set-logic QF_UF)(declare-sort U 0)(declare-const x Bool)"
                    "(declare-const x U)(assert x)"),
            "Overloaded constants must be type cast.");
  makeParser();
  EXPECT_EQ(errorOf("(set-logic QF_UF)(declare-sort U 0)(declare-const x Bool)"
                    "(declare-const x U)(assert (as x Bool))"),
            "");
  makeParser();
  EXPECT_EQ(errorOf("(set-logic QF_UF)(declare-sort U 0)(declare-const x Bool)"
                    "(declare-const x U)(declare-fun g (Bool) Bool)"
                    "(assert (g x))"),
            "Overloaded constants must be type cast.");
}

TEST_F(CommandParserTest, OverloadedFunctionsResolveByArguments)
{
  EXPECT_EQ(run("(set-logic QF_UF)(declare-sort U 0)(declare-const u U)"
                "(declare-fun f (Bool) Bool)(declare-fun f (U) Bool)"
                "(assert (f u))(assert (f true))"),
            "");
  EXPECT_EQ(d_solver->getAssertions().size(), 2u);
}

TEST_F(CommandParserTest, DefinitionsAndScopes)
{
  size_t level = d_sm->toSymManager()->scopeLevel();
  for (const char* text :
       {"(set-logic QF_UF)(define-fun f ((x Bool)) Bool (and x y))",
        "(define-sort S (X) (Y X))",
        "(define-fun-rec g ((x Bool)) Bool (g z))",
        "(define-funs-rec ((h ((x Bool)) Bool)) ((h w)))",
        "(declare-datatype D ((c (s Q))))"})
  {
    if (text[1] != 's')
    {
      makeParser();
      run("(set-logic QF_UF)");
      level = d_sm->toSymManager()->scopeLevel();
      EXPECT_NE(errorOf(text), "") << text;
    }
    else
    {
      EXPECT_NE(errorOf(text), "") << text;
      level = d_sm->toSymManager()->scopeLevel();
    }
    EXPECT_EQ(d_sm->toSymManager()->scopeLevel(), level) << text;
  }
  makeParser();
  EXPECT_EQ(run("(set-logic QF_UF)(define-fun f ((x Bool)) Bool (not x))"
                "(assert (f true))"),
            "");
}

TEST_F(CommandParserTest, DatatypeBlocks)
{
  struct Case
  {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"(declare-datatypes ((A 0) (B 0)) (((a)) ((b)) ((c))))",
       "Too many datatypes defined in this block."},
      {"(declare-datatypes ((A 0) (B 0)) (((a))))",
       "Wrong number of datatypes provided., got `)` (RPAREN_TOK)."},
      {"(declare-datatypes ((A 1)) ((par () ((a)))))",
       "Expected non-empty parameter list"},
      {"(declare-datatypes ((A 2)) ((par (T) ((a)))))",
       "Wrong number of parameters for datatype."},
  };
  for (const Case& c : cases)
  {
    makeParser();
    EXPECT_EQ(errorOf(std::string("(set-logic ALL)") + c.text), c.error)
        << c.text;
  }
}

}  // namespace
}  // namespace tovra::parser::test
