// Declarations and definitions on the solver, with their argument checks.
#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class SolverDeclarationsTest : public SolverApiTest
{
 protected:
  Sort d_bool = d_tm.getBooleanSort();
  Sort d_int = d_tm.getIntegerSort();
};

TEST_F(SolverDeclarationsTest, DeclareFun)
{
  Term c = d_solver.declareFun("c", {}, d_int);
  EXPECT_EQ(c.getSort(), d_int);
  EXPECT_EQ(c.getKind(), Kind::CONSTANT);
  Term f = d_solver.declareFun("f", {d_int, d_bool}, d_int);
  EXPECT_EQ(f.getSort(), d_tm.mkFunctionSort({d_int, d_bool}, d_int));

  // Symbols made with fresh unset are found again by name and sort.
  Term g1 = d_solver.declareFun("g", {d_int}, d_int, false);
  Term g2 = d_solver.declareFun("g", {d_int}, d_int, false);
  EXPECT_EQ(g1, g2);
  Term h1 = d_solver.declareFun("h", {d_int}, d_int, true);
  Term h2 = d_solver.declareFun("h", {d_int}, d_int, true);
  EXPECT_NE(h1, h2);
  EXPECT_NE(d_solver.declareFun("h", {d_int}, d_int, false), h1);

  TermManager tm2;
  Sort fun = d_tm.mkFunctionSort({d_int}, d_int);
  Sort abstract = d_tm.mkAbstractSort(SortKind::BITVECTOR_SORT);
  expectErrors({
      {"null domain",
       [&] { d_solver.declareFun("f", {Sort()}, d_int); },
       "invalid null domain sort in 'sorts' at index 0"},
      {"foreign domain",
       [&] {
         d_solver.declareFun("f", {d_int, tm2.getIntegerSort()}, d_int);
       },
       "invalid domain sort in 'sorts' at index 1, expected a sort associated "
       "with the term manager of this solver object"},
      {"abstract domain",
       [&] { d_solver.declareFun("f", {abstract}, d_int); },
       "invalid domain sort in 'sorts' at index 0, expected first-class sort "
       "as domain sort"},
      {"null codomain",
       [&] { d_solver.declareFun("f", {}, Sort()); },
       "invalid null argument for 'sort'"},
      {"foreign codomain",
       [&] { d_solver.declareFun("f", {}, tm2.getIntegerSort()); },
       "Given sort is not associated with the term manager of this solver"},
      {"function codomain",
       [&] { d_solver.declareFun("f", {}, fun); },
       "invalid argument '(-> Int Int)' for 'sort', expected non-function "
       "sort as codomain sort"},
  });
}

TEST_F(SolverDeclarationsTest, DeclareSort)
{
  Sort u = d_solver.declareSort("U", 0);
  EXPECT_TRUE(u.isUninterpretedSort());
  EXPECT_EQ(u.getSymbol(), "U");
  EXPECT_EQ(d_solver.declareSort("U", 0, false),
            d_solver.declareSort("U", 0, false));
  EXPECT_NE(d_solver.declareSort("U", 0, false),
            d_solver.declareSort("U", 1, false));
  EXPECT_NE(d_solver.declareSort("V", 0), d_solver.declareSort("V", 0));
  Sort ctor = d_solver.declareSort("C", 2);
  EXPECT_TRUE(ctor.isUninterpretedSortConstructor());
  EXPECT_EQ(ctor.getUninterpretedSortConstructorArity(), 2u);
  // Declarations leave the options open.
  EXPECT_NO_THROW(d_solver.setOption("produce-models", "true"));
}

TEST_F(SolverDeclarationsTest, DeclareDatatype)
{
  DatatypeConstructorDecl nil = d_tm.mkDatatypeConstructorDecl("nil");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelector("head", d_int);
  cons.addSelectorSelf("tail");
  Sort list = d_solver.declareDatatype("list", {nil, cons});
  EXPECT_TRUE(list.isDatatype());
  EXPECT_EQ(list.getDatatype().getNumConstructors(), 2u);

  TermManager tm2;
  expectErrors({
      {"empty",
       [&] { d_solver.declareDatatype("d", {}); },
       "invalid argument '[]' for 'ctors', expected a datatype declaration "
       "with at least one constructor"},
      {"null",
       [&] { d_solver.declareDatatype("d", {DatatypeConstructorDecl()}); },
       "invalid null datatype constructor declaration in 'ctorsr' at index 0"},
      {"foreign",
       [&] {
         d_solver.declareDatatype("d", {tm2.mkDatatypeConstructorDecl("k")});
       },
       "invalid datatype constructor declaration in 'ctorsr' at index 0, "
       "expected a datatype constructor declaration associated with the term "
       "manager of this solver object"},
      {"reused",
       [&] { d_solver.declareDatatype("d", {nil}); },
       "cannot use a constructor for multiple datatypes"},
  });
}

TEST_F(SolverDeclarationsTest, DefineFun)
{
  d_solver.setLogic("QF_SAT");
  Term x = d_tm.mkVar(d_bool, "x");
  Term y = d_tm.mkVar(d_bool, "y");
  Term c = d_tm.mkConst(d_bool, "c");
  Term body = d_tm.mkTerm(Kind::AND, {x, y});
  Term f;
  TOVRA_RUN_OR_SKIP(f = d_solver.defineFun("f", {x, y}, d_bool, body));
  EXPECT_EQ(f.getSort(), d_tm.mkFunctionSort({d_bool, d_bool}, d_bool));
  // Every definition makes a new symbol.
  EXPECT_NE(d_solver.defineFun("f", {x, y}, d_bool, body), f);
  Term k = d_solver.defineFun("k", {}, d_bool, d_tm.mkTrue());
  EXPECT_EQ(k.getSort(), d_bool);
  Result r;
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSatAssuming(d_tm.mkTerm(Kind::NOT, {k})));
  EXPECT_TRUE(r.isUnsat());

  TermManager tm2;
  Sort fun = d_tm.mkFunctionSort({d_bool}, d_bool);
  expectErrors({
      {"function codomain",
       [&] { d_solver.defineFun("g", {x}, fun, body); },
       "invalid argument '(-> Bool Bool)' for 'sort', expected non-function "
       "sort as codomain sort"},
      {"null body",
       [&] { d_solver.defineFun("g", {x}, d_bool, Term()); },
       "invalid null argument for 'term'"},
      {"body sort",
       [&] {
         d_solver.defineFun("g", {x, y}, d_int, body);
       },
       "invalid sort of function body '(and x y)', expected 'Int', found "
       "'Bool'"},
      {"free constant",
       [&] {
         d_solver.defineFun("g", {x, c}, d_bool, body);
       },
       "invalid bound variable in 'bound_vars' at index 1, expected a bound "
       "variable"},
      {"null variable",
       [&] { d_solver.defineFun("g", {Term()}, d_bool, body); },
       "invalid null term in 'bound_vars' at index 0"},
      {"foreign variable",
       [&] {
         d_solver.defineFun(
             "g", {tm2.mkVar(tm2.getBooleanSort(), "z")}, d_bool, body);
       },
       "invalid term in 'bound_vars' at index 0, expected a term associated "
       "with the term manager of this solver"},
  });
  // A repeated formal passes these checks; the engine refuses it.
  EXPECT_THROW(d_solver.defineFun("g", {x, x}, d_bool, body),
               TOVRAApiException);
}

TEST_F(SolverDeclarationsTest, DefineFunRec)
{
  Term x = d_tm.mkVar(d_int, "x");
  Term y = d_tm.mkVar(d_int, "y");
  Term f1 = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_int), "f1");
  Term n = d_tm.mkConst(d_int, "n");
  expectErrors({
      {"arity",
       [&] {
         d_solver.defineFunRec(f1, {x, y}, x);
       },
       "invalid size of argument 'bound_vars', expected '1'"},
      {"nullary with variables",
       [&] { d_solver.defineFunRec(n, {x}, x); },
       "invalid argument 'n' for 'fun', expected function or nullary symbol"},
      {"body sort",
       [&] { d_solver.defineFunRec(f1, {x}, d_tm.mkTrue()); },
       "invalid sort of function body 'true', expected 'Int'"},
      {"by name body sort",
       [&] { d_solver.defineFunRec("g", {x}, d_int, d_tm.mkTrue()); },
       "invalid sort of function body 'true', expected 'Int'"},
      {"mutual sizes",
       [&] {
         d_solver.defineFunsRec({f1, f1}, {{x}}, {x});
       },
       "invalid size of argument 'bound_vars', expected '2'"},
      {"mutual body sort",
       [&] { d_solver.defineFunsRec({f1}, {{x}}, {d_tm.mkTrue()}); },
       "invalid sort of function body in 'terms' at index 0, expected 'Int'"},
  });
  Term g;
  TOVRA_RUN_OR_SKIP(g = d_solver.defineFunRec("g", {x}, d_int, x));
  EXPECT_EQ(g.getSort(), d_tm.mkFunctionSort({d_int}, d_int));
  EXPECT_EQ(d_solver.defineFunRec(f1, {x}, x), f1);

  Solver qf(d_tm);
  qf.setLogic("QF_SAT");
  expectThrow<TOVRAApiException>(
      [&] { qf.defineFunRec(f1, {x}, x); },
      "recursive function definitions require a logic with quantifiers");
  Solver noUf(d_tm);
  noUf.setLogic("LIA");
  expectThrow<TOVRAApiException>(
      [&] { noUf.defineFunRec(f1, {x}, x); },
      "recursive function definitions require a logic with uninterpreted "
      "functions");
}

TEST_F(SolverDeclarationsTest, DefineFunRecOncePerUserLevel)
{
  Term x = d_tm.mkVar(d_int, "x");
  Term f1 = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_int), "f1");
  Term f2 = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_int), "f2");
  // While a definition of f1 is in force a second one is refused, and the
  // solver stays usable; after a pop f1 may be defined again.
  d_solver.push();
  d_solver.defineFunRec(f1, {x}, x);
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.defineFunRec(f1, {x}, d_tm.mkInteger(1)); },
      "Cannot define function f1 more than once.");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.defineFunsRec({f2, f2}, {{x}, {x}}, {x, x}); },
      "Cannot define function f2 more than once.");
  d_solver.pop();
  EXPECT_EQ(d_solver.defineFunRec(f1, {x}, d_tm.mkInteger(1)), f1);
  EXPECT_EQ(d_solver.defineFunRec(f2, {x}, x), f2);
}

}  // namespace

}  // namespace tovra::test
