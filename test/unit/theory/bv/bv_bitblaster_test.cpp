// The bit-blaster: every term and atom strategy against the reference
// evaluator under all assignments, the exact circuits of the small cases,
// the caches, the model reading and the refusals.
#include <memory>
#include <set>
#include <unordered_set>

#include "bv_term_generator.h"
#include "bv_test_fixture.h"
#include "theory/bv/bitblast/circuit_simplifier.h"
#include "theory/bv/bitblast/node_bitblaster.h"
#include "util/exception.h"

namespace tovra::internal::test {

using theory::bv::NodeBitblaster;

class BvBitblasterTest : public BvEnvTest
{
 protected:
  BvBitblasterTest()
      : d_bb(std::make_unique<NodeBitblaster>(d_env, nullptr))
  {
  }

  /** Whether the bits of t compute t under every assignment. */
  ::testing::AssertionResult bitsAgree(TNode t)
  {
    std::vector<Node> bits;
    d_bb->bbTerm(t, bits);
    if (bits.size() != t.getType().getBitVectorSize())
    {
      return ::testing::AssertionFailure() << "wrong number of bits";
    }
    Node fromBits = d_nm.mkNode(kind::BITVECTOR_FROM_BOOLS, bits);
    return equivalent(t, fromBits);
  }

  /** Whether the stored definition of the atom is equivalent to it. */
  ::testing::AssertionResult atomAgrees(TNode atom)
  {
    d_bb->bbAtom(atom);
    return equivalent(atom, d_bb->getStoredBBAtom(atom));
  }

  std::unique_ptr<NodeBitblaster> d_bb;
};

TEST_F(BvBitblasterTest, EveryOperatorAtSmallWidths)
{
  static const Kind binary[] = {
      kind::BITVECTOR_AND,  kind::BITVECTOR_OR,   kind::BITVECTOR_XOR,
      kind::BITVECTOR_XNOR, kind::BITVECTOR_COMP, kind::BITVECTOR_ADD,
      kind::BITVECTOR_SUB,  kind::BITVECTOR_MULT, kind::BITVECTOR_UDIV,
      kind::BITVECTOR_UREM, kind::BITVECTOR_SHL,  kind::BITVECTOR_LSHR,
      kind::BITVECTOR_ASHR, kind::BITVECTOR_ULTBV, kind::BITVECTOR_SLTBV};
  static const Kind atoms[] = {kind::EQUAL,
                               kind::BITVECTOR_ULT,
                               kind::BITVECTOR_ULE,
                               kind::BITVECTOR_SLT,
                               kind::BITVECTOR_SLE};
  for (uint32_t w = 1; w <= 5; ++w)
  {
    Node x = var("x" + std::to_string(w), w);
    Node y = var("y" + std::to_string(w), w);
    Node b = var("b", 1);
    for (Kind k : binary)
    {
      EXPECT_TRUE(bitsAgree(mk(k, x, y))) << k << " at width " << w;
      EXPECT_TRUE(bitsAgree(mk(k, x, c(w, 3)))) << k << " at width " << w;
    }
    for (Kind k : {kind::BITVECTOR_AND, kind::BITVECTOR_OR, kind::BITVECTOR_XOR,
                   kind::BITVECTOR_ADD, kind::BITVECTOR_MULT})
    {
      EXPECT_TRUE(bitsAgree(mk(k, {x, y, c(w, 5)})));
    }
    EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_NOT, x)));
    EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_NEG, x)));
    EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_ITE, b, x, y)));
    EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_CONCAT, x, b)));
    EXPECT_TRUE(bitsAgree(extract(x, w - 1, w / 2)));
    EXPECT_TRUE(bitsAgree(sext(x, 2)));
    EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_FROM_BOOLS, {boolVar("p"), boolVar("q")})));
    // Dividends with constant false top bits stop the division early.
    if (w >= 2)
    {
      Node narrow = mk(kind::BITVECTOR_CONCAT, c(w - 1, 0), b);
      EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_UDIV, narrow, x)));
      EXPECT_TRUE(bitsAgree(mk(kind::BITVECTOR_UREM, narrow, x)));
    }
    for (Kind k : atoms)
    {
      EXPECT_TRUE(atomAgrees(mk(k, x, y))) << k << " at width " << w;
      EXPECT_TRUE(atomAgrees(mk(k, c(w, 1), y))) << k << " at width " << w;
    }
  }
}

TEST_F(BvBitblasterTest, RewrittenAtomsOfRandomTerms)
{
  BvTermGenerator gen(d_nm, 11, 3);
  for (uint32_t i = 0; i < 300; ++i)
  {
    Node atom = gen.atom(1 + i % 3, 2);
    static const std::set<Kind> overflows{kind::BITVECTOR_UADDO,
                                          kind::BITVECTOR_SADDO,
                                          kind::BITVECTOR_UMULO,
                                          kind::BITVECTOR_SMULO,
                                          kind::BITVECTOR_USUBO,
                                          kind::BITVECTOR_SSUBO};
    if (overflows.count(atom.getKind()) != 0)
    {
      // Preprocessing eliminates the overflow predicates first.
      atom = rewrite(
          theory::bv::TheoryBVRewriter::eliminateOverflows(atom));
    }
    if (freeVars({atom}).size() > 4)
    {
      continue;
    }
    Node r = rewrite(atom);
    if (r.isConst() || !theory::bv::utils::isBitblastAtom(r)
        || (r.getKind() != kind::EQUAL && r.getKind() != kind::BITVECTOR_ULT
            && r.getKind() != kind::BITVECTOR_SLT
            && r.getKind() != kind::BITVECTOR_BIT && r.getKind() != kind::NOT))
    {
      continue;
    }
    TNode a = r.getKind() == kind::NOT ? r[0] : r;
    if (a.getKind() == kind::EQUAL && !a[0].getType().isBitVector())
    {
      continue;
    }
    EXPECT_TRUE(atomAgrees(r)) << atom;
  }
}

TEST_F(BvBitblasterTest, SmallCircuits)
{
  Node x = var("x", 1), y = var("y", 1);
  Node x0 = theory::bv::utils::mkBit(x, 0), y0 = theory::bv::utils::mkBit(y, 0);
  Node t = d_nm.mkConst(true), f = d_nm.mkConst(false);
  using std::vector;
  auto bitsOf = [&](TNode term) {
    vector<Node> bits;
    d_bb->bbTerm(term, bits);
    return bits;
  };
  EXPECT_EQ(bitsOf(c(4, 6)), (vector<Node>{f, t, t, f}));
  EXPECT_EQ(bitsOf(mk(kind::BITVECTOR_MULT, x, y)),
            vector<Node>{mk(kind::AND, y0, x0)});
  EXPECT_EQ(bitsOf(mk(kind::BITVECTOR_SUB, x, y)),
            vector<Node>{mk(kind::XOR, mk(kind::XOR, x0, y0.notNode()), t)});
  Node one = c(1, 1);
  Node inRange = mk(kind::AND, y0.notNode(), t);
  EXPECT_EQ(bitsOf(mk(kind::BITVECTOR_SHL, x, y)),
            vector<Node>{mk(kind::ITE, inRange, x0, f)});
  EXPECT_EQ(bitsOf(mk(kind::BITVECTOR_ASHR, x, y)),
            vector<Node>{mk(kind::ITE, inRange, x0, x0)});
  Node x4 = var("x4", 4);
  vector<Node> e = bitsOf(extract(x4, 2, 1));
  EXPECT_EQ(e, (vector<Node>{theory::bv::utils::mkBit(x4, 1),
                             theory::bv::utils::mkBit(x4, 2)}));
  EXPECT_EQ(bitsOf(mk(kind::BITVECTOR_COMP, x4, x4)).size(), 1u);
  EXPECT_TRUE(d_bb->isVariable(x4));
  EXPECT_FALSE(d_bb->isVariable(mk(kind::BITVECTOR_COMP, x4, x4)));
  EXPECT_EQ(d_bb->applyAtomBBStrategy(mk(kind::BITVECTOR_SLT, x, y)),
            mk(kind::AND, x0, y0.notNode()));
  EXPECT_EQ(d_bb->applyAtomBBStrategy(x.eqNode(y)), x0.eqNode(y0));
}

TEST_F(BvBitblasterTest, AtomCacheAndNegation)
{
  Node x = var("x", 4), y = var("y", 4);
  Node lt = mk(kind::BITVECTOR_ULT, x, y);
  d_bb->bbAtom(lt.notNode());
  EXPECT_TRUE(d_bb->hasBBAtom(lt));
  EXPECT_TRUE(d_bb->hasBBAtom(lt.notNode()));
  Node def = d_bb->getStoredBBAtom(lt);
  EXPECT_EQ(d_bb->getStoredBBAtom(lt.notNode()), def.negate());
  d_bb->bbAtom(lt);
  EXPECT_EQ(d_bb->getStoredBBAtom(lt), def);
  EXPECT_EQ(d_bb->getBBAtom(lt), lt);
  // An atom whose normal form is a constant is defined by it.
  Node self = mk(kind::BITVECTOR_ULT, x, x);
  d_bb->bbAtom(self);
  EXPECT_EQ(d_bb->getStoredBBAtom(self), d_nm.mkConst(false));
  // No bits, no SAT values.
  EXPECT_EQ(d_bb->getModelFromSatSolver(var("z", 8), true), c(8, 0));
  EXPECT_EQ(d_bb->getModelFromSatSolver(x, true), c(4, 0));
}

TEST_F(BvBitblasterTest, InterpretedTermsWithoutCircuitAreRefused)
{
  Node x = var("x", 4);
  for (Node t : {mk(kind::BITVECTOR_REDOR, x), mk(kind::BITVECTOR_REDAND, x)})
  {
    std::vector<Node> bits;
    try
    {
      d_bb->bbTerm(t, bits);
      ADD_FAILURE() << "no refusal for " << t;
    }
    catch (const LogicException& e)
    {
      EXPECT_NE(std::string(e.what()).find("is not supported"),
                std::string::npos);
    }
  }
  // Other theories' terms, leaves and the ackermannized kinds: variables.
  Node a = mk(kind::BITVECTOR_ACKERMANNIZE_UDIV, x);
  std::vector<Node> bits;
  d_bb->bbTerm(a, bits);
  EXPECT_TRUE(d_bb->isVariable(a));
}

TEST_F(BvBitblasterTest, SimplifierKeepsChains)
{
  // A carry chain over constant-false operand bits: a binary AND chain,
  // never one flattened AND per position.
  uint32_t w = 64;
  Node x = var("x64", w), y = var("y64", w);
  Node narrow = mk(kind::BITVECTOR_CONCAT, c(w - 8, 0), extract(x, 7, 0));
  Node atom = mk(kind::BITVECTOR_ULT, narrow, y);
  d_bb->bbAtom(atom);
  Node def = d_bb->getStoredBBAtom(atom);
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{def};
  size_t maxArity = 0;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    maxArity = std::max<size_t>(maxArity, cur.getNumChildren());
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  EXPECT_LE(maxArity, 3u);
  EXPECT_LT(visited.size(), 20 * w);
}

TEST_F(BvBitblasterTest, WideDivisionAndShift)
{
  // Built and simplified without recursion as deep as the circuits.
  Node x = var("x1024", 1024), y = var("y1024", 1024);
  Node dividend = mk(kind::BITVECTOR_CONCAT, c(1000, 0), extract(x, 23, 0));
  Node atom = mk(kind::BITVECTOR_UREM, dividend, y).eqNode(y);
  d_bb->bbAtom(atom);
  EXPECT_FALSE(d_bb->getStoredBBAtom(atom).isNull());
  Node s = var("s4096", 4096), t = var("t4096", 4096);
  Node shift = mk(kind::BITVECTOR_SHL, s, t).eqNode(t);
  d_bb->bbAtom(shift);
  EXPECT_FALSE(d_bb->getStoredBBAtom(shift).isNull());
}

}  // namespace tovra::internal::test
