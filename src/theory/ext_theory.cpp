#include "theory/ext_theory.h"

#include <ostream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/theory_inference_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

const char* toString(ExtReducedId id)
{
  switch (id)
  {
    case ExtReducedId::NONE: return "NONE";
    case ExtReducedId::SR_CONST: return "SR_CONST";
    case ExtReducedId::REDUCTION: return "REDUCTION";
    case ExtReducedId::ARITH_SR_ZERO: return "ARITH_SR_ZERO";
    case ExtReducedId::ARITH_SR_LINEAR: return "ARITH_SR_LINEAR";
    case ExtReducedId::STRINGS_SR_CONST: return "STRINGS_SR_CONST";
    case ExtReducedId::STRINGS_NEG_CTN_DEQ: return "STRINGS_NEG_CTN_DEQ";
    case ExtReducedId::STRINGS_CTN_DECOMPOSE: return "STRINGS_CTN_DECOMPOSE";
    case ExtReducedId::STRINGS_REGEXP_INTER: return "STRINGS_REGEXP_INTER";
    case ExtReducedId::STRINGS_REGEXP_INTER_SUBSUME:
      return "STRINGS_REGEXP_INTER_SUBSUME";
    case ExtReducedId::STRINGS_REGEXP_INCLUDE: return "STRINGS_REGEXP_INCLUDE";
    case ExtReducedId::STRINGS_REGEXP_INCLUDE_NEG:
      return "STRINGS_REGEXP_INCLUDE_NEG";
    case ExtReducedId::STRINGS_REGEXP_RE_SYM_NF:
      return "STRINGS_REGEXP_RE_SYM_NF";
    case ExtReducedId::STRINGS_REGEXP_PDERIVATIVE:
      return "STRINGS_REGEXP_PDERIVATIVE";
    case ExtReducedId::STRINGS_NTH_REV: return "STRINGS_NTH_REV";
    case ExtReducedId::UNKNOWN: return "?";
  }
  Unreachable();
  return nullptr;
}

std::ostream& operator<<(std::ostream& out, ExtReducedId id)
{
  return out << toString(id);
}

bool ExtTheoryCallback::getCurrentSubstitution(
    int, const std::vector<Node>&, std::vector<Node>&,
    std::map<Node, std::vector<Node>>&)
{
  return false;
}

bool ExtTheoryCallback::isExtfReduced(
    int, Node on, Node, std::vector<Node>&, ExtReducedId& id)
{
  id = ExtReducedId::SR_CONST;
  return on.isConst();
}

bool ExtTheoryCallback::getReduction(int, Node, Node&, bool&) { return false; }

ExtTheory::ExtTheory(Env& env, ExtTheoryCallback& p, TheoryInferenceManager& im)
    : EnvObj(env),
      d_callback(p),
      d_im(im),
      d_extTerms(context()),
      d_reducedIds(context()),
      d_ciInactive(userContext()),
      d_activeMarker(context()),
      d_sentLemmas(userContext())
{
}

ExtTheory::~ExtTheory() {}

std::vector<Node> ExtTheory::collectVars(Node n)
{
  std::vector<Node> vars;
  std::unordered_set<TNode> visited;
  std::vector<TNode> toVisit{n};
  while (!toVisit.empty())
  {
    TNode t = toVisit.back();
    toVisit.pop_back();
    if (t.isConst() || !visited.insert(t).second)
    {
      continue;
    }
    if (t.getNumChildren() == 0)
    {
      vars.push_back(t);
    }
    else
    {
      toVisit.insert(toVisit.end(), t.begin(), t.end());
    }
  }
  return vars;
}

void ExtTheory::addExtendedFunctionKind(Kind k) { d_functionKinds[k] = true; }

void ExtTheory::registerTerm(Node n)
{
  if (d_functionKinds.find(n.getKind()) == d_functionKinds.end()
      || d_extTerms.find(n) != d_extTerms.end())
  {
    return;
  }
  d_extTerms.insert(n, true);
  d_activeMarker = n;
  // A term registered again after backtracking gets its variables again.
  d_termInfo[n].d_variables = collectVars(n);
}

void ExtTheory::markInactive(Node n, ExtReducedId rid, bool satContextDepend)
{
  registerTerm(n);
  d_extTerms.insert(n, false);
  d_reducedIds.insert(n, rid);
  if (!satContextDepend)
  {
    d_ciInactive.insert(n, rid);
  }
  if (d_activeMarker.get() != n)
  {
    return;
  }
  // Move the marker to the last term still active, if there is one.
  Node marker;
  for (const auto& [t, active] : d_extTerms)
  {
    if (active && !isContextIndependentInactive(t))
    {
      marker = t;
    }
  }
  if (!marker.isNull())
  {
    d_activeMarker = marker;
  }
}

bool ExtTheory::isContextIndependentInactive(Node n) const
{
  return d_ciInactive.find(n) != d_ciInactive.end();
}

bool ExtTheory::isContextIndependentInactive(Node n, ExtReducedId& rid) const
{
  auto it = d_ciInactive.find(n);
  if (it == d_ciInactive.end())
  {
    return false;
  }
  rid = it->second;
  return true;
}

void ExtTheory::getSubstitutedTerms(int effort,
                                    const std::vector<Node>& terms,
                                    std::vector<Node>& sterms,
                                    std::vector<std::vector<Node>>& exp)
{
  if (terms.empty())
  {
    return;
  }
  // The variables of each term; a term that was never registered has its
  // variables collected here, so that its explanation is complete.
  std::map<Node, std::vector<Node>> unregistered;
  auto varsOf = [&](const Node& t) -> const std::vector<Node>& {
    auto it = d_termInfo.find(t);
    if (it != d_termInfo.end())
    {
      return it->second.d_variables;
    }
    auto [uit, isNew] = unregistered.emplace(t, std::vector<Node>());
    if (isNew)
    {
      uit->second = collectVars(t);
    }
    return uit->second;
  };
  std::vector<Node> vars;
  std::unordered_set<Node> seen;
  for (const Node& t : terms)
  {
    for (const Node& v : varsOf(t))
    {
      if (seen.insert(v).second)
      {
        vars.push_back(v);
      }
    }
  }
  std::vector<Node> subs;
  std::map<Node, std::vector<Node>> varExp;
  bool useSubs = d_callback.getCurrentSubstitution(effort, vars, subs, varExp);
  AlwaysAssert(!useSubs || subs.size() == vars.size())
      << "a substitution of " << subs.size() << " terms for " << vars.size()
      << " variables";
  for (const Node& t : terms)
  {
    Node s = t;
    std::vector<Node> e;
    if (useSubs)
    {
      s = t.substitute(vars.begin(), vars.end(), subs.begin(), subs.end());
      if (s != t)
      {
        std::unordered_set<Node> inE;
        for (const Node& v : varsOf(t))
        {
          auto it = varExp.find(v);
          if (it == varExp.end())
          {
            continue;
          }
          for (const Node& lit : it->second)
          {
            if (inE.insert(lit).second)
            {
              e.push_back(lit);
            }
          }
        }
      }
    }
    sterms.push_back(s);
    exp.push_back(e);
  }
}

bool ExtTheory::doInferencesInternal(int effort,
                                     const std::vector<Node>& terms,
                                     std::vector<Node>& nred)
{
  std::vector<Node> sterms;
  std::vector<std::vector<Node>> exp;
  getSubstitutedTerms(effort, terms, sterms, exp);
  bool addedLemma = false;
  for (size_t i = 0, size = terms.size(); i < size; ++i)
  {
    const Node& t = terms[i];
    if (sterms[i] == t)
    {
      nred.push_back(t);
      continue;
    }
    Node sr = rewrite(sterms[i]);
    ExtReducedId reason = ExtReducedId::UNKNOWN;
    if (!d_callback.isExtfReduced(effort, sr, t, exp[i], reason))
    {
      nred.push_back(t);
      continue;
    }
    markInactive(t, reason, true);
    Node eq = t.eqNode(sr);
    Node lem = exp[i].empty() ? eq : nodeManager()->mkAnd(exp[i]).impNode(eq);
    if (sendLemma(TrustNode::mkTrustLemma(lem, this), InferenceId::EXTT_SIMPLIFY))
    {
      addedLemma = true;
    }
  }
  return addedLemma;
}

bool ExtTheory::doInferences(int effort,
                             const std::vector<Node>& terms,
                             std::vector<Node>& nred)
{
  return !terms.empty() && doInferencesInternal(effort, terms, nred);
}

bool ExtTheory::doInferences(int effort, std::vector<Node>& nred)
{
  return doInferencesInternal(effort, getActive(), nred);
}

bool ExtTheory::sendLemma(TrustNode lem, InferenceId id)
{
  Node proven = lem.getProven();
  if (d_sentLemmas.contains(proven) || !d_im.trustedLemma(lem, id))
  {
    return false;
  }
  d_sentLemmas.insert(proven);
  return true;
}

std::vector<Node> ExtTheory::getActive() const
{
  std::vector<Node> active;
  for (const auto& [t, isActive] : d_extTerms)
  {
    if (isActive && !isContextIndependentInactive(t))
    {
      active.push_back(t);
    }
  }
  return active;
}

std::vector<Node> ExtTheory::getActive(Kind k) const
{
  std::vector<Node> active;
  for (const auto& [t, isActive] : d_extTerms)
  {
    if (isActive && t.getKind() == k && !isContextIndependentInactive(t))
    {
      active.push_back(t);
    }
  }
  return active;
}

void ExtTheory::getTerms(std::vector<Node>& terms) const
{
  for (const auto& entry : d_extTerms)
  {
    terms.push_back(entry.first);
  }
}

bool ExtTheory::hasActiveTerm() const { return !d_activeMarker.get().isNull(); }

bool ExtTheory::isActive(Node n) const
{
  ExtReducedId rid = ExtReducedId::UNKNOWN;
  return isActive(n, rid);
}

bool ExtTheory::isActive(Node n, ExtReducedId& rid) const
{
  auto it = d_extTerms.find(n);
  if (it == d_extTerms.end())
  {
    return false;
  }
  if (it->second)
  {
    return !isContextIndependentInactive(n, rid);
  }
  rid = d_reducedIds.find(n)->second;
  return false;
}

std::shared_ptr<ProofNode> ExtTheory::getProofFor(Node fact)
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  if (pnm == nullptr)
  {
    return nullptr;
  }
  Node conc = fact;
  std::vector<Node> prems;
  if (fact.getKind() == kind::IMPLIES)
  {
    conc = fact[1];
    if (fact[0].getKind() == kind::AND)
    {
      prems.insert(prems.end(), fact[0].begin(), fact[0].end());
    }
    else
    {
      prems.push_back(fact[0]);
    }
  }
  Node res = pnm->getChecker()->checkDebug(
      ProofRule::MACRO_SR_PRED_INTRO, prems, {conc}, conc, "extt-proof");
  if (res.isNull())
  {
    return nullptr;
  }
  CDProof proof(d_env, nullptr, "CDProof", true);
  proof.addStep(conc, ProofRule::MACRO_SR_PRED_INTRO, prems, {conc});
  if (!prems.empty())
  {
    proof.addStep(fact, ProofRule::SCOPE, {conc}, prems);
  }
  return proof.getProofFor(fact);
}

std::string ExtTheory::identify() const { return "ExtTheory"; }

}  // namespace tovra::internal::theory
