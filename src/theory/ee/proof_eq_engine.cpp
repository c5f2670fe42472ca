#include "theory/ee/proof_eq_engine.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/lazy_proof_chain.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_step_buffer.h"
#include "smt/env.h"
#include "theory/ee/eq_proof.h"
#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::eq {

ProofEqEngine::ProofEqEngine(Env& env, EqualityEngine& ee)
    : EagerProofGenerator(env, env.getUserContext(), "pfee::" + ee.identify()),
      d_ee(ee),
      d_factSteps(env, env.getContext(), false, true),
      d_assumptionGenerator(env.getProofNodeManager()),
      d_true(env.getNodeManager()->mkConst(true)),
      d_false(env.getNodeManager()->mkConst(false)),
      d_proof(env,
              nullptr,
              env.getContext(),
              "pfee::LazyCDProof::" + ee.identify(),
              true,
              true),
      d_keepAlive(env.getContext())
{
  AlwaysAssert(env.getProofNodeManager() != nullptr)
      << "Should not construct ProofEqEngine without proof node manager";
}

ProofEqEngine::~ProofEqEngine() {}

bool ProofEqEngine::assertFact(Node lit,
                               ProofRule id,
                               const std::vector<Node>& exp,
                               const std::vector<Node>& args)
{
  bool polarity = lit.getKind() != kind::NOT;
  Node atom = polarity ? lit : lit[0];
  if (holds(atom, polarity))
  {
    return false;
  }
  d_factSteps.addStep(lit, ProofStep(id, exp, args), CDPOverwrite::NEVER);
  d_proof.addLazyStep(lit, &d_factSteps);
  return assertFactInternal(atom, polarity, nodeManager()->mkAnd(exp));
}

bool ProofEqEngine::assertFact(Node lit,
                               ProofRule id,
                               Node exp,
                               const std::vector<Node>& args)
{
  bool polarity = lit.getKind() != kind::NOT;
  Node atom = polarity ? lit : lit[0];
  if (holds(atom, polarity))
  {
    return false;
  }
  std::vector<Node> premises;
  if (exp.getKind() == kind::AND)
  {
    premises.insert(premises.end(), exp.begin(), exp.end());
  }
  else if (exp != d_true)
  {
    premises.push_back(exp);
  }
  d_factSteps.addStep(lit, ProofStep(id, premises, args), CDPOverwrite::NEVER);
  d_proof.addLazyStep(lit, &d_factSteps);
  return assertFactInternal(atom, polarity, exp);
}

bool ProofEqEngine::assertFact(Node lit, Node exp, ProofStepBuffer& psb)
{
  bool polarity = lit.getKind() != kind::NOT;
  Node atom = polarity ? lit : lit[0];
  if (holds(atom, polarity))
  {
    return false;
  }
  for (const std::pair<Node, ProofStep>& step : psb.getSteps())
  {
    d_factSteps.addStep(step.first, step.second, CDPOverwrite::NEVER);
  }
  d_proof.addLazyStep(lit, &d_factSteps);
  return assertFactInternal(atom, polarity, exp);
}

bool ProofEqEngine::assertFact(Node lit, Node exp, ProofGenerator* pg)
{
  bool polarity = lit.getKind() != kind::NOT;
  Node atom = polarity ? lit : lit[0];
  if (holds(atom, polarity))
  {
    return false;
  }
  d_proof.addLazyStep(lit, pg);
  return assertFactInternal(atom, polarity, exp);
}

TrustNode ProofEqEngine::assertConflict(Node lit)
{
  std::vector<TNode> assumps;
  std::unordered_set<TNode> seen;
  explainWithProof(lit, assumps, seen, &d_proof);
  if (lit != d_false
      && !d_proof.addStep(d_false, ProofRule::MACRO_SR_PRED_ELIM, {lit}, {}))
  {
    return TrustNode::null();
  }
  return ensureProofForFact(d_false, assumps, TrustNodeKind::CONFLICT, &d_proof);
}

TrustNode ProofEqEngine::assertConflict(ProofRule id,
                                        const std::vector<Node>& exp,
                                        const std::vector<Node>& args)
{
  return assertLemma(d_false, id, exp, {}, args);
}

TrustNode ProofEqEngine::assertConflict(const std::vector<Node>& exp,
                                        ProofGenerator* pg)
{
  return assertLemma(d_false, exp, {}, pg);
}

TrustNode ProofEqEngine::assertLemma(Node conc,
                                     ProofRule id,
                                     const std::vector<Node>& exp,
                                     const std::vector<Node>& noExplain,
                                     const std::vector<Node>& args)
{
  LazyCDProof tmp(d_env, &d_proof, nullptr, "LazyCDProof");
  bool conflict = conc == d_false && noExplain.empty();
  LazyCDProof* curr = conflict ? &d_proof : &tmp;
  TrustNodeKind tnk = conflict ? TrustNodeKind::CONFLICT : TrustNodeKind::LEMMA;
  std::vector<TNode> assumps;
  explainVecWithProof(tnk, assumps, exp, noExplain, curr);
  LazyCDProof last(d_env, curr, nullptr, "LazyCDProof");
  if (!last.addStep(conc, id, exp, args))
  {
    return TrustNode::null();
  }
  return ensureProofForFact(conc, assumps, tnk, &last);
}

TrustNode ProofEqEngine::assertLemma(Node conc,
                                     const std::vector<Node>& exp,
                                     const std::vector<Node>& noExplain,
                                     ProofGenerator* pg)
{
  LazyCDProof tmp(d_env, &d_proof, nullptr, "LazyCDProof");
  bool conflict = conc == d_false && noExplain.empty();
  LazyCDProof* curr = conflict ? &d_proof : &tmp;
  TrustNodeKind tnk = conflict ? TrustNodeKind::CONFLICT : TrustNodeKind::LEMMA;
  std::vector<TNode> assumps;
  explainVecWithProof(tnk, assumps, exp, noExplain, curr);
  LazyCDProofChain chain(d_env, true, nullptr, curr, false, "LazyCDProofChain");
  chain.addLazyStep(conc, pg);
  return ensureProofForFact(conc, assumps, tnk, &chain);
}

TrustNode ProofEqEngine::explain(Node lit)
{
  LazyCDProof tmp(d_env, &d_proof, nullptr, "LazyCDProof");
  std::vector<TNode> assumps;
  std::unordered_set<TNode> seen;
  explainWithProof(lit, assumps, seen, &tmp);
  return ensureProofForFact(lit, assumps, TrustNodeKind::PROP_EXP, &tmp);
}

bool ProofEqEngine::holds(TNode atom, bool polarity)
{
  if (atom.getKind() == kind::EQUAL)
  {
    if (!d_ee.hasTerm(atom[0]) || !d_ee.hasTerm(atom[1]))
    {
      return false;
    }
    return polarity ? d_ee.areEqual(atom[0], atom[1])
                    : d_ee.areDisequal(atom[0], atom[1], false);
  }
  if (!d_ee.hasTerm(atom))
  {
    return false;
  }
  return d_ee.areEqual(atom, polarity ? d_true : d_false);
}

bool ProofEqEngine::assertFactInternal(TNode atom, bool polarity, TNode reason)
{
  bool ret = atom.getKind() == kind::EQUAL
                 ? d_ee.assertEquality(atom, polarity, reason)
                 : d_ee.assertPredicate(atom, polarity, reason);
  if (!ret)
  {
    return false;
  }
  // The engine keeps the atom and the reason without holding them.
  d_keepAlive.insert(atom);
  d_keepAlive.insert(reason);
  return true;
}

void ProofEqEngine::explainWithProof(Node lit,
                                     std::vector<TNode>& assumps,
                                     std::unordered_set<TNode>& seen,
                                     LazyCDProof* curr)
{
  if (seen.find(lit) != seen.end())
  {
    return;
  }
  bool polarity = lit.getKind() != kind::NOT;
  TNode atom = polarity ? lit : lit[0];
  std::vector<TNode> tassumps;
  auto pf = std::make_shared<EqProof>();
  if (atom.getKind() == kind::EQUAL)
  {
    if (atom[0] == atom[1])
    {
      return;
    }
    if (!polarity)
    {
      AlwaysAssert(d_ee.areDisequal(atom[0], atom[1], true));
    }
    d_ee.explainEquality(atom[0], atom[1], polarity, tassumps, pf.get());
  }
  else
  {
    d_ee.explainPredicate(atom, polarity, tassumps, pf.get());
  }
  for (TNode a : tassumps)
  {
    if (seen.insert(a).second)
    {
      assumps.push_back(a);
    }
  }
  pf->addToProof(curr);
}

void ProofEqEngine::explainVecWithProof(TrustNodeKind& tnk,
                                        std::vector<TNode>& assumps,
                                        const std::vector<Node>& exp,
                                        const std::vector<Node>& noExplain,
                                        LazyCDProof* curr)
{
  std::unordered_set<TNode> seen(assumps.begin(), assumps.end());
  for (const Node& e : exp)
  {
    if (std::find(noExplain.begin(), noExplain.end(), e) == noExplain.end())
    {
      explainWithProof(e, assumps, seen, curr);
      continue;
    }
    if (seen.insert(e).second)
    {
      assumps.push_back(e);
    }
    tnk = TrustNodeKind::LEMMA;
    curr->addLazyStep(e, &d_assumptionGenerator);
  }
}

TrustNode ProofEqEngine::ensureProofForFact(Node conc,
                                            const std::vector<TNode>& assumps,
                                            TrustNodeKind tnk,
                                            ProofGenerator* curr)
{
  std::shared_ptr<ProofNode> pfBody = curr->getProofFor(conc);
  if (pfBody == nullptr)
  {
    return TrustNode::null();
  }
  // A copy: the stores it was built from change with later calls.
  pfBody = pfBody->clone();
  std::vector<Node> scopeAssumps;
  for (TNode a : assumps)
  {
    if (a.getKind() == kind::AND)
    {
      scopeAssumps.insert(scopeAssumps.end(), a.begin(), a.end());
    }
    else
    {
      scopeAssumps.push_back(a);
    }
  }
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  std::shared_ptr<ProofNode> pf = pnm->mkScope(pfBody, scopeAssumps, true, true);
  if (tnk == TrustNodeKind::PROP_EXP && scopeAssumps.empty())
  {
    scopeAssumps.push_back(d_true);
    pf = pnm->mkScope(pf, scopeAssumps, false, false);
  }
  Node exp = nodeManager()->mkAnd(scopeAssumps);
  switch (tnk)
  {
    case TrustNodeKind::CONFLICT:
      setProofForConflict(exp, pf);
      return TrustNode::mkTrustConflict(exp, this);
    case TrustNodeKind::LEMMA:
    {
      Node lemma = exp == d_true
                       ? conc
                       : (conc == d_false ? exp.notNode() : exp.impNode(conc));
      setProofForLemma(lemma, pf);
      return TrustNode::mkTrustLemma(lemma, this);
    }
    case TrustNodeKind::PROP_EXP:
      setProofForPropExp(conc, exp, pf);
      return TrustNode::mkTrustPropExp(conc, exp, this);
    default: break;
  }
  Unhandled() << "Unhandled trust node kind " << tnk;
}

}  // namespace tovra::internal::theory::eq
