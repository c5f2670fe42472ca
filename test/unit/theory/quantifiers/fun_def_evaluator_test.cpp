#include <gtest/gtest.h>

#include <memory>

#include "options/options_public.h"
#include "quant_test_fixture.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "theory/quantifiers/fun_def_evaluator.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::FunDefEvaluator;

class FunDefEvaluatorTest : public QuantTermsTest
{
 protected:
  FunDefEvaluatorTest()
      : d_i(NodeManager::mkBoundVar("i", d_int)),
        d_j(NodeManager::mkBoundVar("j", d_int)),
        d_g(d_nm.mkVar("g", d_nm.mkFunctionType(d_int, d_int))),
        d_h(d_nm.mkVar("h", d_nm.mkFunctionType({d_int, d_int}, d_int)))
  {
  }

  FunDefEvaluator& fde(const std::string& limit = "")
  {
    d_slv = std::make_unique<SolverEngine>(&d_nm);
    if (!limit.empty())
    {
      d_slv->setOption("sygus-rec-fun-eval-limit", limit);
    }
    d_slv->setLogic("UFLIA");
    d_slv->finishInit();
    d_fde = std::make_unique<FunDefEvaluator>(d_slv->getEnv());
    return *d_fde;
  }
  Node def(const std::vector<Node>& vars, Node body)
  {
    return mk(kind::FORALL, bvl(vars), body);
  }
  Node g(Node t) { return app(d_g, t); }

  Node d_i, d_j, d_g, d_h;
  std::unique_ptr<SolverEngine> d_slv;
  std::unique_ptr<FunDefEvaluator> d_fde;
};

TEST_F(FunDefEvaluatorTest, SumUpToN)
{
  FunDefEvaluator& e = fde();
  EXPECT_FALSE(e.hasDefinitions());
  // g(i) = ite(i <= 0, 0, i + g(i - 1))
  Node body = d_nm.mkNode(kind::ITE,
                          {mk(kind::LEQ, d_i, mkInt(0)),
                           mkInt(0),
                           mk(kind::ADD, d_i, g(mk(kind::SUB, d_i, mkInt(1))))});
  Node q = def({d_i}, mk(kind::EQUAL, g(d_i), body));
  ASSERT_TRUE(e.assertDefinition(q));
  EXPECT_EQ(e.evaluateDefinitions(g(mkInt(3))), mkInt(6));
  EXPECT_TRUE(e.evaluateDefinitions(g(d_nm.mkVar("y", d_int))).isNull());
  EXPECT_EQ(e.getDefinitionFor(d_g), q);
  EXPECT_EQ(e.getLambdaFor(d_g), mk(kind::LAMBDA, bvl({d_i}), body));
  EXPECT_TRUE(e.getLambdaFor(d_h).isNull());
  // An undefined function is not evaluated, unless a condition skips it.
  Node h12 = d_nm.mkNode(kind::APPLY_UF, {d_h, mkInt(1), mkInt(2)});
  EXPECT_TRUE(e.evaluateDefinitions(mk(kind::ADD, g(mkInt(1)), h12)).isNull());
  EXPECT_EQ(e.evaluateDefinitions(d_nm.mkNode(
                kind::ITE, {mk(kind::LEQ, g(mkInt(1)), mkInt(5)), g(mkInt(2)), h12})),
            mkInt(3));
}

TEST_F(FunDefEvaluatorTest, UnfoldingLimit)
{
  Node loop = def({d_i}, mk(kind::EQUAL, g(d_i), g(mk(kind::ADD, d_i, mkInt(1)))));
  ASSERT_TRUE(fde().assertDefinition(loop));
  EXPECT_TRUE(d_fde->evaluateDefinitions(g(mkInt(0))).isNull());
  ASSERT_TRUE(fde("0").assertDefinition(loop));
  EXPECT_TRUE(d_fde->evaluateDefinitions(g(mkInt(0))).isNull());
}

TEST_F(FunDefEvaluatorTest, ShapesOfDefinitions)
{
  FunDefEvaluator& e = fde();
  Node hij = d_nm.mkNode(kind::APPLY_UF, {d_h, d_i, d_j});
  Node hji = d_nm.mkNode(kind::APPLY_UF, {d_h, d_j, d_i});
  Node hii = d_nm.mkNode(kind::APPLY_UF, {d_h, d_i, d_i});
  uint64_t index = 9;
  EXPECT_TRUE(e.getDefinitionIndex(def({d_i, d_j}, mk(kind::EQUAL, hij, d_i)),
                                   index));
  EXPECT_EQ(index, 0u);
  EXPECT_TRUE(e.getDefinitionIndex(def({d_i, d_j}, mk(kind::EQUAL, d_i, hij)),
                                   index));
  EXPECT_EQ(index, 1u);
  EXPECT_FALSE(e.isDefinition(def({d_i, d_j}, mk(kind::EQUAL, hji, d_i))));
  EXPECT_FALSE(e.isDefinition(def({d_i}, mk(kind::EQUAL, hii, d_i))));
  EXPECT_FALSE(e.isDefinition(def({d_i}, mk(kind::GEQ, g(d_i), d_i))));
}

TEST_F(FunDefEvaluatorTest, SecondDefinitionReplacesTheFirst)
{
  FunDefEvaluator& e = fde();
  ASSERT_TRUE(e.assertDefinition(
      def({d_i}, mk(kind::EQUAL, g(d_i), mk(kind::ADD, d_i, mkInt(1))))));
  ASSERT_TRUE(e.assertDefinition(
      def({d_j}, mk(kind::EQUAL, g(d_j), mk(kind::MULT, d_j, mkInt(2))))));
  // The variables are those of the second definition alone.
  EXPECT_EQ(e.evaluateDefinitions(g(mkInt(5))), mkInt(10));
  EXPECT_EQ(e.getDefinitions().size(), 2u);
}

}  // namespace
}  // namespace tovra::internal::test
