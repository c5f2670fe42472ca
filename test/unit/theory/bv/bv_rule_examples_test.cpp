// The exact results of the rewrite rules on their worked examples, the
// rules that produce integers or need more than 64 bits, the mended
// signed product comparison, and the rule framework.
#include "bv_test_fixture.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::test {

using theory::bv::ApplyRuleToChildren;
using theory::bv::LinearRewriteStrategy;
using theory::bv::RewriteRule;
using RId = theory::bv::RewriteRuleId;
namespace utils = theory::bv::utils;

template <RId id>
Node apply(TNode t)
{
  EXPECT_TRUE(RewriteRule<id>::applies(t)) << id << " on " << t;
  return RewriteRule<id>::apply(t);
}

template <RId id>
bool applies(TNode t)
{
  return RewriteRule<id>::applies(t);
}

class BvRuleExamplesTest : public BvTest
{
 protected:
  Node sorted(Kind k, std::vector<Node> children)
  {
    return utils::mkSortedNode(k, children);
  }
  Node x8 = var("x8", 8), y8 = var("y8", 8), z8 = var("z8", 8);
  Node x4 = var("x4", 4), y4 = var("y4", 4);
};

TEST_F(BvRuleExamplesTest, Framework)
{
  using Whole = ApplyRuleToChildren<kind::BITVECTOR_CONCAT, RId::ExtractWhole>;
  EXPECT_EQ(Whole::apply(mk(kind::BITVECTOR_CONCAT, extract(x8, 7, 0), y8)),
            mk(kind::BITVECTOR_CONCAT, x8, y8));
  Node xy = mk(kind::BITVECTOR_CONCAT, x8, y8);
  EXPECT_EQ(Whole::apply(xy), xy);
  EXPECT_EQ(Whole::apply(extract(x8, 7, 0)), x8);
  EXPECT_EQ(Whole::apply(extract(x8, 3, 0)), extract(x8, 3, 0));
  EXPECT_EQ(RewriteRule<RId::ExtractWhole>::run<true>(x8), x8);
  Node lt = mk(kind::BITVECTOR_ULT, c(4, 3), c(4, 5));
  EXPECT_EQ((LinearRewriteStrategy<RewriteRule<RId::UltConstEval>,
                                   RewriteRule<RId::UltSelf>>::apply(lt)),
            d_nm.mkConst(true));
  EXPECT_EQ(LinearRewriteStrategy<RewriteRule<RId::UltSelf>>::apply(lt), lt);
}

TEST_F(BvRuleExamplesTest, ConcatAndExtract)
{
  Node a = var("a", 2), b = var("b", 2), cc = var("c", 2), d = var("d", 2),
       e = var("e", 2);
  EXPECT_EQ(apply<RId::ConcatUnnest>(mk(
                kind::BITVECTOR_CONCAT,
                mk(kind::BITVECTOR_CONCAT, a, b),
                mk(kind::BITVECTOR_CONCAT, cc, mk(kind::BITVECTOR_CONCAT, d, e)))),
            mk(kind::BITVECTOR_CONCAT, {a, b, cc, d, e}));
  Node y = var("y", 3);
  EXPECT_EQ(apply<RId::ConcatExtractMerge>(mk(
                kind::BITVECTOR_CONCAT,
                {extract(x8, 7, 6), extract(x8, 5, 2), y, extract(x8, 1, 0)})),
            mk(kind::BITVECTOR_CONCAT, {extract(x8, 7, 2), y, extract(x8, 1, 0)}));
  EXPECT_EQ(apply<RId::ConcatExtractMerge>(mk(
                kind::BITVECTOR_CONCAT,
                {extract(x8, 7, 6), extract(x8, 5, 4), extract(x8, 3, 0)})),
            extract(x8, 7, 0));
  Node noJoin = mk(kind::BITVECTOR_CONCAT, extract(x8, 7, 5), extract(x8, 3, 0));
  EXPECT_EQ(apply<RId::ConcatExtractMerge>(noJoin), noJoin);
  EXPECT_EQ(apply<RId::ConcatConstantMerge>(
                mk(kind::BITVECTOR_CONCAT, {c(2, 1), y, c(1, 1), c(1, 0)})),
            mk(kind::BITVECTOR_CONCAT, {c(2, 1), y, c(2, 2)}));
  EXPECT_EQ(apply<RId::ConcatConstantMerge>(
                mk(kind::BITVECTOR_CONCAT, {c(1, 1), c(1, 0), c(2, 3)})),
            c(4, 11));
  EXPECT_EQ(apply<RId::ExtractExtract>(extract(extract(x8, 7, 2), 3, 1)),
            extract(x8, 5, 3));
  EXPECT_EQ(apply<RId::ExtractConcat>(extract(mk(kind::BITVECTOR_CONCAT, x8, y4), 9, 2)),
            mk(kind::BITVECTOR_CONCAT, extract(x8, 5, 0), extract(y4, 3, 2)));
  EXPECT_EQ(apply<RId::ExtractConcat>(extract(mk(kind::BITVECTOR_CONCAT, x8, y4), 11, 4)),
            extract(x8, 7, 0));
  Node se = sext(x4, 4);
  EXPECT_EQ(apply<RId::ExtractSignExtend>(extract(se, 5, 2)),
            sext(extract(x4, 3, 2), 2));
  EXPECT_EQ(apply<RId::ExtractSignExtend>(extract(se, 7, 5)),
            utils::mkRepeat(extract(x4, 3, 3), 3));
  EXPECT_EQ(apply<RId::ExtractSignExtend>(extract(se, 2, 0)), extract(x4, 2, 0));
  // A 65-bit product of factors with 40 leading zero bits each.
  Node v = var("v", 25);
  Node lead = c(40, 0);
  Node m = mk(kind::BITVECTOR_MULT,
              mk(kind::BITVECTOR_CONCAT, lead, v),
              mk(kind::BITVECTOR_CONCAT, lead, v));
  EXPECT_EQ(apply<RId::ExtractMultLeadingBit>(extract(m, 60, 50)), c(11, 0));
  EXPECT_FALSE(applies<RId::ExtractMultLeadingBit>(extract(m, 60, 49)));
  Node m64 = mk(kind::BITVECTOR_MULT,
                mk(kind::BITVECTOR_CONCAT, c(39, 0), v),
                mk(kind::BITVECTOR_CONCAT, c(39, 0), v));
  EXPECT_FALSE(applies<RId::ExtractMultLeadingBit>(extract(m64, 63, 60)));
}

TEST_F(BvRuleExamplesTest, Bitwise)
{
  Node p2 = var("p", 2), q2 = var("q", 2);
  Node nx = mk(kind::BITVECTOR_NOT, x4);
  EXPECT_EQ(apply<RId::AndSimplify>(mk(kind::BITVECTOR_AND, {x4, nx, y4})), c(4, 0));
  EXPECT_EQ(apply<RId::AndSimplify>(mk(kind::BITVECTOR_AND, {x4, x4, y4})),
            sorted(kind::BITVECTOR_AND, {x4, y4}));
  EXPECT_EQ(apply<RId::AndSimplify>(mk(kind::BITVECTOR_AND, {c(4, 12), c(4, 10), x4})),
            sorted(kind::BITVECTOR_AND, {c(4, 8), x4}));
  EXPECT_EQ(apply<RId::AndSimplify>(mk(kind::BITVECTOR_AND, nx, c(4, 15))), nx);
  EXPECT_EQ(apply<RId::OrSimplify>(mk(kind::BITVECTOR_OR, x4, nx)), c(4, 15));
  EXPECT_EQ(apply<RId::XorSimplify>(mk(kind::BITVECTOR_XOR, {x4, nx, x4, nx})), c(4, 0));
  EXPECT_EQ(apply<RId::XorSimplify>(mk(kind::BITVECTOR_XOR, {x4, nx, y4})),
            sorted(kind::BITVECTOR_XOR, {c(4, 15), y4}));
  EXPECT_EQ(apply<RId::AndOrXorConcatPullup>(mk(
                kind::BITVECTOR_AND,
                mk(kind::BITVECTOR_CONCAT, {p2, c(4, 0), q2}),
                x8)),
            mk(kind::BITVECTOR_CONCAT,
               {mk(kind::BITVECTOR_AND, extract(x8, 7, 6), p2),
                mk(kind::BITVECTOR_AND, extract(x8, 5, 2), c(4, 0)),
                mk(kind::BITVECTOR_AND, extract(x8, 1, 0), q2)}));
  EXPECT_FALSE(applies<RId::AndOrXorConcatPullup>(mk(
      kind::BITVECTOR_AND,
      mk(kind::BITVECTOR_CONCAT, c(4, 5), x4),
      mk(kind::BITVECTOR_CONCAT, c(4, 0), y4))));
  EXPECT_EQ(apply<RId::BitwiseSlicing>(mk(kind::BITVECTOR_OR, c(4, 12), x4)),
            mk(kind::BITVECTOR_CONCAT,
               mk(kind::BITVECTOR_OR, extract(c(4, 12), 3, 2), extract(x4, 3, 2)),
               mk(kind::BITVECTOR_OR, extract(c(4, 12), 1, 0), extract(x4, 1, 0))));
  EXPECT_FALSE(applies<RId::BitwiseSlicing>(
      mk(kind::BITVECTOR_OR, {c(4, 0), x4, c(4, 5)})));
  EXPECT_EQ(apply<RId::NotIdemp>(mk(kind::BITVECTOR_NOT, mk(kind::BITVECTOR_NOT, nx))), nx);
  Node b = var("b", 1);
  EXPECT_EQ(apply<RId::BvIteEqualCond>(mk(kind::BITVECTOR_ITE, b,
                                         mk(kind::BITVECTOR_ITE, b, x4, y4), x4)),
            mk(kind::BITVECTOR_ITE, b, x4, x4));
  EXPECT_EQ(apply<RId::CompWidthOneConst>(mk(kind::BITVECTOR_COMP, c(1, 0), b)),
            mk(kind::BITVECTOR_NOT, b));
  EXPECT_EQ(apply<RId::BitConstEval>(indexed(BitVectorBit(2), c(4, 4))),
            d_nm.mkConst(true));
  Node bitConst = d_nm.mkNode(kind::BITVECTOR_EAGER_ATOM, {d_nm.mkConst(true)});
  EXPECT_EQ(apply<RId::EagerAtomConst>(bitConst), d_nm.mkConst(true));
  Node sym = mk(kind::CONST_BITVECTOR_SYMBOLIC,
                d_nm.mkConstInt(Rational(-1)),
                d_nm.mkConstInt(Rational(8)));
  EXPECT_EQ(apply<RId::ConstSymbolicEval>(sym), c(8, 255));
  EXPECT_FALSE(applies<RId::ConstSymbolicEval>(
      mk(kind::CONST_BITVECTOR_SYMBOLIC,
         d_nm.mkConstInt(Rational(1)),
         d_nm.mkConstInt(Rational(0)))));
}

TEST_F(BvRuleExamplesTest, Comparisons)
{
  Node se = sext(x4, 4);
  Node sb = extract(x4, 3, 3);
  EXPECT_EQ(apply<RId::SignExtendUltConst>(mk(kind::BITVECTOR_ULT, se, c(8, 16))),
            sb.eqNode(c(1, 0)));
  EXPECT_EQ(apply<RId::SignExtendUltConst>(mk(kind::BITVECTOR_ULT, se, c(8, 248))),
            sb.eqNode(c(1, 0)));
  EXPECT_EQ(apply<RId::SignExtendUltConst>(mk(kind::BITVECTOR_ULT, se, c(8, 8))),
            mk(kind::BITVECTOR_ULT, x4, c(4, 8)));
  EXPECT_EQ(apply<RId::SignExtendUltConst>(mk(kind::BITVECTOR_ULT, se, c(8, 249))),
            mk(kind::BITVECTOR_ULT, x4, c(4, 9)));
  EXPECT_EQ(apply<RId::SignExtendUltConst>(mk(kind::BITVECTOR_ULT, c(8, 7), se)),
            sb.eqNode(c(1, 1)));
  EXPECT_EQ(apply<RId::SignExtendUltConst>(mk(kind::BITVECTOR_ULT, c(8, 248), se)),
            mk(kind::BITVECTOR_ULT, c(4, 8), x4));
  EXPECT_EQ(apply<RId::ZeroExtendUltConst>(mk(kind::BITVECTOR_ULT, zext(x4, 4), c(8, 12))),
            mk(kind::BITVECTOR_ULT, x4, c(4, 12)));
  EXPECT_FALSE(applies<RId::ZeroExtendUltConst>(
      mk(kind::BITVECTOR_ULT, zext(x4, 4), c(8, 31))));
  Node ub = mk(kind::BITVECTOR_UGT, mk(kind::BITVECTOR_UREM, x8, y8), y8);
  EXPECT_EQ(apply<RId::UgtUrem>(ub),
            d_nm.mkNode(kind::AND,
                        {y8.eqNode(c(8, 0)),
                         mk(kind::BITVECTOR_UGT, x8, c(8, 0))}));
  EXPECT_FALSE(applies<RId::UgtUrem>(
      mk(kind::BITVECTOR_UGT, mk(kind::BITVECTOR_UREM, x8, y8), z8)));
  Node u = d_nm.mkVar("u", d_nm.integerType());
  Node i2b = d_nm.mkNode(d_nm.mkConst(IntToBitVector(8)), {u});
  Node lt = d_nm.mkNode(kind::BITVECTOR_ULT, {i2b, c(8, 16)});
  EXPECT_EQ(apply<RId::IneqElimConversion>(lt),
            d_nm.mkNode(kind::LT,
                        {d_nm.mkNode(kind::INTS_MODULUS,
                                     {u, d_nm.mkConstInt(Rational(256))}),
                         mk(kind::BITVECTOR_UBV_TO_INT, c(8, 16))}));
  Node w1 = var("w", 1);
  EXPECT_EQ(apply<RId::UltOne>(mk(kind::BITVECTOR_ULT, w1, c(1, 1))),
            w1.eqNode(c(1, 0)));
}

TEST_F(BvRuleExamplesTest, SignedProductComparison)
{
  // 2-bit p = #b00, q = #b11, c = #b01: the sum is sign-extended, c
  // zero-padded; the comparison holds, so the rewrite must hold too.
  Node p = var("p", 2), q = var("q", 2), cv = var("c", 2);
  Node sum = mk(kind::BITVECTOR_ADD, p, q);
  Node padC = mk(kind::BITVECTOR_CONCAT, c(2, 0), cv);
  Node t = mk(kind::BITVECTOR_SLT,
              mk(kind::BITVECTOR_MULT, sext(sum, 2), padC),
              mk(kind::BITVECTOR_MULT, sext(p, 2), padC));
  Node r = apply<RId::MultSltMult>(t);
  EXPECT_TRUE(equivalent(t, r));
  EXPECT_EQ(r,
            d_nm.mkNode(kind::AND,
                        {mk(kind::BITVECTOR_SUB, sum, p).eqNode(c(2, 0)).notNode(),
                         cv.eqNode(c(2, 0)).notNode(),
                         mk(kind::BITVECTOR_SLT, sum, p)
                             .eqNode(mk(kind::BITVECTOR_UGT, cv, c(2, 0)))}));
  // Both sign-extended: bvslt and bvsgt.
  Node both = mk(kind::BITVECTOR_SLT,
                 mk(kind::BITVECTOR_MULT, sext(sum, 2), sext(cv, 2)),
                 mk(kind::BITVECTOR_MULT, sext(p, 2), sext(cv, 2)));
  EXPECT_EQ(apply<RId::MultSltMult>(both),
            d_nm.mkNode(kind::AND,
                        {mk(kind::BITVECTOR_SUB, sum, p).eqNode(c(2, 0)).notNode(),
                         cv.eqNode(c(2, 0)).notNode(),
                         mk(kind::BITVECTOR_SLT, sum, p)
                             .eqNode(mk(kind::BITVECTOR_SGT, cv, c(2, 0)))}));
  // c zero-padded in one product and sign-extended in the other: left.
  Node mixed = mk(kind::BITVECTOR_SLT,
                  mk(kind::BITVECTOR_MULT, sext(sum, 2), padC),
                  mk(kind::BITVECTOR_MULT,
                     mk(kind::BITVECTOR_CONCAT, c(2, 0), p),
                     sext(cv, 2)));
  EXPECT_FALSE(applies<RId::MultSltMult>(mixed));
  // A zero-padding by more than two pieces is no extension.
  Node threePieces = mk(kind::BITVECTOR_CONCAT, {c(2, 0), var("r", 1), var("s", 1)});
  EXPECT_FALSE(applies<RId::MultSltMult>(
      mk(kind::BITVECTOR_SLT,
         mk(kind::BITVECTOR_MULT, sext(sum, 2), threePieces),
         mk(kind::BITVECTOR_MULT, sext(p, 2), threePieces))));
  // An extension narrower than its operand.
  EXPECT_FALSE(applies<RId::MultSltMult>(
      mk(kind::BITVECTOR_SLT,
         mk(kind::BITVECTOR_MULT, sext(sum, 1), sext(cv, 1)),
         mk(kind::BITVECTOR_MULT, sext(p, 1), sext(cv, 1)))));
}

TEST_F(BvRuleExamplesTest, EqualitiesAndPreprocessing)
{
  Node s1 = mk(kind::BITVECTOR_ADD, {x8, y8, c(8, 3)});
  Node solved = apply<RId::EqSolve>(s1.eqNode(mk(kind::BITVECTOR_ADD, y8, c(8, 5))));
  EXPECT_TRUE(solved == x8.eqNode(c(8, 2)) || solved == c(8, 2).eqNode(x8));
  EXPECT_EQ(apply<RId::EqSolve>(mk(kind::BITVECTOR_ADD, x8, y8)
                                    .eqNode(mk(kind::BITVECTOR_ADD, {x8, y8, c(8, 1)}))),
            d_nm.mkConst(false));
  EXPECT_EQ(apply<RId::EqSolve>(mk(kind::BITVECTOR_NOT, x8).eqNode(x8)),
            d_nm.mkConst(false));
  Node uv = mk(kind::BITVECTOR_MULT, var("u", 8), var("v", 8));
  Node keep = mk(kind::BITVECTOR_ADD, x8, y8).eqNode(uv);
  EXPECT_EQ(apply<RId::EqSolve>(keep), keep);
  Node m3 = mk(kind::BITVECTOR_MULT, c(8, 3), x8);
  Node keep2 = m3.eqNode(mk(kind::BITVECTOR_MULT, c(8, 5), x8));
  EXPECT_EQ(apply<RId::EqSolve>(keep2), keep2);
  EXPECT_FALSE(applies<RId::EqSolve>(x8.eqNode(mk(kind::BITVECTOR_ADD, y8, z8))));
  EXPECT_TRUE(applies<RId::EqSolve>(x8.eqNode(mk(kind::BITVECTOR_ADD, x8, y8))));
  EXPECT_EQ(apply<RId::EqSolve>(
                mk(kind::BITVECTOR_ADD, {x8, mk(kind::BITVECTOR_NEG, x8), y8}).eqNode(y8)),
            d_nm.mkConst(true));
  Node p = var("p", 1), q = var("q", 1), r = var("r", 1);
  EXPECT_EQ(apply<RId::BitwiseEq>(mk(kind::BITVECTOR_AND, {p, q, r}).eqNode(c(1, 0))),
            d_nm.mkNode(kind::OR,
                        {p.eqNode(c(1, 0)), q.eqNode(c(1, 0)), r.eqNode(c(1, 0))}));
  EXPECT_EQ(apply<RId::BitwiseEq>(c(1, 1).eqNode(mk(kind::BITVECTOR_NOT, p))),
            p.eqNode(c(1, 0)));
  EXPECT_EQ(apply<RId::BitwiseEq>(mk(kind::BITVECTOR_COMP, p, q).eqNode(c(1, 0))),
            p.eqNode(q).notNode());
  EXPECT_FALSE(applies<RId::BitwiseEq>(
      mk(kind::BITVECTOR_XOR, p, q).eqNode(c(1, 0))));
  Node se = sext(x4, 4);
  EXPECT_EQ(apply<RId::SignExtendEqConst>(se.eqNode(c(8, 250))), x4.eqNode(c(4, 10)));
  EXPECT_EQ(apply<RId::SignExtendEqConst>(se.eqNode(c(8, 10))), d_nm.mkConst(false));
  EXPECT_EQ(apply<RId::ZeroExtendEqConst>(zext(x4, 4).eqNode(c(8, 26))),
            d_nm.mkConst(false));
  EXPECT_EQ(apply<RId::ZeroExtendEqConst>(zext(x4, 0).eqNode(c(4, 6))),
            x4.eqNode(c(4, 6)));
  Node one = c(8, 1);
  Node expected = d_nm.mkNode(
      kind::AND,
      {y8.eqNode(c(8, 255)).notNode(), mk(kind::BITVECTOR_ULT, y8, x8).notNode()});
  EXPECT_EQ(apply<RId::UltAddOne>(mk(kind::BITVECTOR_ULT, x8, mk(kind::BITVECTOR_ADD, y8, one))),
            expected);
  EXPECT_EQ(apply<RId::UltAddOne>(mk(kind::BITVECTOR_ULT, x8, mk(kind::BITVECTOR_ADD, one, y8))),
            expected);
  EXPECT_FALSE(applies<RId::UltAddOne>(
      mk(kind::BITVECTOR_ULT, x8, mk(kind::BITVECTOR_ADD, {y8, z8, one}))));
}

TEST_F(BvRuleExamplesTest, SumsProductsShifts)
{
  EXPECT_EQ(apply<RId::FlattenAssoc>(mk(kind::BITVECTOR_ADD,
                                        {x8, mk(kind::BITVECTOR_ADD, y8, z8), c(8, 1)})),
            mk(kind::BITVECTOR_ADD, {c(8, 1), z8, y8, x8}));
  EXPECT_EQ(apply<RId::AddCombineLikeTerms>(mk(kind::BITVECTOR_ADD, x8, x8)),
            mk(kind::BITVECTOR_MULT, x8, c(8, 2)));
  EXPECT_EQ(apply<RId::AddCombineLikeTerms>(mk(kind::BITVECTOR_ADD, {c(8, 3), x8, c(8, 5)})),
            mk(kind::BITVECTOR_ADD, x8, c(8, 8)));
  Node xy = mk(kind::BITVECTOR_ADD, y8, x8);
  EXPECT_EQ(apply<RId::AddCombineLikeTerms>(xy), xy);
  EXPECT_EQ(apply<RId::MultSimplify>(mk(kind::BITVECTOR_MULT, {x8, c(8, 3), mk(kind::BITVECTOR_NEG, c(8, 5))})),
            mk(kind::BITVECTOR_MULT, x8, c(8, 241)));
  EXPECT_EQ(apply<RId::MultSimplify>(mk(kind::BITVECTOR_MULT, x8, c(8, 255))),
            mk(kind::BITVECTOR_NEG, x8));
  EXPECT_EQ(apply<RId::MultPow2>(mk(kind::BITVECTOR_MULT, x8, c(8, 4))),
            mk(kind::BITVECTOR_CONCAT, extract(x8, 5, 0), c(2, 0)));
  EXPECT_EQ(apply<RId::MultPow2>(mk(kind::BITVECTOR_MULT, {x8, c(8, 16), c(8, 16)})), c(8, 0));
  EXPECT_EQ(apply<RId::MultPow2>(mk(kind::BITVECTOR_MULT, x8, c(8, 252))),
            mk(kind::BITVECTOR_CONCAT, extract(mk(kind::BITVECTOR_NEG, x8), 5, 0), c(2, 0)));
  EXPECT_EQ(apply<RId::UdivPow2>(mk(kind::BITVECTOR_UDIV, x8, c(8, 128))),
            mk(kind::BITVECTOR_CONCAT, c(7, 0), extract(x8, 7, 7)));
  EXPECT_EQ(apply<RId::UremPow2>(mk(kind::BITVECTOR_UREM, x8, c(8, 8))),
            mk(kind::BITVECTOR_CONCAT, c(5, 0), extract(x8, 2, 0)));
  EXPECT_EQ(apply<RId::ShlByConst>(mk(kind::BITVECTOR_SHL, x8, c(8, 3))),
            mk(kind::BITVECTOR_CONCAT, extract(x8, 4, 0), c(3, 0)));
  for (uint32_t big : {8u, 9u, 255u})
  {
    EXPECT_EQ(apply<RId::LshrByConst>(mk(kind::BITVECTOR_LSHR, x8, c(8, big))), c(8, 0));
    EXPECT_EQ(apply<RId::AshrByConst>(mk(kind::BITVECTOR_ASHR, x8, c(8, big))),
              utils::mkRepeat(extract(x8, 7, 7), 8));
  }
  EXPECT_EQ(apply<RId::ShiftOfZero>(mk(kind::BITVECTOR_SHL, c(8, 0), y8)), c(8, 0));
  EXPECT_EQ(apply<RId::NegMultConst>(mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_MULT, x8, c(8, 5)))),
            mk(kind::BITVECTOR_MULT, x8, c(8, 251)));
  EXPECT_EQ(apply<RId::SizeEliminate>(mk(kind::BITVECTOR_SIZE, var("w32", 32))),
            d_nm.mkConstInt(Rational(32)));
  EXPECT_EQ(apply<RId::MergeSignExtend>(sext(zext(x4, 3), 2)), zext(x4, 5));
  EXPECT_EQ(apply<RId::MergeSignExtend>(sext(zext(x4, 0), 2)), sext(x4, 2));
  EXPECT_EQ(apply<RId::SignExtendConstFold>(sext(c(2, 2), 4)), c(6, 62));
}

}  // namespace tovra::internal::test
