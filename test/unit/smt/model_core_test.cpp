// Substitution minimisation and the model cores built on it.
#include <set>

#include "options/options.h"
#include "smt/env.h"
#include "solver_engine_fixture.h"
#include "theory/substitution_minimize.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::test {

using namespace theory;

class ModelCoreTest : public SolverEngineFixture
{
 protected:
  ModelCoreTest()
      : d_int(d_nm.integerType()),
        d_x(d_nm.mkVar("x", d_int)),
        d_y(d_nm.mkVar("y", d_int)),
        d_c(d_nm.mkVar("cond", d_bool))
  {
  }
  void SetUp() override
  {
    d_slv = makeEngine("QF_UFLIA", {{"produce-models", "true"}});
    d_slv->finishInit();
  }
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }
  /** The required variables of find, as a set. */
  std::set<Node> required(const Node& t,
                          const Node& target,
                          const std::vector<Node>& vars,
                          const std::vector<Node>& subs,
                          bool expect = true)
  {
    SubstitutionMinimize sm(d_slv->getEnv());
    std::vector<Node> req;
    EXPECT_EQ(sm.find(t, target, vars, subs, req), expect);
    return std::set<Node>(req.begin(), req.end());
  }

  TypeNode d_int;
  Node d_x, d_y, d_c;
  std::unique_ptr<SolverEngine> d_slv;
};

TEST_F(ModelCoreTest, TheFirstDecidingArgumentJustifiesAnApplication)
{
  EXPECT_EQ(required(mkAnd(d_p, d_q), d_false, {d_p, d_q}, {d_false, d_true}),
            std::set<Node>{d_p});
  Node ite = d_nm.mkNode(kind::ITE, {d_c, d_p, d_q});
  EXPECT_EQ(required(ite, d_true, {d_c, d_p, d_q}, {d_true, d_true, d_false}),
            (std::set<Node>{d_c, d_p}));
  // A variable substituted by itself is never needed.
  EXPECT_EQ(required(mkOr(d_p, d_q), d_true, {d_p, d_q}, {d_p, d_true}),
            std::set<Node>{d_q});
}

TEST_F(ModelCoreTest, ALambdaValueNeedsOnlyTheArgumentsItUses)
{
  TypeNode ft = d_nm.mkFunctionType({d_int, d_int}, d_int);
  Node f = d_nm.mkVar("fun", ft);
  Node b0 = NodeManager::mkBoundVar("b0", d_int);
  Node b1 = NodeManager::mkBoundVar("b1", d_int);
  Node first = d_nm.mkNode(
      kind::LAMBDA, {d_nm.mkNode(kind::BOUND_VAR_LIST, {b0, b1}), b0});
  Node app = d_nm.mkNode(kind::APPLY_UF, {f, d_x, d_y});
  EXPECT_EQ(required(app, num(1), {f, d_x, d_y}, {first, num(1), num(2)}),
            (std::set<Node>{f, d_x}));
}

TEST_F(ModelCoreTest, AValueOtherThanTheTargetNeedsEveryVariable)
{
  // r is not substituted, but it is a variable of the term all the same.
  Node t = mkAnd(d_p, mkOr(d_q, d_r));
  EXPECT_EQ(required(t, d_true, {d_p, d_q}, {d_false, d_true}, false),
            (std::set<Node>{d_p, d_q, d_r}));
}

TEST_F(ModelCoreTest, OnlyAZeroDivisorFixesAnUnsignedDivision)
{
  Node zero = d_nm.mkConst(BitVector(4, 0u));
  Node ones = d_nm.mkConst(BitVector::mkOnes(4));
  struct Case
  {
    Node d_value;
    Kind d_kind;
    unsigned d_arg;
    bool d_singular;
  };
  std::vector<Case> cases = {
      // (bvudiv 0 0) is all ones: the zero dividend fixes nothing.
      {zero, kind::BITVECTOR_UDIV, 0, false},
      {zero, kind::BITVECTOR_UDIV, 1, true},
      {zero, kind::BITVECTOR_UREM, 0, true},
      {zero, kind::BITVECTOR_UREM, 1, false},
      {zero, kind::BITVECTOR_MULT, 1, true},
      {ones, kind::BITVECTOR_OR, 0, true},
      {ones, kind::BITVECTOR_AND, 0, false},
      {d_false, kind::IMPLIES, 0, true},
      {d_true, kind::IMPLIES, 0, false},
      {d_true, kind::IMPLIES, 1, true},
      {num(0), kind::MULT, 1, true},
      {num(0), kind::INTS_DIVISION_TOTAL, 1, false},
      {num(-1), kind::STRING_SUBSTR, 1, true},
      {num(0), kind::STRING_SUBSTR, 2, true},
      {num(0), kind::STRING_SUBSTR, 1, false},
      {d_nm.mkConst(String("")), kind::STRING_CONTAINS, 1, true},
      {d_x, kind::MULT, 0, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(SubstitutionMinimize::isSingularArg(c.d_value, c.d_kind, c.d_arg),
              c.d_singular)
        << c.d_value << " " << c.d_kind << " " << c.d_arg;
  }
}

TEST_F(ModelCoreTest, ImpliedVariablesLeaveTheCore)
{
  // x = 3 fixes x; y is only related to x.
  Node t = mkAnd(d_x.eqNode(num(3)),
                 d_nm.mkNode(kind::GT, {d_y, d_x}));
  SubstitutionMinimize sm(d_slv->getEnv());
  std::vector<Node> req, implied;
  EXPECT_TRUE(sm.findWithImplied(t, {d_x, d_y}, {num(3), num(5)}, req, implied));
  EXPECT_EQ(req, std::vector<Node>{d_y});
  EXPECT_EQ(implied, std::vector<Node>{d_x});
  std::vector<Node> conj;
  getConjuncts(mkAnd(d_p, mkAnd(d_q, d_r)), conj);
  EXPECT_EQ(conj.size(), 2u);
}

TEST_F(ModelCoreTest, ModelsListOnlyTheCoreSymbols)
{
  for (const char* mode : {"simple", "non-implied"})
  {
    auto slv = makeEngine(
        "QF_UF", {{"produce-models", "true"}, {"model-cores", mode}});
    slv->declareConst(d_p);
    slv->declareConst(d_q);
    slv->declareConst(d_r);
    slv->assertFormula(mkOr(d_p, d_q));
    slv->assertFormula(mkOr(d_p.notNode(), d_r));
    ASSERT_EQ(slv->checkSat().getStatus(), Result::SAT);
    std::set<Node> core;
    for (const Node& v : {d_p, d_q, d_r})
    {
      if (slv->isModelCoreSymbol(v))
      {
        core.insert(v);
      }
    }
    // Each clause is justified by one literal; never all three symbols.
    EXPECT_LT(core.size(), 3u) << mode;
    EXPECT_FALSE(core.empty()) << mode;
  }
  auto slv = makeEngine(
      "QF_UF", {{"produce-models", "true"}, {"model-cores", "simple"}});
  slv->declareConst(d_p);
  ASSERT_EQ(slv->checkSat().getStatus(), Result::SAT);
  // No assertions: an empty core.
  EXPECT_FALSE(slv->isModelCoreSymbol(d_p));
}

}  // namespace tovra::internal::test
