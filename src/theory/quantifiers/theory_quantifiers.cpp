#include "theory/quantifiers/theory_quantifiers.h"

#include "options/options.h"
#include "smt/env.h"
#include "theory/ee_setup_info.h"
#include "theory/quantifiers/quantifiers_macros.h"
#include "theory/theory_model.h"
#include "theory/trust_substitutions.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::quantifiers {

TheoryQuantifiers::TheoryQuantifiers(Env& env,
                                     OutputChannel& out,
                                     Valuation valuation)
    : Theory(THEORY_QUANTIFIERS, env, out, valuation),
      d_rewriter(env.getNodeManager(), env.getRewriter(), options()),
      d_checker(env.getNodeManager()),
      d_qstate(env, valuation, logicInfo()),
      d_qreg(env),
      d_treg(env, d_qstate, d_qreg),
      d_qim(env, *this, d_qstate, d_qreg, d_treg)
{
  d_qengine = std::make_unique<QuantifiersEngine>(
      env, d_qstate, d_qreg, d_treg, d_qim, d_pnm);
  d_theoryState = &d_qstate;
  d_inferManager = &d_qim;
  d_quantEngine = d_qengine.get();
  if (options().quantifiers.macrosQuant)
  {
    d_qmacros = std::make_unique<QuantifiersMacros>(env, d_qreg);
  }
}

TheoryQuantifiers::~TheoryQuantifiers() {}

void TheoryQuantifiers::finishInit()
{
  d_valuation.setUnevaluatedKind(kind::EXISTS);
  d_valuation.setUnevaluatedKind(kind::FORALL);
  d_valuation.setUnevaluatedKind(kind::WITNESS);
}

bool TheoryQuantifiers::needsEqualityEngine(EeSetupInfo& esi)
{
  esi.d_shareMaster = true;
  return true;
}

void TheoryQuantifiers::preRegisterTerm(TNode n)
{
  if (n.getKind() == kind::FORALL)
  {
    d_qengine->preRegisterQuantifier(n);
  }
}

void TheoryQuantifiers::presolve() { d_qengine->presolve(); }

PreprocessAssertStatus TheoryQuantifiers::ppAssert(
    TrustNode tin, TrustSubstitutionMap& outSubs)
{
  if (d_qmacros == nullptr)
  {
    return PreprocessAssertStatus::UNSOLVED;
  }
  bool groundOnly =
      options().quantifiers.macrosQuantMode != options::MacrosQuantMode::All;
  Node eq = d_qmacros->solve(tin.getProven(), groundOnly);
  if (eq.isNull() || !d_valuation.isLegalElimination(eq[0], eq[1]))
  {
    return PreprocessAssertStatus::UNSOLVED;
  }
  outSubs.addSubstitutionSolved(eq[0], eq[1], tin);
  return PreprocessAssertStatus::SOLVED;
}

void TheoryQuantifiers::ppNotifyAssertions(
    const std::vector<Node>& assertions)
{
  d_qengine->ppNotifyAssertions(assertions);
}

bool TheoryQuantifiers::collectModelValues(TheoryModel* m,
                                           const std::set<Node>&)
{
  for (auto it = d_qstate.factsBegin(THEORY_QUANTIFIERS),
            end = d_qstate.factsEnd(THEORY_QUANTIFIERS);
       it != end;
       ++it)
  {
    Node fact = (*it).d_assertion;
    bool pol = fact.getKind() != kind::NOT;
    if (!m->assertPredicate(pol ? fact : fact[0], pol))
    {
      return false;
    }
  }
  return true;
}

void TheoryQuantifiers::postCheck(Effort level) { d_qengine->check(level); }

bool TheoryQuantifiers::preNotifyFact(
    TNode atom, bool pol, TNode fact, bool, bool)
{
  if (atom.getKind() != kind::FORALL)
  {
    Unhandled() << "Unexpected fact " << fact;
  }
  d_qengine->assertQuantifier(atom, pol);
  return true;
}

}  // namespace tovra::internal::theory::quantifiers
