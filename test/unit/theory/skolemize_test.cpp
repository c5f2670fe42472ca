// Skolemisation of quantified formulas asserted false: the lemma once per
// user context, the induction schemes, skolem functions of free
// variables, and the proof of the lemma.
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_algorithm.h"
#include "proof/proof_checker.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/skolemize.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory_engine_fixture.h"
#include "util/rational.h"

namespace tovra::internal::test {

using theory::THEORY_QUANTIFIERS;
using theory::quantifiers::QuantifiersInferenceManager;
using theory::quantifiers::QuantifiersState;
using theory::quantifiers::Skolemize;
using theory::quantifiers::TermRegistry;
using theory::quantifiers::TheoryQuantifiers;

class SkolemizeTest : public TheoryEngineTest
{
 protected:
  TheoryQuantifiers& tq()
  {
    return *static_cast<TheoryQuantifiers*>(
        d_engine->theoryOf(THEORY_QUANTIFIERS));
  }
  QuantifiersState& qstate()
  {
    return *static_cast<QuantifiersState*>(tq().getTheoryState());
  }
  Skolemize& skolemize()
  {
    return *static_cast<QuantifiersInferenceManager*>(
                tq().getInferenceManager())
                ->getSkolemize();
  }
  Node bvl(const std::vector<Node>& vars)
  {
    return d_nm.mkNode(kind::BOUND_VAR_LIST, vars);
  }
  Node forall(const std::vector<Node>& vars, const Node& body)
  {
    return d_nm.mkNode(kind::FORALL, bvl(vars), body);
  }
  Node pred(const std::string& name, const std::vector<TypeNode>& args)
  {
    return d_nm.mkVar(name, d_nm.mkFunctionType(args, d_bool), false);
  }
  Node app(const Node& f, const std::vector<Node>& args)
  {
    std::vector<Node> children{f};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm.mkNode(kind::APPLY_UF, children);
  }
  Node tester(const TypeNode& dt, size_t i, const Node& t)
  {
    return d_nm.mkNode(kind::APPLY_TESTER, dt.getDType()[i].getTester(), t);
  }
  Node selector(const TypeNode& dt, size_t c, size_t i, const Node& t)
  {
    return d_nm.mkNode(
        kind::APPLY_SELECTOR, dt.getDType()[c].getSelector(i), t);
  }
  /** list = nil | cons(head: Int, tail: list). */
  TypeNode mkList()
  {
    DType d("list");
    d.addConstructor(std::make_shared<DTypeConstructor>("nil"));
    auto cons = std::make_shared<DTypeConstructor>("cons");
    cons->addArg("head", d_int);
    cons->addArgSelf("tail");
    d.addConstructor(cons);
    return d_nm.mkDatatypeType(d);
  }
  Node mkInt(int64_t v) { return d_nm.mkConstInt(Rational(v)); }
};

TEST_F(SkolemizeTest, OncePerUserContext)
{
  makeEngine("UFLIA");
  Node xi = NodeManager::mkBoundVar("xi", d_int);
  Node yi = NodeManager::mkBoundVar("yi", d_int);
  Node p2 = pred("P2", {d_int, d_int});
  Node q = forall({xi, yi}, app(p2, {xi, yi}));
  Node k0 = Skolemize::getSkolemConstant(q, 0);
  Node k1 = Skolemize::getSkolemConstant(q, 1);
  EXPECT_EQ(Skolemize::getSkolemConstants(q), std::vector<Node>({k0, k1}));
  EXPECT_EQ(k0.getType(), d_int);
  Node expected =
      d_nm.mkNode(kind::OR, q, app(p2, {k0, k1}).notNode());

  d_env->getUserContext()->push();
  TrustNode lem = skolemize().process(q);
  ASSERT_FALSE(lem.isNull());
  EXPECT_EQ(lem.getProven(), expected);
  EXPECT_TRUE(skolemize().process(q).isNull());
  std::map<Node, std::vector<Node>> sks;
  skolemize().getSkolemTermVectors(sks);
  EXPECT_EQ(sks[q], std::vector<Node>({k0, k1}));
  d_env->getUserContext()->pop();
  // After the pop, the same lemma over the same skolems again.
  sks.clear();
  skolemize().getSkolemTermVectors(sks);
  EXPECT_TRUE(sks.empty());
  TrustNode again = skolemize().process(q);
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(again.getProven(), expected);
}

TEST_F(SkolemizeTest, IntegerInduction)
{
  opts().write_quantifiers().intWfInd = true;
  makeEngine("UFLIA");
  Node xi = NodeManager::mkBoundVar("xi", d_int);
  Node p = pred("P", {d_int});
  Node q = forall({xi}, app(p, {xi}));
  Node k = Skolemize::getSkolemConstant(q, 0);
  Node c = d_nm.mkNode(kind::GEQ, k, mkInt(0));
  Node body = d_nm.mkNode(
      kind::OR,
      app(p, {k}),
      d_nm.mkNode(
          kind::AND,
          c,
          d_nm.mkNode(kind::OR,
                      c.notNode(),
                      app(p, {d_nm.mkNode(kind::SUB, k, mkInt(1))})
                          .notNode())));
  EXPECT_EQ(skolemize().getSkolemizedBodyInduction(q), body);
  EXPECT_EQ(skolemize().process(q).getProven(),
            d_nm.mkNode(kind::OR, q, body.notNode()));
}

TEST_F(SkolemizeTest, StructuralInduction)
{
  opts().write_quantifiers().dtStcInd = true;
  makeEngine("ALL");
  TypeNode list = mkList();
  Node xl = NodeManager::mkBoundVar("xl", list);
  Node p = pred("Pl", {list});
  Node q = forall({xl}, app(p, {xl}));
  Node k = Skolemize::getSkolemConstant(q, 0);
  // head is an Int: only tail is a self selector.
  Node body = d_nm.mkNode(
      kind::OR,
      app(p, {k}),
      d_nm.mkNode(kind::AND,
                  tester(list, 0, k).notNode(),
                  d_nm.mkNode(kind::OR,
                              tester(list, 1, k).notNode(),
                              app(p, {selector(list, 1, 1, k)}).notNode())));
  EXPECT_EQ(skolemize().getSkolemizedBodyInduction(q), body);
  EXPECT_TRUE(Skolemize::isInductionTerm(d_env->getOptions(), xl));
  // A codatatype variable is never an induction variable.
  DType s("stream", true);
  auto sc = std::make_shared<DTypeConstructor>("scons");
  sc->addArg("shd", d_int);
  sc->addArgSelf("stl");
  s.addConstructor(sc);
  Node xs = NodeManager::mkBoundVar("xs", d_nm.mkDatatypeType(s));
  EXPECT_FALSE(Skolemize::isInductionTerm(d_env->getOptions(), xs));
}

TEST_F(SkolemizeTest, TwoSelfSelectorsAndTwoInductionVariables)
{
  opts().write_quantifiers().dtStcInd = true;
  makeEngine("ALL");
  DType d("tree");
  d.addConstructor(std::make_shared<DTypeConstructor>("leaf"));
  auto node = std::make_shared<DTypeConstructor>("node");
  node->addArgSelf("left");
  node->addArgSelf("right");
  d.addConstructor(node);
  TypeNode tree = d_nm.mkDatatypeType(d);
  Node k = d_nm.mkVar("kt", tree);
  std::vector<Node> selfSel;
  Skolemize::getSelfSel(tree.getDType(), tree.getDType()[1], k, tree, selfSel);
  EXPECT_EQ(selfSel,
            std::vector<Node>({selector(tree, 1, 0, k), selector(tree, 1, 1, k)}));

  // With two induction variables the second one stays quantified in a
  // sub-formula, whose skolem is the outer formula's.
  Node x0 = NodeManager::mkBoundVar("x0", tree);
  Node x1 = NodeManager::mkBoundVar("x1", tree);
  Node p2 = pred("Pt", {tree, tree});
  Node q = forall({x0, x1}, app(p2, {x0, x1}));
  Node body = skolemize().getSkolemizedBodyInduction(q);
  ASSERT_EQ(body.getKind(), kind::OR);
  Node sub = body[0];
  ASSERT_EQ(sub.getKind(), kind::FORALL);
  EXPECT_EQ(sub[0], bvl({x1}));
  EXPECT_EQ(body[1].getKind(), kind::NOT);
  std::vector<Node> subSks;
  ASSERT_TRUE(skolemize().getSkolemConstantsInduction(sub, subSks));
  EXPECT_EQ(subSks, std::vector<Node>({Skolemize::getSkolemConstant(q, 1)}));
}

TEST_F(SkolemizeTest, SkolemFunctionsOfFreeVariables)
{
  makeEngine("UFLIA");
  Node yu = NodeManager::mkBoundVar("yu", d_u);
  Node xi = NodeManager::mkBoundVar("xi", d_int);
  Node xf = NodeManager::mkBoundVar("xf", d_nm.mkFunctionType({d_u}, d_u));
  Node pb = pred("Pb", {d_int, d_u});
  Node q = forall({xi, xf}, app(pb, {xi, app(xf, {yu})}));
  std::vector<TNode> fvs{yu};
  std::vector<Node> sk;
  Node sub;
  std::vector<unsigned> subVars;
  Node r = Skolemize::mkSkolemizedBodyInduction(
      d_env->getOptions(), q, q[1], fvs, sk, sub, subVars);
  ASSERT_EQ(sk.size(), 2u);
  EXPECT_EQ(sk[0].getKind(), kind::APPLY_UF);
  EXPECT_EQ(sk[0][0], yu);
  EXPECT_EQ(sk[0].getOperator().getName().rfind("skop", 0), 0u);
  EXPECT_EQ(sk[1].getKind(), kind::HO_APPLY);
  EXPECT_EQ(sk[1][1], yu);
  EXPECT_TRUE(sub.isNull());
  EXPECT_FALSE(expr::hasSubterm(r, xi));
}

TEST_F(SkolemizeTest, ProofOfTheLemma)
{
  makeEngine("UFLIA");
  StatisticsRegistry stats(false, false, false);
  ProofChecker checker(stats, options::ProofCheckMode::None, 0, nullptr);
  ProofNodeManager pnm(
      &d_nm, options::ProofCheckMode::None, d_env->getRewriter(), &checker);
  d_env->setProofNodeManager(&pnm);
  d_env->getOptions().write_smt().proofMode = options::ProofMode::FullProof;
  TermRegistry treg(*d_env,
                    qstate(),
                    tq().getQuantifiersEngine()->getQuantifiersRegistry());
  Skolemize sk(*d_env, qstate(), treg);
  ASSERT_TRUE(sk.isProofEnabled());
  Node xi = NodeManager::mkBoundVar("xi", d_int);
  Node yi = NodeManager::mkBoundVar("yi", d_int);
  Node p2 = pred("P2", {d_int, d_int});
  Node q = forall({xi, yi}, app(p2, {xi, yi}));
  Node r = app(p2, Skolemize::getSkolemConstants(q));
  TrustNode lem = sk.process(q);
  ASSERT_FALSE(lem.isNull());
  Node expected = d_nm.mkNode(kind::IMPLIES, q.notNode(), r.notNode());
  EXPECT_EQ(lem.getProven(), expected);
  ASSERT_NE(lem.getGenerator(), nullptr);
  std::shared_ptr<ProofNode> pf = lem.getGenerator()->getProofFor(expected);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::SCOPE);
  EXPECT_EQ(pf->getResult(), expected);
  ASSERT_EQ(pf->getChildren().size(), 1u);
  EXPECT_EQ(pf->getChildren()[0]->getRule(), ProofRule::SKOLEMIZE);
  EXPECT_EQ(pf->getChildren()[0]->getResult(), r.notNode());
  d_env->setProofNodeManager(nullptr);
}

}  // namespace tovra::internal::test
