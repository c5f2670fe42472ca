#include "theory/rewriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "../small_stack.h"
#include "expr/node_manager.h"
#include "rewriter_test_rewriters.h"
#include "proof/proof_checker.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "util/exception.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;

class RewriterTest : public ::testing::Test
{
 protected:
  RewriterTest()
      : d_rewriter(&d_nm), d_builtin(&d_nm), d_bool(&d_nm), d_uf(&d_nm)
  {
    d_rewriter.registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
    d_rewriter.registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
    d_rewriter.registerTheoryRewriter(theory::THEORY_UF, &d_uf);
  }

  /** Post-rewrites (not (not t)) to t. */
  void useDoubleNegation()
  {
    d_bool.d_postRule = [](TNode n) {
      if (n.getKind() == kind::NOT && n[0].getKind() == kind::NOT)
      {
        return RewriteResponse(RewriteStatus::DONE, n[0][0]);
      }
      return RewriteResponse(RewriteStatus::DONE, n);
    };
  }

  bool saw(const std::vector<Node>& seen, const Node& n)
  {
    return std::find(seen.begin(), seen.end(), n) != seen.end();
  }

  NodeManager d_nm;
  theory::Rewriter d_rewriter;
  ScriptedRewriter d_builtin;
  ScriptedRewriter d_bool;
  ScriptedRewriter d_uf;
  TypeNode d_boolType = d_nm.booleanType();
  TypeNode d_u = d_nm.mkSort("U");
  Node d_a = d_nm.mkVar("a", d_boolType);
  Node d_b = d_nm.mkVar("b", d_boolType);
  Node d_x = d_nm.mkVar("x", d_u);
  Node d_y = d_nm.mkVar("y", d_u);
};

TEST_F(RewriterTest, TermsWithoutChildrenAreTheirOwnNormalForm)
{
  theory::Rewriter bare(&d_nm);
  bare.registerTheoryRewriter(theory::THEORY_BUILTIN, nullptr);
  EXPECT_EQ(bare.rewrite(d_a), d_a);
  EXPECT_EQ(d_rewriter.rewrite(d_nm.mkConst(true)), d_nm.mkConst(true));
  EXPECT_EQ(d_builtin.calls() + d_bool.calls(), 0u);
}

TEST_F(RewriterTest, UnregisteredAndDisabledTheoriesAreRefused)
{
  theory::Rewriter bare(&d_nm);
  Node na = d_a.notNode();
  try
  {
    bare.rewrite(na);
    FAIL() << "rewriting without a boolean rewriter succeeded";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "rewriting of THEORY_BOOL terms is not yet supported");
  }
  bare.registerTheoryRewriter(theory::THEORY_BOOL, nullptr);
  try
  {
    bare.rewrite(na);
    FAIL() << "a disabled theory accepted a term";
  }
  catch (const SafeLogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "The theory THEORY_BOOL is disabled in this configuration, but "
              "got a constraint in that theory.");
  }
  // A leaf below a term of an enabled theory is refused by its disabled
  // theory, and the rewriter stays usable.
  theory::Rewriter leafs(&d_nm);
  leafs.registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
  leafs.registerTheoryRewriter(theory::THEORY_BUILTIN, nullptr);
  EXPECT_THROW(leafs.rewrite(na), SafeLogicException);
  leafs.registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
  EXPECT_EQ(leafs.rewrite(na), na);
  theory::Rewriter none(&d_nm);
  EXPECT_EQ(none.rewriteViaRule(ProofRewriteRule::NONE, na), Node::null());
  EXPECT_EQ(none.findRule(na, d_a, theory::TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::NONE);
}

TEST_F(RewriterTest, ResultsAreCachedPerTheory)
{
  useDoubleNegation();
  Node t = d_a.notNode().notNode().andNode(d_b);
  Node expected = d_a.andNode(d_b);
  EXPECT_EQ(d_rewriter.rewrite(t), expected);
  EXPECT_TRUE(saw(d_builtin.d_pre, d_a));
  size_t calls = d_builtin.calls() + d_bool.calls();
  EXPECT_EQ(d_rewriter.rewrite(t), expected);
  EXPECT_EQ(d_builtin.calls() + d_bool.calls(), calls);
  // The result is cached as its own normal form: rewriting it again, as
  // the next preprocessing pass does, calls no theory rewriter.
  EXPECT_EQ(d_rewriter.rewrite(expected), expected);
  EXPECT_EQ(d_builtin.calls() + d_bool.calls(), calls);
  // The caches are attributes of the terms: another rewriter on the same
  // node manager answers from them.
  theory::Rewriter other(&d_nm);
  EXPECT_EQ(other.rewrite(t), expected);
}

TEST_F(RewriterTest, ChangeOfTheoryRewritesFully)
{
  // The boolean post-rewrite answers an equality over U: the UF rewriter
  // then pre-rewrites it, its children are rewritten, and it is
  // post-rewritten.
  Node eq = d_x.eqNode(d_y);
  Node target = d_y.eqNode(d_x);
  d_bool.d_postRule = [eq](TNode n) {
    return RewriteResponse(RewriteStatus::DONE,
                           n.getKind() == kind::NOT ? eq : Node(n));
  };
  d_uf.d_postRule = [eq, target](TNode n) {
    return RewriteResponse(RewriteStatus::DONE, n == eq ? target : Node(n));
  };
  EXPECT_EQ(d_rewriter.rewrite(d_a.notNode()), target);
  EXPECT_TRUE(saw(d_uf.d_pre, eq));
  EXPECT_TRUE(saw(d_uf.d_post, eq));
  EXPECT_TRUE(saw(d_builtin.d_pre, d_x));
}

TEST_F(RewriterTest, StatusesDriveThePhases)
{
  Node na = d_a.notNode();
  Node ab = d_a.andNode(d_b);
  Node ba = d_b.andNode(d_a);
  // AGAIN applies the post-rewrite once more; DONE with a changed kind too.
  d_bool.d_postRule = [&](TNode n) {
    if (n == na)
    {
      return RewriteResponse(RewriteStatus::DONE, ab);
    }
    if (n == ab)
    {
      return RewriteResponse(RewriteStatus::AGAIN, ba);
    }
    return RewriteResponse(RewriteStatus::DONE, n);
  };
  EXPECT_EQ(d_rewriter.rewrite(na), ba);
  EXPECT_EQ(d_bool.d_post, (std::vector<Node>{na, ab, ba}));
  // AGAIN_FULL rewrites the result from the start, children included.
  Node nb = d_b.notNode();
  d_bool.d_post.clear();
  d_bool.d_postRule = [&](TNode n) {
    if (n == nb)
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, ab);
    }
    return RewriteResponse(RewriteStatus::DONE, n);
  };
  EXPECT_EQ(d_rewriter.rewrite(nb), ab);
  EXPECT_TRUE(saw(d_bool.d_pre, ab));
}

TEST_F(RewriterTest, PreRewriteCanChangeTheTheory)
{
  Node eq = d_x.eqNode(d_y);
  d_bool.d_preRule = [eq](TNode n) {
    return RewriteResponse(RewriteStatus::DONE,
                           n.getKind() == kind::NOT ? eq : Node(n));
  };
  EXPECT_EQ(d_rewriter.rewrite(d_a.notNode()), eq);
  EXPECT_TRUE(saw(d_uf.d_pre, eq));
  EXPECT_TRUE(saw(d_uf.d_post, eq));
}

TEST_F(RewriterTest, EqualitiesGoToTheTheoryOfTheirSort)
{
  theory::Rewriter rr(&d_nm);
  ScriptedRewriter arith(&d_nm);
  rr.registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
  rr.registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
  rr.registerTheoryRewriter(theory::THEORY_UF, &d_uf);
  rr.registerTheoryRewriter(theory::THEORY_ARITH, &arith);
  Node i = d_nm.mkVar("i", d_nm.integerType());
  Node j = d_nm.mkVar("j", d_nm.integerType());
  Node ueq = d_x.eqNode(d_y);
  Node ieq = i.eqNode(j);
  Node beq = d_a.eqNode(d_b);
  rr.rewrite(ueq);
  rr.rewrite(ieq);
  rr.rewrite(beq);
  EXPECT_TRUE(saw(d_uf.d_post, ueq));
  EXPECT_TRUE(saw(arith.d_post, ieq));
  EXPECT_TRUE(saw(d_bool.d_post, beq));
}

TEST_F(RewriterTest, OperatorsAreCopiedNotRewritten)
{
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType(d_u, d_u));
  Node fx = d_nm.mkNode(kind::APPLY_UF, {f, d_x});
  EXPECT_EQ(d_rewriter.rewrite(fx), fx);
  EXPECT_TRUE(saw(d_builtin.d_pre, d_x));
  EXPECT_FALSE(saw(d_builtin.d_pre, f));
}

TEST_F(RewriterTest, MillionDeepTerm)
{
  useDoubleNegation();
  Node n = d_a;
  for (int i = 0; i < 1000000; ++i)
  {
    n = n.notNode();
  }
  EXPECT_EQ(d_rewriter.rewrite(n), d_a);
  EXPECT_EQ(d_rewriter.rewrite(n.notNode()), d_a.notNode());
}

TEST_F(RewriterTest, LongChainsOfFullRewritesUseNoNativeStack)
{
  // Each (not v_i) rewrites to (not v_i+1) until the last variable; index
  // maps v_i to i, indexOfNot (not v_i) to i and other terms past the end.
  const size_t length = 20000;
  std::unordered_map<Node, size_t> index;
  std::vector<Node> nots;
  auto mkChain = [&](const std::string& prefix) {
    index.clear();
    nots.clear();
    for (size_t i = 0; i <= length; ++i)
    {
      Node v = d_nm.mkVar(prefix + std::to_string(i), d_boolType);
      index[v] = i;
      nots.push_back(v.notNode());
    }
  };
  auto indexOfNot = [&](TNode n) {
    auto it = n.getKind() == kind::NOT ? index.find(n[0]) : index.end();
    return it == index.end() ? length + 1 : it->second;
  };
  // By AGAIN_FULL within the Booleans.
  mkChain("v");
  d_bool.d_postRule = [&](TNode n) {
    size_t i = indexOfNot(n);
    return i >= length
               ? RewriteResponse(RewriteStatus::DONE, n)
               : RewriteResponse(RewriteStatus::AGAIN_FULL, nots[i + 1]);
  };
  Node result;
  runOnSmallStack([&]() { result = d_rewriter.rewrite(nots[0]); });
  EXPECT_EQ(result, nots[length]);
  // By changes of theory: (not u_i) becomes the UF equality (= x_i y),
  // which becomes (not u_i+1).
  mkChain("u");
  std::vector<Node> eqs;
  std::unordered_map<Node, size_t> eqIndex;
  for (size_t i = 0; i <= length; ++i)
  {
    eqs.push_back(d_nm.mkVar("x" + std::to_string(i), d_u).eqNode(d_y));
    eqIndex[eqs.back()] = i;
  }
  d_bool.d_postRule = [&](TNode n) {
    size_t i = indexOfNot(n);
    return RewriteResponse(RewriteStatus::DONE, i > length ? Node(n) : eqs[i]);
  };
  d_uf.d_postRule = [&](TNode n) {
    auto it = eqIndex.find(n);
    return RewriteResponse(RewriteStatus::DONE,
                           it == eqIndex.end() || it->second == length
                               ? Node(n)
                               : nots[it->second + 1]);
  };
  runOnSmallStack([&]() { result = d_rewriter.rewrite(nots[0]); });
  EXPECT_EQ(result, eqs[length]);
}

TEST_F(RewriterTest, SharedSubtermsAreRewrittenOnce)
{
  // 2^200 paths, 201 distinct terms.
  Node n = d_a;
  for (int i = 0; i < 200; ++i)
  {
    n = d_nm.mkNode(kind::XOR, n, n);
  }
  EXPECT_EQ(d_rewriter.rewrite(n), n);
  EXPECT_LE(d_bool.calls(), 2u * 201u);
}

TEST_F(RewriterTest, ProofsComeFromTheConversionGenerator)
{
  useDoubleNegation();
  Node t = d_a.notNode().notNode();
  TrustNode trn = d_rewriter.rewriteWithProof(t);
  EXPECT_EQ(trn.getKind(), TrustNodeKind::REWRITE);
  EXPECT_EQ(trn.getProven(), t.eqNode(d_a));
  EXPECT_EQ(trn.getGenerator(), nullptr);
  EXPECT_FALSE(d_rewriter.hasRewrittenWithProofs(t));
  EXPECT_TRUE(d_rewriter.rewriteWithProof(t, true).isNull());
  StatisticsRegistry sr(false, false, false);
  ProofChecker pc(sr, options::ProofCheckMode::None, 0, nullptr);
  ProofNodeManager pnm(&d_nm, options::ProofCheckMode::None, &d_rewriter, &pc);
  Env env(&d_nm, nullptr);
  env.setProofNodeManager(&pnm);
  d_rewriter.finishInit(env);
  trn = d_rewriter.rewriteWithProof(t);
  EXPECT_EQ(trn.getProven(), t.eqNode(d_a));
  ASSERT_NE(trn.getGenerator(), nullptr);
  EXPECT_TRUE(d_rewriter.hasRewrittenWithProofs(t));
  // The step of the Boolean rewriter, recorded as a trusted theory rewrite.
  std::shared_ptr<ProofNode> pf =
      trn.getGenerator()->getProofFor(trn.getProven());
  EXPECT_EQ(pf->getResult(), t.eqNode(d_a));
  EXPECT_EQ(pf->getRule(), ProofRule::TRUST_THEORY_REWRITE);
}

TEST_F(RewriterTest, StepsAreCharged)
{
  Env env(&d_nm, nullptr);
  theory::Rewriter* rr = env.getRewriter();
  rr->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
  rr->registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
  ResourceManager* rm = env.getResourceManager();
  uint64_t before = rm->getResource(Resource::RewriteStep);
  // One frame for the root, one per child, one return to the root per
  // child.
  rr->rewrite(d_a.orNode(d_b));
  EXPECT_EQ(rm->getResource(Resource::RewriteStep) - before, 5u);
}

}  // namespace
}  // namespace tovra::internal::test
