// The conclusions of the equality-reasoning proof rules, and the ill-formed
// steps that give none.
#include <gtest/gtest.h>

#include <vector>

#include "expr/node_manager.h"
#include "proof/proof_rule_checker.h"
#include "theory/uf/uf_proof_rule_checker.h"

namespace tovra::internal::test {
namespace {

class UfProofRuleCheckerTest : public ::testing::Test
{
 protected:
  Node apply(const Node& f, const Node& a, const Node& b)
  {
    return d_nm.mkNode(kind::APPLY_UF, f, a, b);
  }

  NodeManager d_nm;
  theory::uf::UfProofRuleChecker d_checker{&d_nm};
  TypeNode d_u = d_nm.mkSort("U");
  Node d_a = d_nm.mkVar("a", d_u);
  Node d_b = d_nm.mkVar("b", d_u);
  Node d_c = d_nm.mkVar("c", d_u);
  Node d_d = d_nm.mkVar("d", d_u);
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node d_p = d_nm.mkVar("p", d_nm.booleanType());
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
};

TEST_F(UfProofRuleCheckerTest, Conclusions)
{
  Node ab = d_a.eqNode(d_b);
  Node bc = d_b.eqNode(d_c);
  Node cb = d_c.eqNode(d_b);
  Node ac = d_a.eqNode(d_c);
  Node bd = d_b.eqNode(d_d);
  Node x = d_nm.mkBoundVar("x", d_u);
  Node lam = d_nm.mkNode(
      kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, x), d_a);
  struct Case
  {
    ProofRule rule;
    std::vector<Node> children;
    std::vector<Node> args;
    Node expected;
  };
  const std::vector<Case> cases = {
      {ProofRule::REFL, {}, {d_a}, d_a.eqNode(d_a)},
      {ProofRule::SYMM, {ab}, {}, d_b.eqNode(d_a)},
      {ProofRule::SYMM, {ab.notNode()}, {}, d_b.eqNode(d_a).notNode()},
      {ProofRule::SYMM, {d_p.notNode()}, {}, Node::null()},
      {ProofRule::TRANS, {ab, bc}, {}, ac},
      {ProofRule::TRANS, {ab}, {}, ab},
      // Premises are not reoriented.
      {ProofRule::TRANS, {ab, cb}, {}, Node::null()},
      {ProofRule::TRANS, {ab, d_p}, {}, Node::null()},
      {ProofRule::CONG,
       {ac, bd},
       {apply(d_f, d_a, d_b)},
       apply(d_f, d_a, d_b).eqNode(apply(d_f, d_c, d_d))},
      {ProofRule::NARY_CONG,
       {ac, bd},
       {apply(d_f, d_a, d_b)},
       apply(d_f, d_a, d_b).eqNode(apply(d_f, d_c, d_d))},
      {ProofRule::PAIRWISE_CONG,
       {ac, bd},
       {apply(d_f, d_a, d_b)},
       apply(d_f, d_a, d_b).eqNode(apply(d_f, d_c, d_d))},
      // A binder keeps the argument's variable list on both sides.
      {ProofRule::CONG,
       {ab},
       {lam},
       lam.eqNode(d_nm.mkNode(kind::LAMBDA, lam[0], d_b))},
      {ProofRule::CONG, {ac}, {}, Node::null()},
      {ProofRule::CONG, {d_p}, {apply(d_f, d_a, d_b)}, Node::null()},
      {ProofRule::TRUE_INTRO, {d_p}, {}, d_p.eqNode(d_true)},
      {ProofRule::TRUE_ELIM, {d_p.eqNode(d_true)}, {}, d_p},
      {ProofRule::TRUE_ELIM, {d_p.eqNode(d_false)}, {}, Node::null()},
      {ProofRule::FALSE_INTRO, {d_p.notNode()}, {}, d_p.eqNode(d_false)},
      {ProofRule::FALSE_INTRO, {d_p}, {}, Node::null()},
      {ProofRule::FALSE_ELIM, {d_p.eqNode(d_false)}, {}, d_p.notNode()},
      {ProofRule::FALSE_ELIM, {d_p.eqNode(d_true)}, {}, Node::null()},
      {ProofRule::HO_CONG,
       {d_f.eqNode(d_g), ab},
       {},
       d_nm.mkNode(kind::HO_APPLY, d_f, d_a)
           .eqNode(d_nm.mkNode(kind::HO_APPLY, d_g, d_b))},
      {ProofRule::HO_CONG,
       {d_f.eqNode(d_g), ab, bc},
       {ProofRuleChecker::mkKindNode(&d_nm, kind::APPLY_UF)},
       apply(d_f, d_a, d_b).eqNode(apply(d_g, d_b, d_c))},
      {ProofRule::HO_APP_ENCODE,
       {},
       {apply(d_f, d_a, d_b)},
       apply(d_f, d_a, d_b)
           .eqNode(d_nm.mkNode(kind::HO_APPLY,
                               d_nm.mkNode(kind::HO_APPLY, d_f, d_a),
                               d_b))},
      {ProofRule::RESOLUTION, {d_p}, {}, Node::null()},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(d_checker.check(c.rule, c.children, c.args), c.expected)
        << c.rule;
  }
}

}  // namespace
}  // namespace tovra::internal::test
