#include "theory/bv/bv_pp_assert.h"

#include <vector>

#include "expr/skolem_manager.h"
#include "proof/proof.h"
#include "smt/env.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::theory::bv {

BvPpAssert::BvPpAssert(Env& env, Valuation val)
    : EnvObj(env),
      d_valuation(val),
      d_solvedFacts(userContext()),
      d_extractForms(userContext())
{
}

BvPpAssert::~BvPpAssert() {}

bool BvPpAssert::ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions)
{
  Node in = rewrite(tin.getNode());
  // Rewriting may turn the fact into a constant.
  if (in.getKind() != kind::EQUAL)
  {
    return false;
  }
  bool constFirst = in[0].getKind() == kind::CONST_BITVECTOR;
  TNode ext = constFirst ? in[1] : in[0];
  TNode c = constFirst ? in[0] : in[1];
  if (ext.getKind() != kind::BITVECTOR_EXTRACT
      || c.getKind() != kind::CONST_BITVECTOR)
  {
    return false;
  }
  TNode x = ext[0];
  if (x.getMetaKind() != kind::metakind::VARIABLE)
  {
    return false;
  }
  uint32_t high = utils::getExtractHigh(ext);
  uint32_t low = utils::getExtractLow(ext);
  uint32_t width = utils::getSize(x);
  std::vector<Node> children;
  std::vector<Node> forms;
  if (high < width - 1)
  {
    Node e = utils::mkExtract(x, width - 1, high + 1);
    children.push_back(SkolemManager::mkPurifySkolem(e));
    forms.push_back(e);
  }
  children.push_back(c);
  forms.push_back(c);
  if (low > 0)
  {
    Node e = utils::mkExtract(x, low - 1, 0);
    children.push_back(SkolemManager::mkPurifySkolem(e));
    forms.push_back(e);
  }
  Node t = utils::mkConcat(children);
  if (!d_valuation.isLegalElimination(x, t))
  {
    return false;
  }
  if (d_env.isProofProducing())
  {
    d_extractForms[t] = utils::mkConcat(forms);
  }
  addSubstitution(outSubstitutions, x, t, tin);
  return true;
}

void BvPpAssert::addSubstitution(TrustSubstitutionMap& outSubstitutions,
                                 TNode x,
                                 TNode t,
                                 TrustNode tin)
{
  if (d_env.isProofProducing())
  {
    Node eq = x.eqNode(t);
    d_solvedFacts[eq] = tin;
    outSubstitutions.addSubstitutionSolved(
        x, t, TrustNode::mkTrustLemma(eq, this));
    return;
  }
  outSubstitutions.addSubstitutionSolved(x, t, tin);
}

std::shared_ptr<ProofNode> BvPpAssert::getProofFor(Node fact)
{
  auto it = d_solvedFacts.find(fact);
  if (it == d_solvedFacts.end())
  {
    return nullptr;
  }
  TrustNode tin = it->second;
  Node proven = tin.getProven();
  auto itf = d_extractForms.find(fact[1]);
  if (itf == d_extractForms.end())
  {
    return nullptr;
  }
  CDProof cdp(d_env, nullptr, "CDProof", true);
  Node e1 = fact[0].eqNode(itf->second);
  Node e2 = proven.eqNode(e1);
  std::shared_ptr<ProofNode> factProof = tin.toProofNode();
  if (factProof != nullptr)
  {
    cdp.addProof(factProof);
  }
  cdp.addTrustedStep(e2, TrustId::BV_PP_ASSERT, {}, {});
  cdp.addStep(e1, ProofRule::EQ_RESOLVE, {proven, e2}, {});
  cdp.addStep(fact, ProofRule::MACRO_SR_PRED_TRANSFORM, {e1}, {fact});
  return cdp.getProofFor(fact);
}

}  // namespace tovra::internal::theory::bv
