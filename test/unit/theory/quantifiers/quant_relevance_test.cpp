#include <gtest/gtest.h>

#include "quant_test_fixture.h"
#include "smt/env.h"
#include "theory/quantifiers/quant_relevance.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::QuantRelevance;

class QuantRelevanceTest : public QuantTermsTest
{
};

TEST_F(QuantRelevanceTest, SymbolsInOrderOutsideNestedFormulas)
{
  Env env(&d_nm, nullptr);
  QuantRelevance qr(env);
  Node g = d_nm.mkVar("g", d_f.getType());
  Node h = d_nm.mkVar("h", d_f.getType());
  Node body = mk(kind::EQUAL, app(d_f, d_x), app(d_f, app(g, d_x)));
  std::vector<Node> syms;
  QuantRelevance::computeSymbols(body, syms);
  EXPECT_EQ(syms, (std::vector<Node>{d_f, g}));
  Node nested = mk(kind::AND,
                   body,
                   mk(kind::FORALL, bvl({d_y}), mk(kind::EQUAL, app(h, d_y), d_y)));
  Node q = mk(kind::FORALL, bvl({d_x}), nested);
  qr.registerQuantifier(q);
  EXPECT_EQ(qr.getNumQuantifiersForSymbol(d_f), 1u);
  EXPECT_EQ(qr.getNumQuantifiersForSymbol(g), 1u);
  EXPECT_EQ(qr.getNumQuantifiersForSymbol(h), 0u);
  qr.registerQuantifier(q);
  EXPECT_EQ(qr.getNumQuantifiersForSymbol(d_f), 2u);
}

TEST_F(QuantRelevanceTest, SharedSubtermsAreWalkedOnce)
{
  // A DAG of depth 64 whose tree has 2^64 paths.
  Node t = d_a;
  for (int i = 0; i < 64; ++i)
  {
    t = d_nm.mkNode(kind::APPLY_UF,
                    {d_nm.mkVar("k", d_nm.mkFunctionType({d_u, d_u}, d_u)), t, t});
  }
  std::vector<Node> syms;
  QuantRelevance::computeSymbols(t, syms);
  EXPECT_EQ(syms.size(), 64u);
}

}  // namespace
}  // namespace tovra::internal::test
