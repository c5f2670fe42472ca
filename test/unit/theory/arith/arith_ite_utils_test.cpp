// The arithmetic ITE steps of ITE simplification: splitting shared
// variable parts out of ITEs, dividing ITE trees of constants by their
// gcd, and learning substitutions from disjunctions of two equalities.
#include <gtest/gtest.h>

#include "arith_rewriter_fixture.h"
#include "options/options.h"
#include "preprocessing/util/ite_utilities.h"
#include "theory/arith/arith_ite_utils.h"
#include "theory/substitutions.h"

namespace tovra::internal::test {
namespace {

using theory::arith::ArithIteUtils;

class ArithIteUtilsTest : public ArithRewriterTest
{
 protected:
  ArithIteUtilsTest()
      : ArithRewriterTest(nonIncremental()),
        d_c(d_nm.mkVar("c", d_nm.booleanType())),
        d_d(d_nm.mkVar("d", d_nm.booleanType())),
        d_z(d_nm.mkVar("z", d_int)),
        d_subs(d_env.getUserContext(), false),
        d_aiteu(d_env, d_contains, d_subs)
  {
  }
  /** The substitutions are learned only without incremental solving. */
  static const Options* nonIncremental()
  {
    static Options opts;
    opts.write_base().incremental = false;
    return &opts;
  }
  Node ite(Node c, Node t, Node e) { return mk(kind::ITE, c, t, e); }
  Node eq(Node a, Node b) { return mk(kind::EQUAL, a, b); }

  Node d_c;
  Node d_d;
  Node d_z;
  preprocessing::util::ContainsTermITEVisitor d_contains;
  theory::SubstitutionMap d_subs;
  ArithIteUtils d_aiteu;
};

TEST_F(ArithIteUtilsTest, SharedVariablePartsLeaveTheIte)
{
  Node t = ite(d_c, rewrite(mk(kind::ADD, mkInt(1), d_x)),
               rewrite(mk(kind::ADD, mkInt(3), d_x)));
  Node r = d_aiteu.reduceVariablesInItes(t);
  EXPECT_EQ(r, mk(kind::ADD, d_x, ite(d_c, mkInt(1), mkInt(3))));
  // Different variable parts: the ITE stays, as a variable.
  Node u = ite(d_c, rewrite(mk(kind::ADD, mkInt(1), d_x)),
               rewrite(mk(kind::ADD, mkInt(3), d_y)));
  EXPECT_EQ(d_aiteu.reduceVariablesInItes(u), u);
  // No term ITE: the formula itself.
  Node f = mk(kind::GEQ, d_x, mkInt(0));
  EXPECT_EQ(d_aiteu.reduceVariablesInItes(f), f);
  Node b = ite(d_c, f, d_d);
  EXPECT_EQ(d_aiteu.reduceVariablesInItes(b), b);
}

TEST_F(ArithIteUtilsTest, ConstantItesAreDividedByTheirGcd)
{
  struct Case
  {
    Node in;
    Node out;
  };
  Node y2 = ite(d_c, mkInt(2), mkInt(4));
  std::vector<Case> cases{
      {ite(d_c, mkInt(4), ite(d_d, mkInt(6), mkInt(10))),
       mk(kind::MULT, mkInt(2), ite(d_c, mkInt(2), ite(d_d, mkInt(3), mkInt(5))))},
      {ite(d_c, mkInt(0), mkInt(0)), mkInt(0)},
      {ite(d_c, mkInt(-6), mkInt(9)),
       mk(kind::MULT, mkInt(3), ite(d_c, mkInt(-2), mkInt(3)))},
      {ite(d_c, mkInt(2), d_x), ite(d_c, mkInt(2), d_x)},
      {ite(d_c, mkReal(3, 2), mkReal(3)), ite(d_c, mkReal(3, 2), mkReal(3))},
      {mk(kind::ADD, d_y, y2),
       mk(kind::ADD, d_y, mk(kind::MULT, mkInt(2), ite(d_c, mkInt(1), mkInt(2))))},
      {mk(kind::ADD, d_y, d_x), mk(kind::ADD, d_y, d_x)},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(d_aiteu.reduceConstantIteByGCD(c.in), c.out) << c.in;
  }
}

TEST_F(ArithIteUtilsTest, SubstitutionsFromDisjunctionsOfEqualities)
{
  Node binor = mk(kind::OR, eq(d_x, mkInt(1)), eq(d_x, mkInt(5)));
  Node notAVar = mk(kind::OR,
                    eq(mk(kind::ADD, d_x, d_y), mkInt(1)),
                    eq(mk(kind::ADD, d_x, d_y), mkInt(2)));
  Node notConstant = mk(kind::OR, eq(d_z, d_x), eq(d_z, d_y));
  Node threeWay = mk(kind::OR,
                     {eq(d_y, mkInt(1)), eq(d_y, mkInt(2)), eq(d_y, mkInt(3))});
  unsigned before = d_aiteu.getSubCount();
  d_aiteu.learnSubstitutions(
      {mk(kind::AND, notAVar, binor), notConstant, threeWay});
  // x first; then, in a second pass, the sum with x replaced has y as its
  // common side.
  EXPECT_EQ(d_aiteu.getSubCount(), before + 2);
  Node x = d_aiteu.applySubstitutions(d_x);
  ASSERT_EQ(x.getKind(), kind::ITE);
  EXPECT_TRUE(x[0].isSkolem());
  EXPECT_EQ(x[1], mkInt(1));
  EXPECT_EQ(x[2], mkInt(5));
  EXPECT_EQ(d_aiteu.applySubstitutions(d_y).getKind(), kind::ITE);
  EXPECT_EQ(d_aiteu.applySubstitutions(d_z), d_z);
}

TEST_F(ArithIteUtilsTest, DeepItesNeedNoRecursion)
{
  Node t = mkInt(2);
  for (int i = 0; i < 200000; ++i)
  {
    t = ite(d_c, mkInt(4), t);
  }
  Node r = d_aiteu.reduceConstantIteByGCD(t);
  EXPECT_EQ(r.getKind(), kind::MULT);
  EXPECT_EQ(r[0], mkInt(2));
  Node v = d_x;
  for (int i = 0; i < 200000; ++i)
  {
    v = ite(d_c, v, d_y);
  }
  EXPECT_EQ(d_aiteu.reduceVariablesInItes(v), v);
}

}  // namespace
}  // namespace tovra::internal::test
