// The scoped symbol table with overloading, and the symbol manager.
#include <gtest/gtest.h>

#include "parser/sym_manager.h"
#include "parser/symbol_table.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_term_manager.h"

namespace tovra::parser {
namespace {

using internal::parser::ScopeException;
using internal::parser::SymbolTable;

class SymbolTableTest : public ::testing::Test
{
 protected:
  TermManager d_tm;
  SymbolTable d_table;
  Sort d_int = d_tm.getIntegerSort();
  Sort d_real = d_tm.getRealSort();
  Sort d_bool = d_tm.getBooleanSort();
};

TEST_F(SymbolTableTest, OverloadedConstants)
{
  Term xi = d_tm.mkConst(d_int, "x");
  Term xr = d_tm.mkConst(d_real, "x");
  EXPECT_TRUE(d_table.bind("x", xi, true));
  EXPECT_EQ(d_table.lookup("x"), xi);
  EXPECT_TRUE(d_table.bind("x", xr, true));
  EXPECT_TRUE(d_table.lookup("x").isNull());
  EXPECT_EQ(d_table.getOverloadedConstantForType("x", d_int), xi);
  EXPECT_EQ(d_table.getOverloadedConstantForType("x", d_real), xr);
  EXPECT_TRUE(d_table.getOverloadedFunctionForTypes("x", {}).isNull());
  // The same term again is no overload at all.
  Term y = d_tm.mkConst(d_int, "y");
  EXPECT_TRUE(d_table.bind("y", y, true));
  EXPECT_TRUE(d_table.bind("y", y, true));
  EXPECT_EQ(d_table.lookup("y"), y);
}

TEST_F(SymbolTableTest, OverloadedFunctions)
{
  Term f1 = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_int), "f");
  Term f2 = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_bool), "f");
  Term f3 = d_tm.mkConst(d_tm.mkFunctionSort({d_real}, d_int), "f");
  EXPECT_TRUE(d_table.bind("f", f1, true));
  // Same argument sorts: refused, and the first symbol stays as it was.
  EXPECT_FALSE(d_table.bind("f", f2, true));
  EXPECT_EQ(d_table.lookup("f"), f1);
  EXPECT_FALSE(d_table.isOverloadedFunction(f1));
  EXPECT_TRUE(d_table.bind("f", f3, true));
  EXPECT_TRUE(d_table.lookup("f").isNull());
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("f", {d_int}), f1);
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("f", {d_real}), f3);
  EXPECT_TRUE(d_table.getOverloadedFunctionForTypes("f", {d_bool}).isNull());
}

TEST_F(SymbolTableTest, RefusedDuplicateKeepsFirstVisible)
{
  Term b1 = d_tm.mkConst(d_bool, "b");
  Term b2 = d_tm.mkConst(d_bool, "b");
  EXPECT_TRUE(d_table.bind("b", b1, true));
  EXPECT_FALSE(d_table.bind("b", b2, true));
  EXPECT_EQ(d_table.lookup("b"), b1);
  EXPECT_FALSE(d_table.isOverloadedFunction(b1));
}

TEST_F(SymbolTableTest, ScopesAndDummySortTerms)
{
  Term x1 = d_tm.mkConst(d_int, "x");
  Term x2 = d_tm.mkConst(d_real, "x");
  EXPECT_TRUE(d_table.bind("x", x1, true));
  d_table.pushScope();
  EXPECT_TRUE(d_table.bind("x", x2, true));
  EXPECT_TRUE(d_table.lookup("x").isNull());
  d_table.popScope();
  EXPECT_EQ(d_table.lookup("x"), x1);
  EXPECT_THROW(d_table.popScope(), ScopeException);
  EXPECT_EQ(d_table.getLevel(), 0u);

  Term dummy = d_tm.mkConst(d_tm.mkUninterpretedSort("Type"), "S");
  EXPECT_TRUE(d_table.bindDummySortTerm("S", dummy));
  EXPECT_FALSE(d_table.bind("S", x1, true));

  d_table.resetAssertions();
  EXPECT_EQ(d_table.getLevel(), 1u);
  d_table.popScope();
  d_table.reset();
  EXPECT_FALSE(d_table.isBound("x"));
}

TEST_F(SymbolTableTest, SortArity)
{
  Sort p1 = d_tm.mkParamSort("X");
  Sort p2 = d_tm.mkParamSort("Y");
  Sort arr = d_tm.mkArraySort(p1, p2);
  d_table.bindType("A", {p1, p2}, arr);
  d_table.bindType("I", d_int);
  EXPECT_EQ(d_table.lookupType("I"), d_int);
  EXPECT_TRUE(d_table.lookupType("nope").isNull());
  EXPECT_EQ(d_table.lookupArity("A"), 2u);
  try
  {
    d_table.lookupType("A");
    FAIL();
  }
  catch (const internal::Exception& e)
  {
    EXPECT_EQ(e.getMessage(),
              "type constructor arity is wrong: `A' requires 2 parameters but "
              "was provided 0");
  }
  try
  {
    d_table.lookupType("A", {d_int, d_int, d_int});
    FAIL();
  }
  catch (const internal::Exception& e)
  {
    EXPECT_EQ(e.getMessage(),
              "type constructor arity is wrong: `A' requires 2 parameters but "
              "was provided 3");
  }
  EXPECT_EQ(d_table.lookupType("A", {d_int, d_bool}),
            d_tm.mkArraySort(d_int, d_bool));
}

class SymManagerTest : public ::testing::Test
{
 protected:
  TermManager d_tm;
  SymManager d_sm{d_tm};
};

TEST_F(SymManagerTest, DefaultsAndLogic)
{
  EXPECT_FALSE(d_sm.getGlobalDeclarations());
  EXPECT_TRUE(d_sm.getFreshDeclarations());
  EXPECT_TRUE(d_sm.getTermSortOverload());
  EXPECT_FALSE(d_sm.isLogicSet());
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
  d_sm.setLogic("A", true);
  d_sm.setLogic("B");
  EXPECT_EQ(d_sm.getLogic(), "A");
  EXPECT_TRUE(d_sm.isLogicForced());
  EXPECT_TRUE(d_sm.isLogicSet());
  d_sm.setLogic("B", true);
  EXPECT_EQ(d_sm.getLogic(), "B");
}

TEST_F(SymManagerTest, Naming)
{
  Term t = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  d_sm.pushScope(false);
  EXPECT_EQ(d_sm.setExpressionName(t, "n"), NamingStatus::INSIDE_SCOPE);
  d_sm.popScope();
  EXPECT_EQ(d_sm.setExpressionName(t, "n"), NamingStatus::NAMED);
  std::string name;
  EXPECT_FALSE(d_sm.getExpressionName(t, name, true));
  EXPECT_EQ(d_sm.setExpressionName(t, "m", true), NamingStatus::HAS_NAME);
  EXPECT_TRUE(d_sm.getExpressionName(t, name, true));
  EXPECT_EQ(name, "n");
  EXPECT_EQ(d_sm.getExpressionNames(true).size(), 1u);
}

TEST_F(SymManagerTest, GlobalDeclarations)
{
  Term x = d_tm.mkConst(d_tm.getIntegerSort(), "x");
  d_sm.pushScope(true);
  d_sm.bind("x", x, true);
  d_sm.popScope();
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("x"));

  d_sm.setGlobalDeclarations(true);
  d_sm.pushScope(true);
  d_sm.bind("x", x, true);
  d_sm.popScope();
  d_sm.resetAssertions();
  EXPECT_TRUE(d_sm.getSymbolTable()->isBound("x"));
}

TEST_F(SymManagerTest, TermSortOverloadOff)
{
  d_sm.setTermSortOverload(false);
  Sort s = d_tm.mkUninterpretedSort("S");
  d_sm.bindType("S", s, true);
  EXPECT_FALSE(d_sm.bind("S", d_tm.mkConst(d_tm.getIntegerSort(), "S"), true));
  Term dummy = d_sm.getSymbolTable()->lookup("S");
  EXPECT_EQ(dummy.getSort().getSymbol(), "Type");
}

TEST_F(SymManagerTest, DatatypeBindingsAndReset)
{
  DatatypeDecl decl = d_tm.mkDatatypeDecl("Shape");
  DatatypeConstructorDecl dot = d_tm.mkDatatypeConstructorDecl("dot");
  dot.addSelector("pos", d_tm.getIntegerSort());
  DatatypeConstructorDecl line = d_tm.mkDatatypeConstructorDecl("line");
  line.addSelector("from", d_tm.getIntegerSort());
  line.addSelector("to", d_tm.getIntegerSort());
  decl.addConstructor(dot);
  decl.addConstructor(line);
  Sort shape = d_tm.mkDatatypeSort(decl);
  EXPECT_TRUE(d_sm.bindMutualDatatypeTypes({shape}, true));
  SymbolTable* table = d_sm.getSymbolTable();
  for (const char* name :
       {"dot", "is-dot", "pos", "line", "is-line", "from", "to"})
  {
    EXPECT_TRUE(table->isBound(name)) << name;
  }
  EXPECT_EQ(table->lookupType("Shape"), shape);
  d_sm.addModelDeclarationSort(shape);
  d_sm.setLogic("QF_UF");
  d_sm.reset();
  EXPECT_TRUE(d_sm.getDeclaredSorts().empty());
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("dot"));
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
  EXPECT_EQ(d_sm.getLogic(), "QF_UF");
}

}  // namespace
}  // namespace tovra::parser
