#include "theory/trust_substitutions.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

TrustSubstitutionMap::TrustSubstitutionMap(Env& env,
                                           context::Context* c,
                                           const std::string& name,
                                           TrustId trustId,
                                           MethodId ssId)
    : EnvObj(env),
      d_ctx(c != nullptr ? c : &d_privateContext),
      d_subs(d_ctx, true),
      d_tsubs(d_ctx),
      d_name(name),
      d_trustId(trustId),
      d_ssId(ssId),
      d_eqtIndex(d_ctx)
{
  ProofNodeManager* pnm = env.getProofNodeManager();
  if (pnm != nullptr)
  {
    d_tspb = std::make_unique<TheoryProofStepBuffer>(
        pnm->getChecker(), false, true);
    d_subsPg = std::make_unique<LazyCDProof>(
        env, nullptr, d_ctx, "TrustSubstitutionMap::subsPg", true, true);
    d_applyPg = std::make_unique<LazyCDProof>(
        env, nullptr, d_ctx, "TrustSubstitutionMap::applyPg", true, true);
    d_helperPf =
        std::make_unique<CDProofSet<LazyCDProof>>(env, d_ctx, "Proof");
  }
}

TrustSubstitutionMap::~TrustSubstitutionMap() {}

void TrustSubstitutionMap::addSubstitution(TNode x, TNode t, ProofGenerator* pg)
{
  d_subs.addSubstitution(x, t, true);
  if (!isProofEnabled())
  {
    return;
  }
  TrustNode tnl = TrustNode::mkTrustRewrite(x, t, pg);
  d_tsubs.push_back(tnl);
  // Without a generator the substitution is trusted, not rejected.
  d_subsPg->addLazyStep(tnl.getProven(),
                        pg,
                        d_trustId,
                        false,
                        "LazyCDProof::addLazyStep",
                        false);
}

void TrustSubstitutionMap::addSubstitution(TNode x,
                                           TNode t,
                                           ProofRule id,
                                           const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  if (!isProofEnabled())
  {
    addSubstitution(x, t, nullptr);
    return;
  }
  LazyCDProof* stepPg = d_helperPf->allocateProof(nullptr, d_ctx);
  Node eq = x.eqNode(t);
  stepPg->addStep(eq, id, children, args, false, CDPOverwrite::ASSUME_ONLY);
  addSubstitution(x, t, stepPg);
}

ProofGenerator* TrustSubstitutionMap::addSubstitutionSolved(TNode x,
                                                            TNode t,
                                                            TrustNode tn)
{
  if (!isProofEnabled() || tn.getGenerator() == nullptr)
  {
    addSubstitution(x, t, nullptr);
    return nullptr;
  }
  Node eq = x.eqNode(t);
  Node proven = tn.getProven();
  if (eq == proven)
  {
    addSubstitution(x, t, tn.getGenerator());
    return tn.getGenerator();
  }
  LazyCDProof* solvePg = d_helperPf->allocateProof(nullptr, d_ctx);
  if (!d_tspb->applyPredTransform(proven,
                                  eq,
                                  {},
                                  MethodId::SB_DEFAULT,
                                  MethodId::SBA_SEQUENTIAL,
                                  MethodId::RW_REWRITE,
                                  false))
  {
    Node proveneq = proven.eqNode(eq);
    d_tspb->addTrustedStep(TrustId::SUBS_EQ, {}, {}, proveneq);
    d_tspb->addStep(ProofRule::EQ_RESOLVE, {proven, proveneq}, {}, eq);
  }
  solvePg->addSteps(*d_tspb, false, CDPOverwrite::ASSUME_ONLY);
  d_tspb->clear();
  solvePg->addLazyStep(proven,
                       tn.getGenerator(),
                       TrustId::NONE,
                       false,
                       "LazyCDProof::addLazyStep",
                       false);
  addSubstitution(x, t, solvePg);
  return solvePg;
}

void TrustSubstitutionMap::addSubstitutions(TrustSubstitutionMap& t)
{
  if (!isProofEnabled())
  {
    d_subs.addSubstitutions(t.get(), true);
    return;
  }
  for (const TrustNode& tns : t.d_tsubs)
  {
    Node proven = tns.getProven();
    addSubstitution(proven[0], proven[1], tns.getGenerator());
  }
}

Node TrustSubstitutionMap::apply(Node n, Rewriter* r)
{
  return d_subs.apply(n, r, nullptr, nullptr);
}

TrustNode TrustSubstitutionMap::applyTrusted(Node n, Rewriter* r)
{
  Node ns = apply(n, r);
  if (n == ns)
  {
    return TrustNode::null();
  }
  if (!isProofEnabled())
  {
    return TrustNode::mkTrustRewrite(n, ns, nullptr);
  }
  Node eq = n.eqNode(ns);
  if (d_eqtIndex.find(eq) == d_eqtIndex.end())
  {
    d_eqtIndex[eq] = d_tsubs.size();
  }
  return TrustNode::mkTrustRewrite(n, ns, this);
}

std::shared_ptr<ProofNode> TrustSubstitutionMap::getProofFor(Node eq)
{
  if (!isProofEnabled())
  {
    return nullptr;
  }
  if (d_subsPg->hasStep(eq) || d_subsPg->hasGenerator(eq))
  {
    return d_subsPg->getProofFor(eq);
  }
  NodeUIntMap::const_iterator it = d_eqtIndex.find(eq);
  if (it == d_eqtIndex.end())
  {
    // Neither a substitution nor an answer of applyTrusted here.
    return nullptr;
  }
  AlwaysAssert(d_proving.find(eq) == d_proving.end())
      << "Repeat getProofFor in TrustSubstitutionMap " << eq;
  d_proving.insert(eq);
  Node cs = getSubstitution((*it).second);
  std::vector<Node> pfChildren;
  if (!cs.isConst())
  {
    pfChildren.push_back(cs);
    d_applyPg->addLazyStep(cs,
                           d_subsPg.get(),
                           TrustId::NONE,
                           false,
                           "LazyCDProof::addLazyStep",
                           false);
  }
  if (!d_tspb->applyEqIntro(eq[0],
                            eq[1],
                            pfChildren,
                            d_ssId,
                            MethodId::SBA_FIXPOINT,
                            MethodId::RW_REWRITE,
                            true))
  {
    d_tspb->addTrustedStep(TrustId::SUBS_MAP, pfChildren, {}, eq);
  }
  d_applyPg->addSteps(*d_tspb, false, CDPOverwrite::ASSUME_ONLY);
  d_tspb->clear();
  std::shared_ptr<ProofNode> pf = d_applyPg->getProofFor(eq);
  d_proving.erase(eq);
  return pf;
}

Node TrustSubstitutionMap::getSubstitution(size_t k)
{
  std::vector<Node> csubsChildren;
  for (size_t i = 0; i < k; ++i)
  {
    csubsChildren.push_back(d_tsubs[i].getProven());
  }
  std::reverse(csubsChildren.begin(), csubsChildren.end());
  Node cs = nodeManager()->mkAnd(csubsChildren);
  if (cs.getKind() == kind::AND)
  {
    d_subsPg->addStep(
        cs, ProofRule::AND_INTRO, csubsChildren, {}, false,
        CDPOverwrite::ASSUME_ONLY);
  }
  return cs;
}

}  // namespace tovra::internal::theory
