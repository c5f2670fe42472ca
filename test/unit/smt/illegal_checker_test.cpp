#include "smt/illegal_checker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/cdlist.h"
#include "expr/array_store_all.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/emptybag.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "options/options_public.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "util/exception.h"
#include "util/finite_field_value.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

class IllegalCheckerTest : public ::testing::Test
{
 protected:
  /** A checker for the logic with the options set by name. */
  void make(const std::string& logic,
            const std::vector<std::pair<std::string, std::string>>& user = {})
  {
    d_checker.reset();
    d_assertions.reset();
    Options opts;
    for (const auto& [name, value] : user)
    {
      options::set(opts, name, value);
    }
    d_env = std::make_unique<Env>(&d_nm, &opts);
    d_env->getLogicInfo() = LogicInfo(logic);
    d_checker = std::make_unique<smt::IllegalChecker>(*d_env);
    d_assertions.emplace(d_env->getUserContext());
  }

  /** Checks the pending assertions; the refusal text, empty when none. */
  std::string check()
  {
    try
    {
      d_checker->checkAssertions(*d_assertions);
    }
    catch (const SafeLogicException& e)
    {
      return e.getMessage();
    }
    return "";
  }

  /** Asserts n and checks; the refusal text, empty when none. */
  std::string assertAndCheck(const Node& n)
  {
    d_assertions->push_back(n);
    return check();
  }

  Node var(const std::string& name, const TypeNode& t)
  {
    return d_nm.mkVar(name, t);
  }
  Node eq(const Node& a, const Node& b) { return d_nm.mkNode(kind::EQUAL, a, b); }

  static std::string kindRefusal(const std::string& kind,
                                 const std::string& hint = "")
  {
    return "Cannot handle assertion with term of kind " + kind
           + " in this configuration." + hint;
  }
  static std::string typeRefusal(const std::string& type)
  {
    return "Cannot handle term with type " + type + " in this configuration";
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_bool = d_nm.booleanType();
  std::unique_ptr<Env> d_env;
  std::unique_ptr<smt::IllegalChecker> d_checker;
  /** Context objects may not be deleted through a pointer. */
  std::optional<context::CDList<Node>> d_assertions;
};

TEST_F(IllegalCheckerTest, ConstantArraysNeedTheExtension)
{
  TypeNode arr = NodeManager::mkArrayType(d_int, d_int);
  Node a = var("a", arr);
  Node constArr =
      d_nm.mkConst(ArrayStoreAll(arr, d_nm.mkConstInt(Rational(0))));
  make("QF_ALIA");
  EXPECT_EQ(assertAndCheck(eq(a, constArr)),
            kindRefusal("STORE_ALL", " Enable the option arrays-exp."));
  make("QF_ALIA", {{"arrays-exp", "true"}});
  EXPECT_EQ(assertAndCheck(eq(a, constArr)), "");
  // Without arrays in the logic, nothing is checked.
  make("QF_LIA");
  EXPECT_EQ(assertAndCheck(eq(a, constArr)), "");
}

TEST_F(IllegalCheckerTest, TheoriesSwitchedOffGiveTheirHint)
{
  TypeNode fp = d_nm.mkFloatingPointType(8, 24);
  Node rm = var("rm", d_nm.roundingModeType());
  Node x = var("x", fp);
  Node fpAdd = d_nm.mkNode(kind::FLOATINGPOINT_ADD, {rm, x, x});
  TypeNode bag = d_nm.mkBagType(d_int);
  Node emptyBag = d_nm.mkConst(EmptyBag(bag));
  Node ffOne = d_nm.mkConst(FiniteFieldValue(Integer(1), FfSize(Integer(5))));
  Node f = var("f", d_nm.mkFiniteFieldType(Integer(5)));
  Node sepEmp = d_nm.mkNullaryOperator(d_bool, kind::SEP_EMP);
  struct Case
  {
    std::string option;
    Node assertion;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"fp", eq(fpAdd, x), kindRefusal("fp.add", " Enable the option fp.")},
      {"bags",
       eq(var("b", bag), emptyBag),
       kindRefusal("bag.empty", " Enable the option bags.")},
      {"ff",
       eq(f, ffOne),
       kindRefusal("CONST_FINITE_FIELD", " Enable the option ff.")},
      {"sep", sepEmp, kindRefusal("sep.emp", " Enable the option sep.")},
  };
  for (const Case& c : cases)
  {
    make("ALL", {{c.option, "false"}});
    EXPECT_EQ(assertAndCheck(c.assertion), c.refusal) << c.option;
    make("ALL", {{c.option, "true"}});
    EXPECT_EQ(assertAndCheck(c.assertion), "") << c.option;
  }
}

TEST_F(IllegalCheckerTest, ExpertKindsGetNoHint)
{
  Node x = var("x", d_real);
  Node sine = d_nm.mkNode(kind::SINE, x);
  make("ALL", {{"arith-exp", "false"}});
  EXPECT_EQ(assertAndCheck(eq(sine, x)), kindRefusal("sin"));
  make("QF_UFC", {{"uf-card-exp", "false"}});
  EXPECT_EQ(d_checker->checkInternal(eq(sine, x)), kind::UNDEFINED_KIND);
  make("ALL", {{"datatypes-exp", "false"}});
  EXPECT_EQ(d_checker->checkInternal(eq(sine, x)), kind::UNDEFINED_KIND);
  make("ALL", {{"sets-card-exp", "false"}});
  Node s = var("s", d_nm.mkTypeNode(kind::SET_TYPE, d_int));
  EXPECT_EQ(d_checker->checkInternal(
                eq(d_nm.mkNode(kind::SET_CARD, s), d_nm.mkConstInt(0))),
            kind::SET_CARD);
  make("ALL", {{"rels-exp", "false"}});
  TypeNode tup = d_nm.mkTupleType({d_int, d_int});
  Node r = var("r", d_nm.mkTypeNode(kind::SET_TYPE, tup));
  EXPECT_EQ(d_checker->checkInternal(
                eq(d_nm.mkNode(kind::RELATION_TRANSPOSE, r), r)),
            kind::RELATION_TRANSPOSE);
}

TEST_F(IllegalCheckerTest, SymbolsAreJudgedByTheirTypes)
{
  make("ALL", {{"fp", "false"}});
  Node rm = var("rm", d_nm.roundingModeType());
  EXPECT_EQ(assertAndCheck(eq(rm, rm)), typeRefusal("RoundingMode"));

  // Reached only through a datatype's constructor argument.
  DType dt("D");
  auto c = std::make_shared<DTypeConstructor>("c");
  c->addArg("s", d_nm.roundingModeType());
  dt.addConstructor(c);
  TypeNode d = d_nm.mkDatatypeType(dt);
  make("ALL", {{"fp", "false"}});
  Node v = var("v", d);
  EXPECT_EQ(assertAndCheck(eq(v, v)), typeRefusal("RoundingMode"));
  make("ALL");
  EXPECT_EQ(assertAndCheck(eq(v, v)), "");

  // A function whose range is a floating-point sort.
  make("ALL", {{"fp", "false"}});
  Node g = var("g", d_nm.mkFunctionType(d_int, d_nm.mkFloatingPointType(5, 11)));
  Node app = d_nm.mkNode(kind::APPLY_UF, g, d_nm.mkConstInt(Rational(1)));
  EXPECT_EQ(assertAndCheck(eq(app, app)), typeRefusal("(_ FloatingPoint 5 "
                                                      "11)"));
}

TEST_F(IllegalCheckerTest, TheLastChildIsWalkedFirst)
{
  make("ALL", {{"arith-exp", "false"}});
  Node x = var("x", d_real);
  Node zero = d_nm.mkConstReal(Rational(0));
  Node a = d_nm.mkNode(kind::GT, d_nm.mkNode(kind::SINE, x), zero);
  Node b = d_nm.mkNode(kind::GT, d_nm.mkNode(kind::COSINE, x), zero);
  EXPECT_EQ(d_checker->checkInternal(d_nm.mkNode(kind::AND, a, b)),
            kind::COSINE);
  EXPECT_EQ(d_checker->checkInternal(d_nm.mkNode(kind::AND, b, a)),
            kind::SINE);
}

TEST_F(IllegalCheckerTest, ARefusedTermStaysRefused)
{
  make("ALL", {{"arith-exp", "false"}});
  Node x = var("x", d_real);
  Node p = var("p", d_nm.mkFunctionType(d_real, d_bool));
  Node inner = d_nm.mkNode(kind::APPLY_UF, p, d_nm.mkNode(kind::SINE, x));
  Node q = var("q", d_bool);
  EXPECT_EQ(assertAndCheck(inner), kindRefusal("sin"));
  // Checked again without a pop: the same refusal.
  EXPECT_EQ(check(), kindRefusal("sin"));
  // A later assertion sharing the refused subterm.
  d_assertions->push_back(d_nm.mkNode(kind::OR, inner, q));
  EXPECT_EQ(check(), kindRefusal("sin"));

  make("ALL", {{"fp", "false"}});
  Node rm = var("rm", d_nm.roundingModeType());
  Node r = eq(rm, rm);
  EXPECT_EQ(assertAndCheck(r), typeRefusal("RoundingMode"));
  EXPECT_EQ(check(), typeRefusal("RoundingMode"));
  EXPECT_THROW(d_checker->checkInternal(d_nm.mkNode(kind::AND, r, q)),
               SafeLogicException);
}

TEST_F(IllegalCheckerTest, PassedAssertionsFollowTheUserContext)
{
  make("ALL", {{"arith-exp", "false"}});
  Node x = var("x", d_real);
  Node legal = eq(x, d_nm.mkConstReal(Rational(1)));
  Node illegal = eq(d_nm.mkNode(kind::SINE, x), x);
  context::Context* user = d_env->getUserContext();
  user->push();
  EXPECT_EQ(assertAndCheck(legal), "");
  user->pop();
  // The popped level's assertion is gone, and so is the count of checked
  // ones: the new first assertion is checked.
  ASSERT_EQ(d_assertions->size(), 0u);
  EXPECT_EQ(assertAndCheck(illegal), kindRefusal("sin"));
}

TEST_F(IllegalCheckerTest, NothingIllegalNothingChecked)
{
  Node x = var("x", d_real);
  Node sine = eq(d_nm.mkNode(kind::SINE, x), x);
  make("QF_UF", {{"arith-exp", "false"}});
  EXPECT_EQ(assertAndCheck(sine), "");
  make("ALL");
  EXPECT_EQ(assertAndCheck(sine), "");
}

TEST_F(IllegalCheckerTest, DeepTermsAreWalkedWithoutRecursion)
{
  make("ALL", {{"arith-exp", "false"}});
  Node x = var("x", d_real);
  Node n = d_nm.mkNode(kind::GT, d_nm.mkNode(kind::SINE, x), x);
  for (int i = 0; i < 200000; ++i)
  {
    n = d_nm.mkNode(kind::NOT, n);
  }
  EXPECT_EQ(assertAndCheck(n), kindRefusal("sin"));
}

}  // namespace
}  // namespace tovra::internal::test
