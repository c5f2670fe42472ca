// The checker of the bit-vector proof rules, with the false steps it once
// accepted: an eager-atom step over another kind, a difference equality
// read from products of more than two factors, and an unchecked
// bit-blasting step.
#include "bv_test_fixture.h"
#include "theory/bv/bitblast/node_bitblaster.h"
#include "theory/bv/proof_checker.h"

namespace tovra::internal::test {

using theory::bv::BVProofRuleChecker;

class BvProofCheckerTest : public BvEnvTest
{
 protected:
  Node check(ProofRule r,
             const std::vector<Node>& premises,
             const std::vector<Node>& args)
  {
    return d_checker.check(r, premises, args);
  }
  BVProofRuleChecker d_checker{&d_nm};
};

TEST_F(BvProofCheckerTest, EagerAtomAndMacroSteps)
{
  Node p = boolVar("p");
  Node atom = mk(kind::BITVECTOR_EAGER_ATOM, p);
  EXPECT_EQ(check(ProofRule::BV_EAGER_ATOM, {}, {atom}), atom.eqNode(p));
  // (not p) would "prove" (= (not p) p).
  EXPECT_TRUE(check(ProofRule::BV_EAGER_ATOM, {}, {p.notNode()}).isNull());
  Node f = boolVar("f");
  EXPECT_EQ(check(ProofRule::MACRO_BV_BITBLAST, {p}, {f}), f);
  EXPECT_TRUE(check(ProofRule::MACRO_BV_BITBLAST, {}, {}).isNull());
  EXPECT_TRUE(check(ProofRule::TRANS, {}, {f}).isNull());
}

TEST_F(BvProofCheckerTest, PolynomialNormalForms)
{
  Node x = var("x", 8), y = var("y", 8);
  Node comm = mk(kind::BITVECTOR_ADD, x, y).eqNode(mk(kind::BITVECTOR_ADD, y, x));
  EXPECT_EQ(check(ProofRule::BV_POLY_NORM, {}, {comm}), comm);
  EXPECT_EQ(check(ProofRule::BV_POLY_NORM, {}, {x.eqNode(x)}), x.eqNode(x));
  Node off = x.eqNode(mk(kind::BITVECTOR_ADD, x, c(8, 1)));
  EXPECT_TRUE(check(ProofRule::BV_POLY_NORM, {}, {off}).isNull());
  Node i = d_nm.mkVar("i", d_nm.integerType());
  EXPECT_TRUE(check(ProofRule::BV_POLY_NORM, {}, {i.eqNode(i)}).isNull());
  // Coefficients are taken modulo 2^8.
  Node wrap = mk(kind::BITVECTOR_MULT, x, c(8, 2))
                  .eqNode(mk(kind::BITVECTOR_ADD, {x, x, mk(kind::BITVECTOR_MULT, x, c(8, 0))}));
  EXPECT_EQ(check(ProofRule::BV_POLY_NORM, {}, {wrap}), wrap);
}

TEST_F(BvProofCheckerTest, ScaledDifferenceEquality)
{
  Node a = var("a", 4), b = var("b", 4), cc = var("c", 4), d = var("d", 4);
  auto prem = [&](Node k1, Node k2) {
    return mk(kind::BITVECTOR_MULT, k1, mk(kind::BITVECTOR_SUB, a, b))
        .eqNode(mk(kind::BITVECTOR_MULT, k2, mk(kind::BITVECTOR_SUB, cc, d)));
  };
  Node conc = a.eqNode(b).eqNode(cc.eqNode(d));
  EXPECT_EQ(check(ProofRule::BV_POLY_NORM_EQ, {prem(c(4, 3), c(4, 5))}, {conc}),
            conc);
  EXPECT_TRUE(check(ProofRule::BV_POLY_NORM_EQ, {prem(c(4, 2), c(4, 5))}, {conc})
                  .isNull());
  Node flipped = b.eqNode(a).eqNode(cc.eqNode(d));
  EXPECT_TRUE(check(ProofRule::BV_POLY_NORM_EQ, {prem(c(4, 3), c(4, 5))}, {flipped})
                  .isNull());
  // A zero third factor makes both products 0 whatever a, b, c and d are.
  Node z = c(4, 0);
  Node three = mk(kind::BITVECTOR_MULT, {c(4, 1), mk(kind::BITVECTOR_SUB, a, b), z})
                   .eqNode(mk(kind::BITVECTOR_MULT,
                              {c(4, 1), mk(kind::BITVECTOR_SUB, cc, d), z}));
  EXPECT_TRUE(check(ProofRule::BV_POLY_NORM_EQ, {three}, {conc}).isNull());
  EXPECT_TRUE(check(ProofRule::BV_POLY_NORM_EQ, {}, {conc}).isNull());
}

TEST_F(BvProofCheckerTest, BitblastStepsAreReapplied)
{
  Node x = var("x", 4), y = var("y", 4);
  theory::bv::NodeBitblaster bb(d_env, nullptr);
  auto fromBools = [&](TNode t) {
    std::vector<Node> bits;
    bb.bbTerm(t, bits);
    return d_nm.mkNode(kind::BITVECTOR_FROM_BOOLS, bits);
  };
  Node bx = fromBools(x), by = fromBools(y);
  // A variable and a constant.
  EXPECT_EQ(check(ProofRule::BV_BITBLAST_STEP, {}, {x.eqNode(bx)}), x.eqNode(bx));
  Node k = c(4, 6);
  EXPECT_EQ(check(ProofRule::BV_BITBLAST_STEP, {}, {k.eqNode(fromBools(k))}),
            k.eqNode(fromBools(k)));
  // An operator over the bits of its children.
  Node sum = mk(kind::BITVECTOR_ADD, bx, by);
  Node good = sum.eqNode(fromBools(mk(kind::BITVECTOR_ADD, x, y)));
  EXPECT_EQ(check(ProofRule::BV_BITBLAST_STEP, {}, {good}), good);
  Node bad = sum.eqNode(fromBools(mk(kind::BITVECTOR_MULT, x, y)));
  EXPECT_TRUE(check(ProofRule::BV_BITBLAST_STEP, {}, {bad}).isNull());
  // An atom over the bits of its children.
  Node lt = mk(kind::BITVECTOR_ULT, bx, by);
  Node ltDef = bb.applyAtomBBStrategy(mk(kind::BITVECTOR_ULT, x, y));
  EXPECT_EQ(check(ProofRule::BV_BITBLAST_STEP, {}, {lt.eqNode(ltDef)}),
            lt.eqNode(ltDef));
  EXPECT_TRUE(check(ProofRule::BV_BITBLAST_STEP, {}, {lt.eqNode(boolVar("q"))})
                  .isNull());
  // A bit of the bits of a variable is the bit of the variable.
  Node bit = d_nm.mkNode(d_nm.mkConst(BitVectorBit(2)), {bx});
  Node bitX = d_nm.mkNode(d_nm.mkConst(BitVectorBit(2)), {x});
  EXPECT_EQ(check(ProofRule::BV_BITBLAST_STEP, {}, {bit.eqNode(bitX)}),
            bit.eqNode(bitX));
  // Kinds the rewriter eliminates have no circuit: refused, not fatal.
  Node nand = mk(kind::BITVECTOR_NAND, bx, by);
  EXPECT_TRUE(check(ProofRule::BV_BITBLAST_STEP, {}, {nand.eqNode(bx)}).isNull());
}

TEST_F(BvProofCheckerTest, EqualitySolvingRewrite)
{
  Node x = var("x", 8);
  Node t = mk(kind::BITVECTOR_ADD, x, c(8, 1)).eqNode(mk(kind::BITVECTOR_ADD, x, c(8, 2)));
  EXPECT_EQ(d_bvRewriter.rewriteViaRule(ProofRewriteRule::MACRO_BV_EQ_SOLVE, t),
            d_nm.mkConst(false));
  Node same = mk(kind::BITVECTOR_ADD, x, c(8, 1)).eqNode(mk(kind::BITVECTOR_ADD, c(8, 1), x));
  EXPECT_EQ(d_bvRewriter.rewriteViaRule(ProofRewriteRule::MACRO_BV_EQ_SOLVE, same),
            d_nm.mkConst(true));
  Node open = x.eqNode(var("y", 8));
  EXPECT_TRUE(d_bvRewriter.rewriteViaRule(ProofRewriteRule::MACRO_BV_EQ_SOLVE, open)
                  .isNull());
}

}  // namespace tovra::internal::test
