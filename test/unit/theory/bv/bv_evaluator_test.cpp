// The evaluator's folding of bit-vector operators, against the reference
// evaluator on random terms: without a rewriter the operators it folds give
// values and the others none; with one every term gets its value.
#include "bv_term_generator.h"
#include "bv_test_fixture.h"
#include "theory/evaluator.h"

namespace tovra::internal::test {
namespace {

using theory::Evaluator;

class BvEvaluatorTest : public BvEnvTest
{
 protected:
  /** The reference reading of a constant. */
  static RefValue fromConst(TNode n)
  {
    if (n.getType().isBoolean())
    {
      return RefValue::boolean(n.getConst<bool>());
    }
    const BitVector& bv = n.getConst<BitVector>();
    return RefValue::bv(bv.getSize(), bv.getValue().getUnsignedInt());
  }

  /** Whether t holds a kind the evaluator does not fold. */
  static bool hasUnfolded(TNode t)
  {
    switch (t.getKind())
    {
      case kind::VARIABLE:
      case kind::CONST_BOOLEAN:
      case kind::CONST_BITVECTOR:
      case kind::EQUAL:
      case kind::NOT:
      case kind::AND:
      case kind::OR:
      case kind::XOR:
      case kind::IMPLIES:
      case kind::ITE:
      case kind::BITVECTOR_CONCAT:
      case kind::BITVECTOR_AND:
      case kind::BITVECTOR_OR:
      case kind::BITVECTOR_XOR:
      case kind::BITVECTOR_NOT:
      case kind::BITVECTOR_ADD:
      case kind::BITVECTOR_MULT:
      case kind::BITVECTOR_NEG:
      case kind::BITVECTOR_UDIV:
      case kind::BITVECTOR_UREM:
      case kind::BITVECTOR_SHL:
      case kind::BITVECTOR_ASHR:
      case kind::BITVECTOR_ULT:
      case kind::BITVECTOR_ULE:
      case kind::BITVECTOR_UGT:
      case kind::BITVECTOR_UGE:
      case kind::BITVECTOR_SLT:
      case kind::BITVECTOR_SLE:
      case kind::BITVECTOR_SGT:
      case kind::BITVECTOR_SGE:
      case kind::BITVECTOR_EXTRACT:
      case kind::BITVECTOR_REPEAT:
      case kind::BITVECTOR_ZERO_EXTEND:
      case kind::BITVECTOR_SIGN_EXTEND: break;
      default: return true;
    }
    for (const TNode& c : t)
    {
      if (hasUnfolded(c))
      {
        return true;
      }
    }
    return false;
  }

  Evaluator d_plain{nullptr, 196608};
  Evaluator d_withRewriter{d_env.getRewriter(), 196608};
};

TEST_F(BvEvaluatorTest, RandomTermsAgreeWithTheReference)
{
  BvTermGenerator gen(d_nm, 11);
  size_t folded = 0;
  for (uint32_t i = 0; i < 400; ++i)
  {
    uint32_t w = 1 + i % 4;
    Node t = i % 3 == 0 ? gen.atom(w, 3) : gen.term(w, 3);
    std::vector<Node> vars = freeVars({t});
    std::vector<Node> vals;
    Assignment env;
    for (size_t j = 0; j < vars.size(); ++j)
    {
      uint32_t vw = vars[j].getType().getBitVectorSize();
      vals.push_back(c(vw, (i * 7 + j * 5) & RefValue::mask(vw)));
      env[vars[j]] = fromConst(vals.back());
    }
    RefValue want = refEvaluate(t, env);
    Node plain = d_plain.eval(t, vars, vals);
    if (hasUnfolded(t))
    {
      EXPECT_TRUE(plain.isNull()) << t;
    }
    else
    {
      ASSERT_FALSE(plain.isNull()) << t;
      EXPECT_EQ(fromConst(plain), want) << t;
      ++folded;
    }
    Node rewritten = d_withRewriter.eval(t, vars, vals);
    ASSERT_TRUE(rewritten.isConst()) << t;
    EXPECT_EQ(fromConst(rewritten), want) << t;
  }
  EXPECT_GT(folded, 100u);
}

TEST_F(BvEvaluatorTest, ConversionsAndSizes)
{
  Node x = var("x", 4);
  Node i = d_nm.mkVar("i", d_nm.integerType());
  std::vector<Node> args{x, i};
  std::vector<Node> vals{c(4, 12), d_nm.mkConstInt(Rational(-3))};
  auto eval = [&](Node t) { return d_plain.eval(t, args, vals); };
  EXPECT_EQ(eval(mk(kind::BITVECTOR_UBV_TO_INT, x)),
            d_nm.mkConstInt(Rational(12)));
  EXPECT_EQ(eval(mk(kind::BITVECTOR_SBV_TO_INT, x)),
            d_nm.mkConstInt(Rational(-4)));
  // Negative integers wrap.
  EXPECT_EQ(eval(indexed(IntToBitVector(4), i)), c(4, 13));
  // The size needs no value of its argument.
  EXPECT_EQ(d_plain.eval(mk(kind::BITVECTOR_SIZE, x), {}, {}),
            d_nm.mkConstInt(Rational(4)));
  Node sym = mk(kind::CONST_BITVECTOR_SYMBOLIC,
                d_nm.mkConstInt(Rational(-1)),
                d_nm.mkConstInt(Rational(3)));
  EXPECT_EQ(eval(sym), c(3, 7));
  // A width of zero, or one past 32 bits, names no sort: no value.
  for (Rational width : {Rational(0), Rational(Integer(uint64_t{1} << 32))})
  {
    Node bad = mk(kind::CONST_BITVECTOR_SYMBOLIC,
                  d_nm.mkConstInt(Rational(1)),
                  d_nm.mkConstInt(width));
    EXPECT_TRUE(eval(bad).isNull()) << width;
  }
}

}  // namespace
}  // namespace tovra::internal::test
