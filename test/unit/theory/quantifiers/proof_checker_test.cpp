#include <gtest/gtest.h>

#include "expr/skolem_manager.h"
#include "quant_test_fixture.h"
#include "theory/quantifiers/proof_checker.h"
#include "theory/quantifiers/skolemize.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::QuantifiersProofRuleChecker;

class QuantProofCheckerTest : public QuantTermsTest
{
 protected:
  Node check(ProofRule r,
             const std::vector<Node>& premises,
             const std::vector<Node>& args)
  {
    return d_checker.check(r, premises, args);
  }
  Node sexpr(const std::vector<Node>& c) { return mk(kind::SEXPR, c); }

  QuantifiersProofRuleChecker d_checker{&d_nm};
};

TEST_F(QuantProofCheckerTest, Rules)
{
  Node pxy = d_nm.mkNode(kind::APPLY_UF,
                         {d_nm.mkVar("P", d_nm.mkPredicateType({d_u, d_u})),
                          d_x,
                          d_y});
  Node q = mk(kind::FORALL, bvl({d_x, d_y}), pxy);
  Node pab = pxy.substitute(d_x, d_a).substitute(d_y, d_b);
  EXPECT_EQ(check(ProofRule::INSTANTIATE, {q}, {sexpr({d_a, d_b})}), pab);
  EXPECT_EQ(check(ProofRule::INSTANTIATE, {q}, {sexpr({d_a, d_b}), d_p}), pab);
  Node none;
  struct Case
  {
    ProofRule rule;
    std::vector<Node> premises;
    std::vector<Node> args;
  };
  for (const Case& c : {
           Case{ProofRule::INSTANTIATE, {q}, {sexpr({d_a})}},
           Case{ProofRule::INSTANTIATE, {q}, {d_a}},
           Case{ProofRule::INSTANTIATE, {q}, {}},
           Case{ProofRule::INSTANTIATE, {}, {sexpr({d_a, d_b})}},
           Case{ProofRule::SKOLEMIZE, {q}, {}},
           Case{ProofRule::SKOLEMIZE, {}, {}},
           Case{ProofRule::SKOLEM_INTRO, {}, {}},
           Case{ProofRule::ALPHA_EQUIV, {}, {pxy, sexpr({d_x, d_x}), sexpr({d_a, d_b})}},
           Case{ProofRule::ALPHA_EQUIV, {}, {pxy}},
           Case{ProofRule::QUANT_VAR_REORDERING, {}, {}},
           Case{ProofRule::EXISTS_STRING_LENGTH, {}, {d_a, mkInt(-1)}},
           Case{ProofRule::REFL, {}, {d_a}},
       })
  {
    EXPECT_EQ(check(c.rule, c.premises, c.args), none) << c.rule;
  }
  std::vector<Node> sks =
      theory::quantifiers::Skolemize::getSkolemConstants(q);
  EXPECT_EQ(check(ProofRule::SKOLEMIZE, {q.notNode()}, {}),
            pxy.substitute(d_x, sks[0]).substitute(d_y, sks[1]).notNode());
  EXPECT_EQ(check(ProofRule::SKOLEM_INTRO, {}, {d_a}), d_a.eqNode(d_a));
  Node k = SkolemManager::mkPurifySkolem(app(d_f, d_a));
  EXPECT_EQ(check(ProofRule::SKOLEM_INTRO, {}, {k}), k.eqNode(app(d_f, d_a)));
  // The lists share variables: the substitution is simultaneous.
  Node swapped = pxy.substitute(d_x, d_a).substitute(d_y, d_x).substitute(
      d_a, d_y);
  EXPECT_EQ(check(ProofRule::ALPHA_EQUIV,
                  {},
                  {pxy, sexpr({d_x, d_y}), sexpr({d_y, d_x})}),
            pxy.eqNode(swapped));
  Node reordered = q.eqNode(mk(kind::FORALL, bvl({d_y, d_x}), pxy));
  EXPECT_EQ(check(ProofRule::QUANT_VAR_REORDERING, {}, {reordered}),
            reordered);
  Node twice = q.eqNode(mk(kind::FORALL, bvl({d_x, d_x}), pxy));
  EXPECT_EQ(check(ProofRule::QUANT_VAR_REORDERING, {}, {twice}), none);
}

}  // namespace
}  // namespace tovra::internal::test
