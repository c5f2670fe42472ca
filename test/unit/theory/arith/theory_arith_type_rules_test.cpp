#include <gtest/gtest.h>

#include <sstream>

#include "arith_test_fixture.h"
#include "expr/int_and.h"
#include "expr/type_checking_exception.h"

namespace tovra::internal::test {
namespace {

class ArithTypeRulesTest : public ArithTermsTest
{
 protected:
  /** The complaint of a checked type computation, or "" when it succeeds. */
  std::string complaint(TNode n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, true, &ss);
    return t.isNull() ? ss.str() : "";
  }
};

TEST_F(ArithTypeRulesTest, Operators)
{
  TypeNode abstract = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  Node a = d_nm.mkVar("a", abstract);
  struct Case
  {
    Node term;
    TypeNode type;
  };
  for (const Case& c :
       {Case{mk(kind::ADD, d_x, d_y), d_int},
        Case{mk(kind::ADD, d_x, d_p), d_real},
        Case{mk(kind::NEG, d_x), d_int},
        Case{mk(kind::ABS, d_p), d_real},
        Case{mk(kind::DIVISION, d_x, d_y), d_real},
        Case{mk(kind::DIVISION_TOTAL, d_x, d_y), d_real},
        Case{mk(kind::MULT, d_x, a), abstract},
        Case{mk(kind::POW, d_x, d_y), d_int},
        Case{mk(kind::POW, d_p, a), d_real},
        Case{mkReal(3), d_real},
        Case{mkInt(3), d_int},
        Case{mk(kind::LT, d_x, d_p), d_nm.booleanType()}})
  {
    EXPECT_EQ(NodeManager::getType(c.term, true), c.type) << c.term;
  }
}

TEST_F(ArithTypeRulesTest, Complaints)
{
  Node b = d_nm.mkVar("b", d_nm.booleanType());
  Node iand0 = d_nm.mkNode(d_nm.mkConst(IntAnd(0)), {d_x, d_y});
  Node iandReal = d_nm.mkNode(d_nm.mkConst(IntAnd(4)), {d_x, d_p});
  struct Case
  {
    Node term;
    std::string text;
  };
  for (const Case& c :
       {Case{mk(kind::ADD, d_x, b), "expecting an arithmetic subterm"},
        Case{mk(kind::LT, d_x, b),
             "expecting an arithmetic subterm for arithmetic relation"},
        Case{iand0, "iand must be indexed by a positive integer. Index is: 0"},
        Case{iandReal, "expecting integer terms"},
        Case{mk(kind::POW, d_x, d_p), "expecting same arithmetic types to POW"},
        // A power of Booleans is no arithmetic term.
        Case{mk(kind::POW, b, b), "expecting same arithmetic types to POW"},
        Case{d_nm.mkNullaryOperator(d_int, kind::PI), "expecting real type"}})
  {
    EXPECT_EQ(complaint(c.term), c.text) << c.term;
  }
  // The power rule and the PI rule complain without checking too.
  EXPECT_TRUE(NodeManager::getType(mk(kind::POW, b, b), false).isNull());
  // Without checking the operator rule stops at the first non-integer.
  EXPECT_EQ(NodeManager::getType(mk(kind::ADD, d_p, b), false), d_real);
}

TEST_F(ArithTypeRulesTest, NonIntegralIntegerConstantThrows)
{
  Node bad = d_nm.mkConst(kind::CONST_INTEGER, Rational(1, 2));
  EXPECT_EQ(messageOf<TypeCheckingExceptionPrivate>(
                [&]() { NodeManager::getType(bad, true); }),
            "making an integer constant from a non-integral rational");
  EXPECT_EQ(NodeManager::getType(d_nm.mkConst(kind::CONST_INTEGER,
                                              Rational(1, 3)),
                                 false),
            d_int);
}

TEST_F(ArithTypeRulesTest, PiIsReal)
{
  EXPECT_EQ(NodeManager::getType(d_nm.mkNullaryOperator(d_real, kind::PI), true),
            d_real);
}

}  // namespace
}  // namespace tovra::internal::test
