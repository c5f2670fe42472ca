// The simple type rules: result types, argument checks and their complaints,
// as the type checker dispatches them.
#include "expr/simple_type_rule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "expr/divisible.h"
#include "expr/node_manager.h"
#include "expr/regexp_loop.h"
#include "expr/type_checker.h"

namespace tovra::internal {
namespace {

class SimpleTypeRuleTest : public ::testing::Test
{
 protected:
  /** The checked type of n (null when ill-typed) and the complaint. */
  std::pair<TypeNode, std::string> check(TNode n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, true, &ss);
    return {t, ss.str()};
  }
  /** The complaint when n is ill-typed; "" when it is well typed. */
  std::string complaint(TNode n)
  {
    auto [t, msg] = check(n);
    EXPECT_EQ(t.isNull(), !msg.empty());
    return msg;
  }
  static std::string printed(Kind k)
  {
    std::stringstream ss;
    ss << k;
    return ss.str();
  }
  Node mk(Kind k, std::vector<Node> children)
  {
    return d_nm.mkNode(k, children);
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_str = d_nm.stringType();
  TypeNode d_re = d_nm.regExpType();
  Node d_i = d_nm.mkVar("i", d_int);
  Node d_x = d_nm.mkVar("x", d_real);
  Node d_s = d_nm.mkVar("s", d_str);
  Node d_q = d_nm.mkVar("q", d_nm.mkSequenceType(d_int));
  Node d_r = d_nm.mkVar("r", d_re);
  Node d_a = d_nm.mkVar("a", d_nm.mkAbstractType(kind::ABSTRACT_TYPE));
};

TEST_F(SimpleTypeRuleTest, ResultTypes)
{
  struct Case
  {
    Node d_term;
    TypeNode d_type;
  };
  std::vector<Case> cases{
      {mk(kind::INTS_MODULUS, {d_i, d_i}), d_int},
      {d_nm.mkNode(kind::DIVISIBLE, d_nm.mkConst(Divisible(Integer(3))), d_i),
       d_nm.booleanType()},
      {mk(kind::SQRT, {d_x}), d_real},
      {mk(kind::TO_REAL, {d_i}), d_real},
      {mk(kind::TO_INTEGER, {d_x}), d_int},
      {mk(kind::IS_INTEGER, {d_i}), d_nm.booleanType()},
      {mk(kind::PIAND, {d_i, d_i, d_i}), d_int},
      {mk(kind::STRING_REPLACE_RE, {d_s, d_r, d_s}), d_str},
      {mk(kind::STRING_FROM_CODE, {d_i}), d_str},
      {mk(kind::STRING_TO_CODE, {d_s}), d_int},
      {mk(kind::REGEXP_RV, {d_i}), d_re},
      {mk(kind::REGEXP_INTER, {d_r, d_r, d_r}), d_re},
      {d_nm.mkNode(kind::REGEXP_LOOP, d_nm.mkConst(RegExpLoop(1, 3)), d_r), d_re},
      // The fully abstract type is accepted everywhere.
      {mk(kind::STRING_IN_REGEXP, {d_a, d_a}), d_nm.booleanType()},
      {mk(kind::REGEXP_UNION, {d_r, d_a}), d_re},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(check(c.d_term).first, c.d_type) << c.d_term;
    EXPECT_EQ(expr::TypeChecker::preComputeType(&d_nm, c.d_term), c.d_type);
  }
  NodeBuilder nb(&d_nm, kind::REGEXP_CONCAT);
  EXPECT_EQ(check(nb.constructNode()).first, d_re);
}

TEST_F(SimpleTypeRuleTest, ComplaintsNameTheCheckerAndThePosition)
{
  struct Case
  {
    Node d_term;
    std::string d_message;
  };
  auto at = [](const char* name, const char* pos, Kind k) {
    return std::string("Expecting a ") + name + " term as the " + pos
           + " argument in '" + printed(k) + "'";
  };
  auto index = [](const char* name, int i, Kind k) {
    return std::string("Expecting a ") + name + " term as argument "
           + std::to_string(i) + " in '" + printed(k) + "'";
  };
  std::vector<Case> cases{
      {mk(kind::INTS_DIVISION, {d_i, d_x}),
       "Expecting a integer term as the second argument in 'div'"},
      // Reals do not accept integers.
      {mk(kind::SQRT, {d_i}), at("real", "first", kind::SQRT)},
      // Strings do not accept sequences.
      {mk(kind::STRING_IN_REGEXP, {d_q, d_r}),
       at("string", "first", kind::STRING_IN_REGEXP)},
      {mk(kind::STRING_INDEXOF_RE, {d_s, d_r, d_s}),
       at("integer", "third", kind::STRING_INDEXOF_RE)},
      {mk(kind::TO_REAL, {d_s}), at("real or integer", "first", kind::TO_REAL)},
      {mk(kind::STRING_LT, {d_s, d_r}), at("string", "second", kind::STRING_LT)},
      // The checked argument of a parameterised kind follows its operator.
      {d_nm.mkNode(kind::REGEXP_LOOP, d_nm.mkConst(RegExpLoop(1, 3)), d_s),
       at("regexp", "first", kind::REGEXP_LOOP)},
      {mk(kind::REGEXP_UNION, {d_r, d_r, d_s}),
       "Expecting a regexp term as argument 2 in 're.union'"},
      {mk(kind::REGEXP_CONCAT, {d_i}), index("regexp", 0, kind::REGEXP_CONCAT)},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(complaint(c.d_term), c.d_message) << c.d_term;
  }
  // The first failing argument is the one reported.
  EXPECT_EQ(complaint(mk(kind::STRING_REPLACE_RE, {d_i, d_s, d_r})),
            at("string", "first", kind::STRING_REPLACE_RE));
}

TEST_F(SimpleTypeRuleTest, UncheckedOrSilentRequests)
{
  Node n = mk(kind::INTS_DIVISION, {d_x, d_s});
  std::stringstream ss;
  EXPECT_EQ(expr::TypeChecker::computeType(&d_nm, n, false, &ss), d_int);
  EXPECT_EQ(ss.str(), "");
  EXPECT_EQ(n.getType(), d_int);
  // With no error stream a failure still gives the null type.
  for (TNode c : n)
  {
    c.getType(true);
  }
  EXPECT_TRUE(expr::TypeChecker::computeType(&d_nm, n, true, nullptr).isNull());
}

}  // namespace
}  // namespace tovra::internal
