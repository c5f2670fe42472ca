// The normal form of quantified formulas is a fixpoint: on a generated
// corpus, every quantified subterm of a rewritten formula is left alone
// by the quantifiers rewriter, under several option settings; and formulas
// as deep as large inputs rewrite on a small native stack.
#include <algorithm>
#include <functional>
#include <random>
#include <unordered_set>

#include "quant_rewriter_fixture.h"
#include "../../small_stack.h"

namespace tovra::internal::test {

using theory::RewriteResponse;
using theory::RewriteStatus;

class QuantRewriterTerminationTest : public QuantRewriterTest
{
 protected:
  /** A random formula over the bound variables in scope. */
  Node gen(std::mt19937& rng, std::vector<Node>& scope, int depth)
  {
    std::uniform_int_distribution<int> pick(0, depth <= 0 ? 1 : 8);
    int choice = pick(rng);
    auto var = [&]() {
      if (scope.empty())
      {
        return d_a;
      }
      std::uniform_int_distribution<size_t> v(0, scope.size() - 1);
      return scope[v(rng)];
    };
    switch (choice)
    {
      case 0: return app(pred("P"), {var()});
      case 1: return eq(var(), rng() % 2 ? var() : d_b);
      case 2:
      case 3:
      {
        size_t n = 1 + rng() % 2;
        std::vector<Node> vars;
        for (size_t i = 0; i < n; ++i)
        {
          vars.push_back(d_pool[rng() % d_pool.size()]);
        }
        std::vector<Node> inner = scope;
        inner.insert(inner.end(), vars.begin(), vars.end());
        Node body = gen(rng, inner, depth - 1);
        // Repeated variables make no well-formed list.
        std::vector<Node> distinct;
        for (const Node& v : vars)
        {
          if (std::find(distinct.begin(), distinct.end(), v) == distinct.end())
          {
            distinct.push_back(v);
          }
        }
        return choice == 2 ? forall(distinct, body) : exists(distinct, body);
      }
      case 4:
        return mkAnd({gen(rng, scope, depth - 1), gen(rng, scope, depth - 1)});
      case 5:
        return mkOr({gen(rng, scope, depth - 1), gen(rng, scope, depth - 1)});
      case 6: return mkNot(gen(rng, scope, depth - 1));
      case 7:
        return ite(gen(rng, scope, depth - 1),
                   gen(rng, scope, depth - 1),
                   gen(rng, scope, depth - 1));
      default:
        return eq(gen(rng, scope, depth - 1), gen(rng, scope, depth - 1));
    }
  }
  /** Every quantified subterm of r is in normal form. */
  void expectNormal(const Node& r, const Node& input)
  {
    std::vector<TNode> stack{r};
    std::unordered_set<TNode> seen;
    while (!stack.empty())
    {
      TNode t = stack.back();
      stack.pop_back();
      if (!seen.insert(t).second)
      {
        continue;
      }
      ASSERT_NE(t.getKind(), kind::EXISTS) << input;
      if (t.getKind() == kind::FORALL)
      {
        RewriteResponse pre = d_qr.preRewrite(t);
        RewriteResponse post = d_qr.postRewrite(t);
        ASSERT_EQ(pre.d_node, t) << input;
        ASSERT_EQ(post.d_status, RewriteStatus::DONE) << input << "\n" << t;
        ASSERT_EQ(post.d_node, t) << input << "\n" << t;
      }
      stack.insert(stack.end(), t.begin(), t.end());
    }
  }
  void runCorpus(uint32_t seed)
  {
    std::mt19937 rng(seed);
    for (int k = 0; k < 400; ++k)
    {
      std::vector<Node> scope;
      Node f = gen(rng, scope, 5);
      Node r = rewrite(f);
      ASSERT_EQ(rewrite(r), r) << f;
      expectNormal(r, f);
    }
  }

  std::vector<Node> d_pool{d_x, d_y, d_z};
};

TEST_F(QuantRewriterTerminationTest, DefaultOptions) { runCorpus(1); }

TEST_F(QuantRewriterTerminationTest, AggressiveMiniscoping)
{
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Agg;
  runCorpus(2);
}

// Options are fixed before rewriting starts (the rewrite caches assume
// it), so each setting has its own test.
TEST_F(QuantRewriterTerminationTest, AggressiveSplitting)
{
  qopts().condVarSplitQuant = options::CondVarSplitQuantMode::Agg;
  qopts().iteLiftQuant = options::IteLiftQuantMode::All;
  runCorpus(3);
}

TEST_F(QuantRewriterTerminationTest, FreeVariableMiniscopingOnly)
{
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Fv;
  runCorpus(4);
}

TEST_F(QuantRewriterTerminationTest, ConjunctionMiniscopingOnly)
{
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Conj;
  runCorpus(5);
}

TEST_F(QuantRewriterTerminationTest, NoMiniscoping)
{
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Off;
  runCorpus(6);
}

TEST_F(QuantRewriterTerminationTest, DeepBodyOnSmallStack)
{
  // (forall x (or (P x) (not (and (Q x) (not (or (P x) ...)))))),
  // 100,000 connectives deep.
  Node px = app(pred("P"), {d_x});
  Node qx = app(pred("Q"), {d_x});
  Node body = px;
  for (int i = 0; i < 50000; ++i)
  {
    body = mkOr({px, mkNot(mkAnd({qx, mkNot(body)}))});
  }
  Node q = forall({d_x}, body);
  Node r;
  runOnSmallStack([&]() { r = rewrite(q); }, 512 * 1024);
  EXPECT_EQ(r.getKind(), kind::FORALL);
}

TEST_F(QuantRewriterTerminationTest, NestedQuantifiersOnSmallStack)
{
  // forall x1. (P x1) or exists x2. (P x2) and forall x3. ..., with
  // distinct variables.
  Node body = d_c;
  for (int i = 0; i < 500; ++i)
  {
    Node v = NodeManager::mkBoundVar("v" + std::to_string(i), d_u);
    Node pv = app(pred("P"), {v});
    body = i % 2 == 0 ? forall({v}, mkOr({pv, body}))
                      : exists({v}, mkAnd({pv, body}));
  }
  Node r;
  runOnSmallStack([&]() { r = rewrite(body); }, 512 * 1024);
  EXPECT_EQ(rewrite(r), r);
}

}  // namespace tovra::internal::test
