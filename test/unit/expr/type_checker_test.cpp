#include <gtest/gtest.h>

#include <sstream>

#include "expr/cardinality_constraint.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "expr/type_checker.h"
#include "expr/type_checking_exception.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

class TypeCheckerTest : public ::testing::Test
{
 protected:
  /** The complaint of a checked type computation of n. */
  std::string complaint(TNode n, bool check = true)
  {
    std::stringstream ss;
    EXPECT_TRUE(NodeManager::getType(n, check, &ss).isNull());
    return ss.str();
  }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_abstract = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  Node d_p = d_nm.mkVar("p", d_bool);
  Node d_q = d_nm.mkVar("q", d_bool);
  Node d_i = d_nm.mkVar("i", d_int);
  Node d_r = d_nm.mkVar("r", d_real);
};

TEST_F(TypeCheckerTest, UncheckedConnectiveTypesItselfOnly)
{
  Node n = d_nm.mkNode(kind::AND, d_i, d_p);
  Node child = d_nm.mkNode(kind::NOT, d_p);
  Node top = d_nm.mkNode(kind::OR, child, d_q);
  EXPECT_EQ(top.getType(), d_bool);
  EXPECT_TRUE(child.getAttribute(TypeAttr()).isNull());
  EXPECT_EQ(top.getType(true), d_bool);
  EXPECT_TRUE(child.getAttribute(TypeCheckedAttr()));
  EXPECT_TRUE(top.getAttribute(TypeCheckedAttr()));
  EXPECT_EQ(n.getType(), d_bool);
  EXPECT_EQ(complaint(n), "expecting a Boolean subexpression");
  try
  {
    n.getType(true);
    FAIL();
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    EXPECT_STREQ(e.what(), "expecting a Boolean subexpression");
    EXPECT_EQ(e.getNode(), n);
    EXPECT_EQ(e.toString(),
              "Error during type checking: expecting a Boolean "
              "subexpression\n(and i p)\nThe ill-typed expression: (and i p)");
  }
  // The fully abstract type may be Boolean.
  Node a = d_nm.mkVar("a", d_abstract);
  EXPECT_EQ(d_nm.mkNode(kind::AND, a, d_p).getType(true), d_bool);
}

TEST_F(TypeCheckerTest, Equality)
{
  Node eq = d_nm.mkNode(kind::EQUAL, d_i, d_p);
  EXPECT_EQ(eq.getType(), d_bool);
  EXPECT_EQ(complaint(eq),
            "Subexpressions must have the same type:\nEquation: (= i p)\n"
            "Type 1: Int\nType 2: Bool\n");
  EXPECT_TRUE(complaint(d_nm.mkNode(kind::EQUAL, d_i, d_r)).size() > 0);
  EXPECT_EQ(d_nm.mkNode(kind::EQUAL, d_i, d_i).getType(true), d_bool);
}

TEST_F(TypeCheckerTest, Ite)
{
  Node ite = d_nm.mkNode(kind::ITE, d_p, d_i, d_i);
  EXPECT_EQ(ite.getType(true), d_int);
  Node a = d_nm.mkVar("a", d_abstract);
  EXPECT_EQ(d_nm.mkNode(kind::ITE, d_p, a, d_i).getType(true), d_int);
  Node bad = d_nm.mkNode(kind::ITE, d_p, d_i, d_q);
  EXPECT_EQ(complaint(bad, false),
            "Branches of the ITE must have comparable type.\n"
            "then branch: i\nits type   : Int\nelse branch: q\n"
            "its type   : Bool\n");
  Node badCond = d_nm.mkNode(kind::ITE, d_i, d_i, d_i);
  EXPECT_EQ(badCond.getType(), d_int);
  EXPECT_EQ(complaint(badCond), "condition of ITE is not Boolean");
}

TEST_F(TypeCheckerTest, ApplyUf)
{
  TypeNode ft = d_nm.mkFunctionType({d_int, d_bool}, d_real);
  Node f = d_nm.mkVar("f", ft);
  EXPECT_EQ(d_nm.mkNode(kind::APPLY_UF, {f, d_i, d_p}).getType(true), d_real);
  EXPECT_EQ(d_nm.mkNode(kind::APPLY_UF, {f, d_i}).getType(true),
            d_nm.mkFunctionType(d_bool, d_real));
  EXPECT_EQ(complaint(d_nm.mkNode(kind::APPLY_UF, {f, d_i, d_p, d_p}), false),
            "too many arguments to operator");
  Node g = d_nm.mkVar("g", d_int);
  EXPECT_EQ(complaint(d_nm.mkNode(kind::APPLY_UF, {g, d_i}), false),
            "operator does not have function type");
  Node h = d_nm.mkVar("h", d_abstract);
  EXPECT_EQ(d_nm.mkNode(kind::APPLY_UF, {h, d_i}).getType(true), d_abstract);
  Node wrong = d_nm.mkNode(kind::APPLY_UF, {f, d_p, d_p});
  EXPECT_EQ(complaint(wrong),
            "argument type is not the type of the function's argument type:\n"
            "argument:  p\nhas type:  Bool\nnot type: Int\n"
            "in term : (f p p)");
}

TEST_F(TypeCheckerTest, LambdaAndHoApply)
{
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node y = NodeManager::mkBoundVar("y", d_bool);
  Node vars = d_nm.mkNode(kind::BOUND_VAR_LIST, x, y);
  TypeNode body = d_nm.mkFunctionType(d_real, d_bool);
  Node fb = d_nm.mkVar("fb", body);
  Node lambda = d_nm.mkNode(kind::LAMBDA, vars, fb);
  TypeNode expected = d_nm.mkFunctionType({d_int, d_bool, d_real}, d_bool);
  EXPECT_EQ(lambda.getType(true), expected);
  EXPECT_EQ(complaint(d_nm.mkNode(kind::LAMBDA, d_i, d_p), false),
            "expected a bound var list for LAMBDA expression, got `Int'");
  Node ho = d_nm.mkNode(kind::HO_APPLY, lambda, d_i);
  EXPECT_EQ(ho.getType(true), d_nm.mkFunctionType({d_bool, d_real}, d_bool));
  TypeNode ac = d_nm.mkFunctionType(d_int, d_real);
  Node fa = d_nm.mkVar("fa", ac);
  EXPECT_EQ(d_nm.mkNode(kind::HO_APPLY, fa, d_i).getType(true), d_real);
  EXPECT_EQ(complaint(d_nm.mkNode(kind::HO_APPLY, fa, d_p)),
            "argument does not match function type");
  EXPECT_EQ(complaint(d_nm.mkNode(kind::HO_APPLY, d_i, d_p), false),
            "first argument does not have function type");
  EXPECT_EQ(complaint(d_nm.mkNode(kind::BOUND_VAR_LIST, d_i)),
            "argument of bound var list is not bound variable");
}

TEST_F(TypeCheckerTest, Witness)
{
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node y = NodeManager::mkBoundVar("y", d_int);
  Node w = d_nm.mkNode(kind::WITNESS,
                       d_nm.mkNode(kind::BOUND_VAR_LIST, x),
                       d_nm.mkNode(kind::EQUAL, x, d_i));
  EXPECT_EQ(w.getType(true), d_int);
  Node two = d_nm.mkNode(kind::WITNESS,
                         d_nm.mkNode(kind::BOUND_VAR_LIST, x, y),
                         d_p);
  EXPECT_EQ(complaint(two, false),
            "expected a bound var list with one argument for WITNESS "
            "expression");
  Node nonBool = d_nm.mkNode(
      kind::WITNESS, d_nm.mkNode(kind::BOUND_VAR_LIST, x), d_i);
  EXPECT_EQ(complaint(nonBool),
            "expected a body of a WITNESS expression to have Boolean type");
}

TEST_F(TypeCheckerTest, DistinctAndConversions)
{
  EXPECT_EQ(d_nm.mkNode(kind::DISTINCT, {d_i, d_i, d_i}).getType(true), d_bool);
  Node mixed = d_nm.mkNode(kind::DISTINCT, d_i, d_p);
  EXPECT_EQ(mixed.getType(), d_bool);
  EXPECT_EQ(complaint(mixed), "Not all arguments are of the same type");
  Node op8 = d_nm.mkConst(IntToBitVector(8));
  Node conv = d_nm.mkNode(op8, {d_r});
  EXPECT_EQ(conv.getKind(), kind::INT_TO_BITVECTOR);
  EXPECT_EQ(conv.getType(), d_nm.mkBitVectorType(8));
  EXPECT_EQ(complaint(conv), "expecting integer term");
  EXPECT_EQ(complaint(d_nm.mkConst(IntToBitVector(0)), false),
            "expecting bit-width > 0");
  Node bv = d_nm.mkVar("bv", d_nm.mkBitVectorType(4));
  EXPECT_EQ(d_nm.mkNode(kind::BITVECTOR_UBV_TO_INT, bv).getType(true), d_int);
  EXPECT_EQ(complaint(d_nm.mkNode(kind::BITVECTOR_SBV_TO_INT, d_i)),
            "expecting bit-vector term");
}

TEST_F(TypeCheckerTest, OperatorConstants)
{
  TypeNode u = d_nm.mkSort("U");
  Node cc = d_nm.mkConst(CardinalityConstraint(u, Integer(0)));
  EXPECT_EQ(cc.getType(), d_nm.builtinOperatorType());
  EXPECT_EQ(complaint(cc), "cardinality constraint must be positive");
  Node ccc = d_nm.mkConst(CombinedCardinalityConstraint(Integer(-1)));
  EXPECT_EQ(complaint(ccc), "combined cardinality constraint must be positive");
  EXPECT_EQ(d_nm.mkNode(cc, {}).getType(true), d_bool);
  // The operator node of a kind types as a builtin operator, checked or not.
  EXPECT_EQ(d_nm.operatorOf(kind::AND).getType(true),
            d_nm.builtinOperatorType());
  EXPECT_EQ(d_nm.mkConst(BitVectorExtract(7, 4)).getType(true),
            d_nm.builtinOperatorType());
  Node usv = d_nm.mkConst(UninterpretedSortValue(u, Integer(1)));
  EXPECT_EQ(usv.getType(true), u);
  TypeNode ft = d_nm.mkFunctionType(d_int, d_int);
  Node fac = d_nm.mkConst(FunctionArrayConst(ft, d_i));
  EXPECT_EQ(fac.getType(true), ft);
  EXPECT_EQ(d_nm.mkNode(kind::SEXPR, d_i, d_p).getType(true), d_nm.sExprType());
}

TEST_F(TypeCheckerTest, OtherTheoriesAreNotYetSupported)
{
  Node s = d_nm.mkVar("s", d_nm.mkTypeNode(kind::BAG_TYPE, d_int));
  Node sum = d_nm.mkNode(kind::BAG_UNION_DISJOINT, s, s);
  EXPECT_EQ(NodeManager::getType(s).getKind(), kind::BAG_TYPE);
  try
  {
    sum.getType();
    FAIL();
  }
  catch (const TheoryNotYetSupportedException& e)
  {
    EXPECT_STREQ(e.what(), "the theory of bags is not yet supported");
  }
  // The refusal names the theory of the kind, whichever it is.
  const std::pair<Node, const char*> cases[] = {
      {d_nm.mkNode(kind::BAG_UNION_DISJOINT, d_i, d_i), "bags"},
      {d_nm.mkNode(kind::BAG_UNION_MAX, d_i, d_i), "bags"},
  };
  for (const auto& [n, theory] : cases)
  {
    try
    {
      n.getType(true);
      ADD_FAILURE() << n;
    }
    catch (const TheoryNotYetSupportedException& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string("the theory of ") + theory
                    + " is not yet supported");
    }
  }
}

TEST_F(TypeCheckerTest, PreComputeType)
{
  EXPECT_EQ(expr::TypeChecker::preComputeType(&d_nm, d_p), d_bool);
  Node k = d_nm.mkDummySkolem("k", d_int);
  EXPECT_TRUE(expr::TypeChecker::preComputeType(&d_nm, k).isNull());
  EXPECT_TRUE(expr::TypeChecker::preComputeType(&d_nm, d_int.toTNode()).isNull());
  EXPECT_EQ(expr::TypeChecker::preComputeType(&d_nm, d_nm.operatorOf(kind::OR)),
            d_nm.builtinOperatorType());
  EXPECT_DEATH(expr::TypeChecker::computeType(&d_nm, d_int.toTNode(), true),
               "Unhandled case encountered");
  EXPECT_FALSE(expr::TypeChecker::computeIsConst(
      &d_nm, d_nm.mkNode(kind::AND, d_p, d_q)));
}

}  // namespace
}  // namespace tovra::internal
