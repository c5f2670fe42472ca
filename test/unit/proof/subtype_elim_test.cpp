// Subtype elimination in proofs: integer terms in real positions are cast,
// and the steps are proved again for the cast terms.
#include <gtest/gtest.h>

#include <set>

#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_converter.h"
#include "proof/subtype_elim_proof_converter.h"
#include "proof/trust_id.h"
#include "proof_print.h"
#include "proof_test_fixture.h"
#include "theory/booleans/proof_checker.h"
#include "theory/builtin/proof_checker.h"
#include "theory/uf/uf_proof_rule_checker.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

/**
 * ARITH_SUM_UB over < and <=: the sums of the premises' two sides, related
 * by < when any premise is strict. ARITH_MULT_POS of m and (rel a b):
 * (m > 0 and (rel a b)) => (rel (m * a) (m * b)). EVALUATE of the cast of
 * an integer constant: the real constant.
 */
class ArithStepsChecker : public ProofRuleChecker
{
 public:
  using ProofRuleChecker::ProofRuleChecker;
  void registerTo(ProofChecker* pc) override
  {
    pc->registerChecker(ProofRule::ARITH_SUM_UB, this);
    pc->registerChecker(ProofRule::ARITH_MULT_POS, this);
    pc->registerChecker(ProofRule::EVALUATE, this);
  }

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override
  {
    NodeManager* nm = nodeManager();
    if (id == ProofRule::EVALUATE)
    {
      if (args[0].getKind() != kind::TO_REAL
          || args[0][0].getKind() != kind::CONST_INTEGER)
      {
        return Node::null();
      }
      return args[0].eqNode(
          nm->mkConstReal(args[0][0].getConst<Rational>()));
    }
    if (id == ProofRule::ARITH_MULT_POS)
    {
      Node m = args[0];
      Node rel = args[1];
      Node zero = m.getType().isInteger() ? nm->mkConstInt(Rational(0))
                                          : nm->mkConstReal(Rational(0));
      return nm->mkNode(kind::AND, nm->mkNode(kind::GT, m, zero), rel)
          .impNode(nm->mkNode(rel.getKind(),
                              nm->mkNode(kind::MULT, m, rel[0]),
                              nm->mkNode(kind::MULT, m, rel[1])));
    }
    std::vector<Node> left;
    std::vector<Node> right;
    Kind k = kind::LEQ;
    for (const Node& c : children)
    {
      left.push_back(c[0]);
      right.push_back(c[1]);
      k = c.getKind() == kind::LT ? kind::LT : k;
    }
    return nm->mkNode(
        k, nm->mkNode(kind::ADD, left), nm->mkNode(kind::ADD, right));
  }
};

class SubtypeElimTest : public ProofEnvTest
{
 protected:
  SubtypeElimTest()
      : d_uf(&d_nm),
        d_builtin(&d_nm, d_env.getRewriter(), d_env),
        d_bool(&d_nm),
        d_arith(&d_nm),
        d_callback(d_env),
        d_converter(d_env, d_callback)
  {
    d_uf.registerTo(&d_checker);
    // Before the builtin rules: its EVALUATE wins.
    d_arith.registerTo(&d_checker);
    d_builtin.registerTo(&d_checker);
    d_bool.registerTo(&d_checker);
    // The input proofs of some tests do not hold; checkSteps checks the
    // converted ones.
    useMode(options::ProofCheckMode::Lazy);
    d_env.setProofNodeManager(d_pnm.get());
  }

  /** Every step of pf below and at its root holds. */
  void checkSteps(const std::shared_ptr<ProofNode>& pf)
  {
    std::vector<std::shared_ptr<ProofNode>> todo{pf};
    std::set<ProofNode*> seen;
    while (!todo.empty())
    {
      std::shared_ptr<ProofNode> cur = todo.back();
      todo.pop_back();
      if (!seen.insert(cur.get()).second)
      {
        continue;
      }
      std::vector<Node> premises;
      for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
      {
        premises.push_back(c->getResult());
        todo.push_back(c);
      }
      EXPECT_EQ(d_checker.checkDebug(
                    cur->getRule(), premises, cur->getArguments()),
                cur->getResult())
          << print(cur);
    }
  }

  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }
  Node real(int64_t n) { return d_nm.mkConstReal(Rational(Integer(n))); }
  Node toReal(Node n) { return d_nm.mkNode(kind::TO_REAL, n); }
  /** The congruence step proving t = t' from the premises' proofs. */
  std::shared_ptr<ProofNode> cong(
      Node t,
      Node t2,
      const std::vector<std::shared_ptr<ProofNode>>& premises)
  {
    std::vector<Node> args;
    ProofRule r = expr::getCongRule(t, args);
    return d_pnm->mkNode(r, premises, args, t.eqNode(t2));
  }

  /**
   * ARITH_SUM_UB of (i < 1) and (r <= 2.0) concluding
   * (i + r) < (bound + 2.0): it holds for bound 1.
   */
  std::shared_ptr<ProofNode> sumOfBounds(int64_t bound)
  {
    Node sum = d_nm.mkNode(kind::LT,
                           d_nm.mkNode(kind::ADD, d_i, d_r),
                           d_nm.mkNode(kind::ADD, num(bound), real(2)));
    return d_pnm->mkNode(
        ProofRule::ARITH_SUM_UB, {assume(d_p0), assume(d_p1)}, {}, sum);
  }

  theory::uf::UfProofRuleChecker d_uf;
  theory::builtin::BuiltinProofRuleChecker d_builtin;
  theory::booleans::BoolProofRuleChecker d_bool;
  ArithStepsChecker d_arith;
  SubtypeElimConverterCallback d_callback;
  ProofNodeConverter d_converter;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  Node d_i = d_nm.mkVar("i", d_int);
  Node d_j = d_nm.mkVar("j", d_int);
  Node d_r = d_nm.mkVar("r", d_real);
  Node d_s = d_nm.mkVar("s", d_real);
  Node d_p0 = d_nm.mkNode(kind::LT, d_i, num(1));
  Node d_p1 = d_nm.mkNode(kind::LEQ, d_r, real(2));
};

TEST_F(SubtypeElimTest, StepsOverRealsStayTheSame)
{
  Node rs = d_r.eqNode(d_s);
  std::shared_ptr<ProofNode> pf =
      d_pnm->mkNode(ProofRule::SYMM, {assume(rs)}, {});
  EXPECT_FALSE(d_callback.shouldConvert(pf));
  EXPECT_EQ(d_converter.process(pf), pf);
  // Integer equalities have no real position either.
  std::shared_ptr<ProofNode> ints = assume(d_i.eqNode(d_j));
  EXPECT_EQ(d_converter.process(ints), ints);
}

TEST_F(SubtypeElimTest, CongruenceOverCastArguments)
{
  // (i + r) = (j + r) from i = j becomes (to_real i + r) = (to_real j + r)
  // from (to_real i) = (to_real j), itself from i = j by congruence.
  Node ij = d_i.eqNode(d_j);
  Node left = d_nm.mkNode(kind::ADD, d_i, d_r);
  Node right = d_nm.mkNode(kind::ADD, d_j, d_r);
  std::shared_ptr<ProofNode> rr =
      d_pnm->mkNode(ProofRule::REFL, {}, {d_r});
  std::shared_ptr<ProofNode> pf = cong(left, right, {assume(ij), rr});
  std::shared_ptr<ProofNode> res = d_converter.process(pf);
  ASSERT_NE(res, nullptr);
  Node expected = d_nm.mkNode(kind::ADD, toReal(d_i), d_r)
                      .eqNode(d_nm.mkNode(kind::ADD, toReal(d_j), d_r));
  EXPECT_EQ(res->getResult(), expected);
  EXPECT_EQ(res->getRule(), ProofRule::NARY_CONG);
  ASSERT_EQ(res->getChildren().size(), 2u);
  std::shared_ptr<ProofNode> castPremise = res->getChildren()[0];
  EXPECT_EQ(castPremise->getResult(), toReal(d_i).eqNode(toReal(d_j)));
  EXPECT_EQ(castPremise->getRule(), ProofRule::CONG);
  EXPECT_EQ(freeAssumptionSet(res), std::set<Node>{ij});
  checkSteps(res);
  // The input is untouched.
  EXPECT_EQ(pf->getResult(), left.eqNode(right));
}

TEST_F(SubtypeElimTest, ConstantSidesAreEvaluated)
{
  // From i = 2: (to_real i) = (to_real 2) by congruence, then 2.0 by
  // evaluation.
  Node i2 = d_i.eqNode(num(2));
  Node left = d_nm.mkNode(kind::ADD, d_i, d_r);
  Node right = d_nm.mkNode(kind::ADD, num(2), d_r);
  std::shared_ptr<ProofNode> pf = cong(
      left, right, {assume(i2), d_pnm->mkNode(ProofRule::REFL, {}, {d_r})});
  std::shared_ptr<ProofNode> res = d_converter.process(pf);
  ASSERT_NE(res, nullptr);
  std::shared_ptr<ProofNode> castPremise = res->getChildren()[0];
  EXPECT_EQ(castPremise->getResult(), toReal(d_i).eqNode(real(2)));
  EXPECT_EQ(castPremise->getRule(), ProofRule::TRANS);
  std::vector<std::shared_ptr<ProofNode>> evals;
  expr::getSubproofRule(res, ProofRule::EVALUATE, evals);
  ASSERT_EQ(evals.size(), 1u);
  EXPECT_EQ(evals[0]->getResult(), toReal(num(2)).eqNode(real(2)));
  EXPECT_EQ(freeAssumptionSet(res), std::set<Node>{i2});
  checkSteps(res);
  // The constant on the left: 2.0 = (to_real 2) is the symmetric step of
  // the evaluation, and nothing else is assumed.
  Node twoI = num(2).eqNode(d_i);
  pf = cong(right,
            left,
            {assume(twoI), d_pnm->mkNode(ProofRule::REFL, {}, {d_r})});
  res = d_converter.process(pf);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->getChildren()[0]->getResult(), real(2).eqNode(toReal(d_i)));
  EXPECT_EQ(freeAssumptionSet(res), std::set<Node>{twoI});
  checkSteps(res);
}

TEST_F(SubtypeElimTest, ReflexivityAndPremiseConclusions)
{
  // An assumption that is cast is an assumption of the cast fact.
  Node fact = d_nm.mkNode(kind::LT, d_i, d_r);
  Node cast = d_nm.mkNode(kind::LT, toReal(d_i), d_r);
  std::shared_ptr<ProofNode> res = d_converter.process(assume(fact));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(res->getResult(), cast);
  // A step whose cast conclusion is its premise's is that premise's proof.
  std::shared_ptr<ProofNode> same = d_pnm->mkNode(
      ProofRule::MACRO_SR_PRED_TRANSFORM, {assume(cast)}, {fact}, fact);
  res = d_converter.process(same);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(res->getResult(), cast);
  // A step whose cast conclusion is (t = t) is reflexivity.
  Node t = d_nm.mkNode(kind::ADD, d_i, d_r);
  Node tc = d_nm.mkNode(kind::ADD, toReal(d_i), d_r);
  std::shared_ptr<ProofNode> tt = d_pnm->mkNode(
      ProofRule::MACRO_SR_PRED_INTRO, {}, {t.eqNode(tc)}, t.eqNode(tc));
  res = d_converter.process(tt);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(print(res), "(REFL :args ((+ (to_real i) r)))");
}

TEST_F(SubtypeElimTest, RelationsAreCastByATrustedStep)
{
  // (i < 1) and (r <= 2.0) summed: the integer premise is brought to its
  // real form through (i < 1) = ((to_real i) < (to_real 1)).
  std::shared_ptr<ProofNode> pf = sumOfBounds(1);
  std::shared_ptr<ProofNode> res = d_converter.process(pf);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->getRule(), ProofRule::ARITH_SUM_UB);
  EXPECT_EQ(res->getChildren()[0]->getResult(),
            d_nm.mkNode(kind::LT, toReal(d_i), real(1)));
  EXPECT_EQ(res->getChildren()[0]->getRule(), ProofRule::EQ_RESOLVE);
  std::vector<std::shared_ptr<ProofNode>> trusted;
  expr::getSubproofRule(res, ProofRule::TRUST, trusted);
  ASSERT_EQ(trusted.size(), 1u);
  TrustId id;
  ASSERT_TRUE(getTrustId(trusted[0]->getArguments()[0], id));
  EXPECT_EQ(id, TrustId::ARITH_PRED_CAST_TYPE);
  EXPECT_EQ(freeAssumptionSet(res), (std::set<Node>{d_p0, d_p1}));
  checkSteps(res);
}

TEST_F(SubtypeElimTest, MultiplicationsByARealFactor)
{
  // r > 0 and i < j gives r * i < r * j: the relation argument is cast
  // before the rule is applied, and the cast implication is proved from
  // the rule's by bringing i < j to its real form under a scope.
  Node ij = d_nm.mkNode(kind::LT, d_i, d_j);
  Node conc =
      d_nm.mkNode(kind::AND, d_nm.mkNode(kind::GT, d_r, num(0)), ij)
          .impNode(d_nm.mkNode(kind::LT,
                               d_nm.mkNode(kind::MULT, d_r, d_i),
                               d_nm.mkNode(kind::MULT, d_r, d_j)));
  std::shared_ptr<ProofNode> pf =
      d_pnm->mkNode(ProofRule::ARITH_MULT_POS, {}, {d_r, ij}, conc);
  std::shared_ptr<ProofNode> res = d_converter.process(pf);
  ASSERT_NE(res, nullptr);
  Node castIj = d_nm.mkNode(kind::LT, toReal(d_i), toReal(d_j));
  EXPECT_EQ(res->getResult(),
            d_nm.mkNode(kind::AND, d_nm.mkNode(kind::GT, d_r, real(0)), ij)
                .impNode(d_nm.mkNode(kind::LT,
                                     d_nm.mkNode(kind::MULT, d_r, toReal(d_i)),
                                     d_nm.mkNode(kind::MULT, d_r, toReal(d_j)))));
  EXPECT_EQ(res->getRule(), ProofRule::SCOPE);
  std::vector<std::shared_ptr<ProofNode>> mult;
  expr::getSubproofRule(res, ProofRule::ARITH_MULT_POS, mult);
  ASSERT_EQ(mult.size(), 1u);
  EXPECT_EQ(mult[0]->getArguments(), (std::vector<Node>{d_r, castIj}));
  EXPECT_TRUE(freeAssumptionSet(res).empty());
  checkSteps(res);
}

TEST_F(SubtypeElimTest, UnrepairedStepsAreTrusted)
{
  // A sum whose conclusion does not follow (5 where 1 is due): the
  // integer premise cannot be brought to (to_real i) < 5.0, so the cast
  // conclusion is trusted over the step's premises.
  std::shared_ptr<ProofNode> pf = sumOfBounds(5);
  std::shared_ptr<ProofNode> res = d_converter.process(pf);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->getResult(),
            d_nm.mkNode(kind::LT,
                        d_nm.mkNode(kind::ADD, toReal(d_i), d_r),
                        d_nm.mkNode(kind::ADD, real(5), real(2))));
  EXPECT_EQ(res->getRule(), ProofRule::TRUST);
  TrustId id;
  ASSERT_TRUE(getTrustId(res->getArguments()[0], id));
  EXPECT_EQ(id, TrustId::SUBTYPE_ELIMINATION);
  ASSERT_EQ(res->getChildren().size(), 2u);
  EXPECT_EQ(res->getChildren()[0]->getResult(), d_p0);
  EXPECT_EQ(res->getChildren()[1]->getResult(), d_p1);
  checkSteps(res);
}

TEST_F(SubtypeElimTest, RulesWithoutAConclusionFailTheConversion)
{
  Node p = d_nm.mkNode(kind::LT, d_i, d_r);
  std::shared_ptr<ProofNode> pf =
      d_pnm->mkNode(ProofRule::ARITH_MULT_SIGN, {}, {p, d_i}, p);
  EXPECT_EQ(d_converter.process(pf), nullptr);
}

}  // namespace
}  // namespace tovra::internal::test
