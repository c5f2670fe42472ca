// The type rules of the set kinds: result types, abstract types and the
// exact complaints, also those reported without checking.
#include "expr/type_checker.h"
#include "sets_test_fixture.h"

namespace tovra::internal::test {
namespace {

class SetsTypeRulesTest : public SetsTestFixture
{
 protected:
  Node d_x = var("x", d_int);
  Node d_s = var("s", d_string);
  Node d_A = var("A", d_setInt);
  Node d_S = var("S", d_setString);
  Node d_absA = var("absA", d_absSet);
  Node d_any = var("any", d_abs);
};

TEST_F(SetsTypeRulesTest, BinaryOperators)
{
  EXPECT_EQ(mk(kind::SET_UNION, d_A, d_absA).getType(true), d_setInt);
  Node anyUnion = mk(kind::SET_UNION, d_any, var("any2", d_abs));
  EXPECT_EQ(anyUnion.getType(true), d_absSet);
  const char* msg =
      "Operator set.union expects two sets of comparable type. Found types "
      "'(Set Int)' and '(Set String)'.";
  Node bad = mk(kind::SET_UNION, d_A, d_S);
  EXPECT_EQ(complaint(bad), msg);
  EXPECT_EQ(uncheckedComplaint(bad), msg);
  EXPECT_EQ(complaint(mk(kind::SET_INTER, d_A, d_x)),
            "operator expects a set, argument is not");
  EXPECT_EQ(mk(kind::SET_MINUS, d_A, d_A).getType(), d_setInt);
}

TEST_F(SetsTypeRulesTest, MembershipSubsetAndInsert)
{
  EXPECT_EQ(mk(kind::SET_MEMBER, d_x, d_A).getType(true), d_bool);
  EXPECT_EQ(complaint(mk(kind::SET_MEMBER, d_s, d_A)),
            "member operating on sets of different types:\nchild type:  "
            "String\nnot type: Int\nin term : (set.member s A)");
  EXPECT_EQ(complaint(mk(kind::SET_MEMBER, d_x, d_x)),
            "checking for membership in a non-set");
  EXPECT_EQ(mk(kind::SET_MEMBER, d_s, d_absA).getType(true), d_bool);
  EXPECT_EQ(complaint(mk(kind::SET_SUBSET, d_A, d_x)),
            "set subset operating on non-set");
  EXPECT_EQ(complaint(mk(kind::SET_SUBSET, d_A, d_S)),
            "set subset operating on sets of incomparable types");
  EXPECT_EQ(mk(kind::SET_INSERT, {d_x, integer(2), d_A}).getType(true),
            d_setInt);
  EXPECT_EQ(mk(kind::SET_INSERT, {d_x, d_absA}).getType(true), d_setInt);
  const char* insertMsg =
      "type of element should be same as element type of set being inserted "
      "into";
  EXPECT_EQ(complaint(mk(kind::SET_INSERT, {d_s, d_A})), insertMsg);
  EXPECT_EQ(uncheckedComplaint(mk(kind::SET_INSERT, {d_s, d_A})), insertMsg);
  EXPECT_EQ(complaint(mk(kind::SET_INSERT, {d_s, d_x})),
            "inserting into a non-set");
}

TEST_F(SetsTypeRulesTest, UnaryOperators)
{
  EXPECT_EQ(single(d_x).getType(true), d_setInt);
  EXPECT_EQ(mk(kind::SET_CARD, d_A).getType(true), d_int);
  EXPECT_EQ(complaint(mk(kind::SET_CARD, d_x)),
            "cardinality operates on a set, non-set object found");
  EXPECT_EQ(mk(kind::SET_COMPLEMENT, d_A).getType(true), d_setInt);
  EXPECT_EQ(mk(kind::SET_COMPLEMENT, d_any).getType(true), d_absSet);
  EXPECT_EQ(complaint(mk(kind::SET_COMPLEMENT, d_x)),
            "SET_COMPLEMENT operates on a set, non-set object found");
  EXPECT_EQ(mk(kind::SET_CHOOSE, d_A).getType(true), d_int);
  EXPECT_EQ(mk(kind::SET_CHOOSE, d_absA).getType(true), d_abs);
  EXPECT_EQ(complaint(mk(kind::SET_CHOOSE, d_x)),
            "SET_CHOOSE operator expects a set, a non-set is found");
  EXPECT_EQ(mk(kind::SET_IS_EMPTY, d_A).getType(true), d_bool);
  EXPECT_EQ(complaint(mk(kind::SET_IS_SINGLETON, d_x)),
            "set.is_singleton operator expects a set, a non-set is found");
  EXPECT_EQ(d_nm.mkNullaryOperator(d_setInt, kind::SET_UNIVERSE).getType(true),
            d_setInt);
  EXPECT_EQ(empty(d_setString).getType(true), d_setString);
  EXPECT_EQ(mk(kind::SET_EMPTY_OF_TYPE, d_x).getType(true), d_absSet);
}

TEST_F(SetsTypeRulesTest, EarlyTypes)
{
  EXPECT_EQ(expr::TypeChecker::preComputeType(&d_nm, mk(kind::SET_CARD, d_A)),
            d_int);
  EXPECT_TRUE(
      expr::TypeChecker::preComputeType(&d_nm, mk(kind::SET_UNION, d_A, d_A))
          .isNull());
}

TEST_F(SetsTypeRulesTest, HigherOrderOperators)
{
  TypeNode intToString = d_nm.mkFunctionType(d_int, d_string);
  TypeNode intIntToInt = d_nm.mkFunctionType({d_int, d_int}, d_int);
  TypeNode intToInt = d_nm.mkFunctionType(d_int, d_int);
  Node f = var("f", intToString);
  Node g = var("g", intIntToInt);
  Node h = var("h", intToInt);
  EXPECT_EQ(mk(kind::SET_MAP, f, d_A).getType(true), d_setString);
  EXPECT_EQ(complaint(mk(kind::SET_MAP, g, d_A)),
            "Operator set.map expects a function whose type is comparable to "
            "the type of elements in the set (Int). Found a function of type "
            "'(-> Int Int Int)'.");
  EXPECT_EQ(complaint(mk(kind::SET_MAP, d_x, d_A)),
            "Operator set.map expects a function as a first argument. Found a "
            "term of type 'Int'.");
  EXPECT_EQ(complaint(mk(kind::SET_MAP, f, d_x)),
            "set.map operator expects a set in the second argument, a non-set "
            "is found");
  EXPECT_EQ(complaint(mk(kind::SET_ALL, h, d_A)),
            "Operator set.all expects a function returning Bool.");
  EXPECT_EQ(complaint(mk(kind::SET_FILTER, h, d_A)),
            "Operator set.filter expects a function returning Bool.");
  Node p = var("p", d_nm.mkFunctionType(d_int, d_bool));
  EXPECT_EQ(mk(kind::SET_FILTER, p, d_A).getType(true), d_setInt);
  EXPECT_EQ(mk(kind::SET_SOME, p, d_A).getType(true), d_bool);
  // Fold: (-> Int Int Int) over a set of integers with an integer start.
  EXPECT_EQ(mk(kind::SET_FOLD, {g, d_x, d_A}).getType(true), d_int);
  Node k = var("k", d_nm.mkFunctionType({d_int, d_string}, d_int));
  EXPECT_EQ(complaint(mk(kind::SET_FOLD, {k, d_x, d_A})),
            "Operator set.fold expects a function of type  (-> Int T2 T2). "
            "Found a function of type '(-> Int String Int)'.");
  EXPECT_EQ(complaint(mk(kind::SET_FOLD, {g, d_s, d_A})),
            "Operator set.fold expects an initial value of type Int. Found a "
            "term of type 'String'.");
  EXPECT_EQ(complaint(mk(kind::SET_FOLD, {d_x, d_x, d_A})),
            "Operator set.fold expects a function of type  (-> Int T2 T2) as "
            "a first argument. Found a term of type 'Int'.");
  EXPECT_EQ(complaint(mk(kind::SET_FOLD, {g, d_x, d_x})),
            "set.fold operator expects a set in the third argument, a non-set "
            "is found");
  // The abstract set type is the set of the fully abstract type: its
  // element type is not the function's argument type.
  Node overAbstract = mk(kind::SET_FOLD, {g, d_x, d_absA});
  EXPECT_EQ(complaint(overAbstract),
            "Operator set.fold expects a function of type  (-> ? T2 T2). "
            "Found a function of type '(-> Int Int Int)'.");
  EXPECT_EQ(overAbstract.getType(false), d_int);
}

TEST_F(SetsTypeRulesTest, Comprehension)
{
  Node y = d_nm.mkBoundVar("y", d_int);
  Node vars = mk(kind::BOUND_VAR_LIST, y);
  Node body = mk(kind::GT, y, integer(0));
  EXPECT_EQ(mk(kind::SET_COMPREHENSION, {vars, body, y}).getType(true),
            d_setInt);
  EXPECT_EQ(complaint(mk(kind::SET_COMPREHENSION, {vars, y, y})),
            "body of set comprehension is not Boolean");
}

TEST_F(SetsTypeRulesTest, Constancy)
{
  EXPECT_TRUE(single(integer(1)).isConst());
  EXPECT_FALSE(single(d_x).isConst());
  EXPECT_TRUE(empty(d_setInt).isConst());
  EXPECT_FALSE(
      mk(kind::SET_INTER, single(integer(1)), single(integer(2))).isConst());
}

}  // namespace
}  // namespace tovra::internal::test
