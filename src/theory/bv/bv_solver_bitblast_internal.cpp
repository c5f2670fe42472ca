#include "theory/bv/bv_solver_bitblast_internal.h"

#include <unordered_set>
#include <vector>

#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"
#include "util/integer.h"

namespace tovra::internal::theory::bv {

namespace {

bool isBVAtom(TNode n)
{
  Kind k = n.getKind();
  return (k == kind::EQUAL && n[0].getType().isBitVector())
         || k == kind::BITVECTOR_ULT || k == kind::BITVECTOR_ULE
         || k == kind::BITVECTOR_SLT || k == kind::BITVECTOR_SLE;
}

}  // namespace

BVSolverBitblastInternal::BVSolverBitblastInternal(Env& env,
                                                   TheoryState& state,
                                                   TheoryInferenceManager& im)
    : BVSolver(env, state, im),
      d_bitblaster(std::make_unique<BBProof>(env, &state, false)),
      d_eagerAtomProofs(std::make_unique<EagerProofGenerator>(
          env, nullptr, "EagerProofGenerator"))
{
}

BVSolverBitblastInternal::~BVSolverBitblastInternal()
{
  d_eagerAtomProofs.reset();
  d_bitblaster.reset();
}

bool BVSolverBitblastInternal::needsEqualityEngine(EeSetupInfo&)
{
  return options().bv.bitblast != options::BitblastMode::Eager;
}

void BVSolverBitblastInternal::addBBLemma(TNode fact)
{
  if (!d_bitblaster->hasBBAtom(fact))
  {
    d_bitblaster->bbAtom(fact);
  }
  Node lemma = fact.eqNode(d_bitblaster->getStoredBBAtom(fact));
  if (d_env.isTheoryProofProducing())
  {
    d_inferenceManager.trustedLemma(
        TrustNode::mkTrustLemma(lemma, d_bitblaster->getProofGenerator()),
        InferenceId::BV_BITBLAST_INTERNAL_BITBLAST_LEMMA);
  }
  else
  {
    d_inferenceManager.lemma(lemma,
                             InferenceId::BV_BITBLAST_INTERNAL_BITBLAST_LEMMA);
  }
}

bool BVSolverBitblastInternal::preNotifyFact(
    TNode, bool, TNode fact, bool, bool)
{
  TNode n = fact.getKind() == kind::NOT ? fact[0] : fact;
  if (isBVAtom(n))
  {
    addBBLemma(n);
  }
  else if (n.getKind() == kind::BITVECTOR_EAGER_ATOM)
  {
    TNode c = n[0];
    Node lemma = n.eqNode(c);
    if (d_env.isTheoryProofProducing())
    {
      TrustNode tlem = d_eagerAtomProofs->mkTrustNode(
          lemma, ProofRule::BV_EAGER_ATOM, {}, {n}, false);
      d_inferenceManager.trustedLemma(tlem,
                                      InferenceId::BV_BITBLAST_EAGER_LEMMA);
    }
    else
    {
      d_inferenceManager.lemma(lemma, InferenceId::BV_BITBLAST_EAGER_LEMMA);
    }
    // The bit-vector atoms of the Boolean structure of c.
    std::vector<TNode> stack{c};
    std::unordered_set<TNode> visited;
    std::unordered_set<TNode> atoms;
    while (!stack.empty())
    {
      TNode cur = stack.back();
      stack.pop_back();
      if (visited.find(cur) != visited.end() || !cur.getType().isBoolean())
      {
        continue;
      }
      visited.insert(cur);
      if (isBVAtom(cur))
      {
        atoms.insert(cur);
      }
      else
      {
        stack.insert(stack.end(), cur.begin(), cur.end());
      }
    }
    for (const TNode& atom : atoms)
    {
      addBBLemma(atom);
    }
  }
  return options().bv.bitblast == options::BitblastMode::Eager;
}

TrustNode BVSolverBitblastInternal::explain(TNode n)
{
  return d_inferenceManager.explainLit(n);
}

bool BVSolverBitblastInternal::collectModelValues(
    TheoryModel* m, const std::set<Node>& termSet)
{
  return d_bitblaster->collectModelValues(m, termSet);
}

Node BVSolverBitblastInternal::getValue(TNode node, bool useDefault)
{
  Valuation& val = d_theoryState->getValuation();
  return valueOfBits(
      node, useDefault, *d_bitblaster, [&val](TNode bit, bool& value) {
        return val.hasSatValue(bit, value);
      });
}

}  // namespace tovra::internal::theory::bv
