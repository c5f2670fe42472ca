#include "theory/bv/proof_checker.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/bv/bitblast/bitblaster.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/theory.h"

namespace tovra::internal::theory::bv {

namespace {

/** Bit-blasts without an environment, to re-apply strategies. */
class StepBitblaster : public TBitblaster<Node>
{
 public:
  Node getModelFromSatSolver(TNode, bool) override { return Node::null(); }
  prop::SatSolver* getSatSolver() override { return nullptr; }
  void bbAtom(TNode) override {}
  void bbTerm(TNode term, Bits& bits) override
  {
    if (hasBBTerm(term))
    {
      getBBTerm(term, bits);
      return;
    }
    d_termBBStrategies[term.getKind()](term, bits, this);
    storeBBTerm(term, bits);
  }
  void makeVariable(TNode term, Bits& bits) override
  {
    for (uint32_t i = 0, w = utils::getSize(term); i < w; ++i)
    {
      bits.push_back(utils::mkBit(term, i));
    }
  }
  Node getBBAtom(TNode atom) const override { return atom; }
  bool hasBBAtom(TNode) const override { return false; }
  void storeBBAtom(TNode, Node) override {}

  Node blastAtom(TNode atom)
  {
    return d_atomBBStrategies[atom.getKind()](atom, this);
  }
};

/** The kinds of terms that a strategy bit-blasts below an atom. */
bool isBlastedKind(Kind k)
{
  switch (k)
  {
    case kind::CONST_BITVECTOR:
    case kind::BITVECTOR_FROM_BOOLS:
    case kind::BITVECTOR_NOT:
    case kind::BITVECTOR_CONCAT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_XNOR:
    case kind::BITVECTOR_COMP:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_ADD:
    case kind::BITVECTOR_SUB:
    case kind::BITVECTOR_NEG:
    case kind::BITVECTOR_UDIV:
    case kind::BITVECTOR_UREM:
    case kind::BITVECTOR_SHL:
    case kind::BITVECTOR_LSHR:
    case kind::BITVECTOR_ASHR:
    case kind::BITVECTOR_ULTBV:
    case kind::BITVECTOR_SLTBV:
    case kind::BITVECTOR_ITE:
    case kind::BITVECTOR_EXTRACT:
    case kind::BITVECTOR_SIGN_EXTEND: return true;
    default: return false;
  }
}

/**
 * Whether bit-blasting t runs only real strategies: every bit-vector
 * operator below it (down to the leaves, the terms of other theories and
 * the ackermannized kinds, which are variables) has a circuit.
 */
bool isBlastable(TNode t)
{
  std::vector<TNode> stack{t};
  std::unordered_set<TNode> visited;
  while (!stack.empty())
  {
    TNode n = stack.back();
    stack.pop_back();
    if (!visited.insert(n).second || n.getNumChildren() == 0
        || Theory::theoryOf(n, options::TheoryOfMode::Type, THEORY_UF)
               != THEORY_BV
        || n.getKind() == kind::BITVECTOR_ACKERMANNIZE_UDIV
        || n.getKind() == kind::BITVECTOR_ACKERMANNIZE_UREM)
    {
      continue;
    }
    if (!isBlastedKind(n.getKind()))
    {
      return false;
    }
    if (n.getKind() != kind::BITVECTOR_FROM_BOOLS)
    {
      stack.insert(stack.end(), n.begin(), n.end());
    }
  }
  return true;
}

bool isBlastedAtomKind(Kind k)
{
  return k == kind::EQUAL || k == kind::BITVECTOR_ULT
         || k == kind::BITVECTOR_ULE || k == kind::BITVECTOR_SLT
         || k == kind::BITVECTOR_SLE;
}

}  // namespace

void BVProofRuleChecker::registerTo(ProofChecker* pc)
{
  pc->registerTrustedChecker(ProofRule::MACRO_BV_BITBLAST, this, 2);
  pc->registerChecker(ProofRule::BV_BITBLAST_STEP, this);
  pc->registerChecker(ProofRule::BV_POLY_NORM, this);
  pc->registerChecker(ProofRule::BV_POLY_NORM_EQ, this);
  pc->registerChecker(ProofRule::BV_EAGER_ATOM, this);
}

Node BVProofRuleChecker::checkBitblastStep(TNode eq) const
{
  if (eq.getKind() != kind::EQUAL)
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  TNode t = eq[0];
  TNode bbt = eq[1];
  StepBitblaster bb;
  Node expected;
  if (t.getType().isBitVector())
  {
    if (!isBlastable(t))
    {
      return Node::null();
    }
    std::vector<Node> bits;
    bb.bbTerm(t, bits);
    expected = nm->mkNode(kind::BITVECTOR_FROM_BOOLS, bits);
  }
  else if (t.getKind() == kind::BITVECTOR_BIT)
  {
    // Bit i of the bits of x, or bit i of x whose bits they are.
    if (t[0].getKind() != kind::BITVECTOR_FROM_BOOLS)
    {
      return Node::null();
    }
    uint32_t i = t.getOperator().getConst<BitVectorBit>().d_bitIndex;
    if (bbt == t[0][i])
    {
      return eq;
    }
    if (bbt.getKind() != kind::BITVECTOR_BIT
        || bbt.getOperator() != t.getOperator() || !isBlastable(bbt[0]))
    {
      return Node::null();
    }
    std::vector<Node> bits;
    bb.bbTerm(bbt[0], bits);
    bool same = nm->mkNode(kind::BITVECTOR_FROM_BOOLS, bits) == t[0];
    return same ? Node(eq) : Node::null();
  }
  else
  {
    if (!isBlastedAtomKind(t.getKind()) || !t[0].getType().isBitVector()
        || !isBlastable(t[0]) || !isBlastable(t[1]))
    {
      return Node::null();
    }
    expected = bb.blastAtom(t);
  }
  return expected == bbt ? Node(eq) : Node::null();
}

Node BVProofRuleChecker::checkInternal(ProofRule id,
                                       const std::vector<Node>& children,
                                       const std::vector<Node>& args)
{
  if (args.empty())
  {
    return Node::null();
  }
  switch (id)
  {
    case ProofRule::MACRO_BV_BITBLAST: return args[0];
    case ProofRule::BV_BITBLAST_STEP: return checkBitblastStep(args[0]);
    case ProofRule::BV_EAGER_ATOM:
    {
      TNode a = args[0];
      if (a.getKind() != kind::BITVECTOR_EAGER_ATOM)
      {
        return Node::null();
      }
      return a.eqNode(a[0]);
    }
    case ProofRule::BV_POLY_NORM:
    {
      TNode eq = args[0];
      if (eq.getKind() != kind::EQUAL || !eq[0].getType().isBitVector())
      {
        return Node::null();
      }
      return arith::PolyNorm::isArithPolyNorm(eq[0], eq[1]) ? Node(eq)
                                                            : Node::null();
    }
    case ProofRule::BV_POLY_NORM_EQ:
    {
      TNode conc = args[0];
      if (children.empty() || conc.getKind() != kind::EQUAL
          || conc[0].getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      TNode prem = children[0];
      if (prem.getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      std::vector<Node> diffs;
      for (const TNode& side : prem)
      {
        // (bvmul c (bvsub x1 x2)) with c odd, exactly two children each.
        if (side.getKind() != kind::BITVECTOR_MULT
            || side.getNumChildren() != 2
            || side[0].getKind() != kind::CONST_BITVECTOR
            || side[1].getKind() != kind::BITVECTOR_SUB
            || side[1].getNumChildren() != 2 || !utils::getBit(side[0], 0))
        {
          return Node::null();
        }
        diffs.push_back(side[1][0].eqNode(side[1][1]));
      }
      Node res = diffs[0].eqNode(diffs[1]);
      return res == conc ? res : Node::null();
    }
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::bv
