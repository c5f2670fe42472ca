#include <gtest/gtest.h>

#include "prop_proof_fixture.h"

namespace tovra::internal::test {
namespace {

using PropProofsTest = PropProofTest;

TEST_F(PropProofsTest, PureBooleanRefutation)
{
  makeEngines();
  Node x = d_vars[0];
  Node y = d_vars[1];
  Node z = d_vars[2];
  std::vector<Node> inputs{mkOr(x, y),
                           mkOr(mkNot(x), z),
                           mkOr(mkNot(y), z),
                           mkNot(z),
                           mkOr(d_vars[3], d_vars[4])};
  ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 4u);
  EXPECT_TRUE(isUnsat(core));
}

TEST_F(PropProofsTest, UninterpretedFunctionsRefutation)
{
  makeEngines();
  Node fa = mkApp(d_f, d_a);
  Node fb = mkApp(d_f, d_b);
  std::vector<Node> inputs{mkEq(d_a, d_b),
                           mkOr(mkNot(mkEq(fa, fb)), mkEq(d_c, d_d)),
                           mkNot(mkEq(d_c, d_d))};
  ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 3u);
  EXPECT_TRUE(isUnsat(core));
}

}  // namespace
}  // namespace tovra::internal::test
