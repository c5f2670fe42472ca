// Clause addition, propagation with the theory hooks, the merging of
// clauses that arrive during the search, and reasons built on demand.
#include <algorithm>

#include "options/options.h"
#include "prop/minisat/core/solver.h"
#include "prop/minisat/mtl/sort.h"
#include "prop/sat_proof_manager.h"
#include "prop/theory_proxy.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace tovra::internal::Minisat {

bool Solver::lemma_lt::operator()(Lit x, Lit y) const
{
  lbool xValue = solver.value(x);
  lbool yValue = solver.value(y);
  if (xValue == l_Undef)
  {
    return yValue != l_Undef || x < y;
  }
  if (yValue == l_Undef) return false;
  if (xValue != yValue) return xValue == l_True;
  return solver.trailIndex(var(x)) > solver.trailIndex(var(y));
}

bool Solver::addClause_(vec<Lit>& ps, bool removable, prop::ClauseId& id)
{
  if (!ok) return false;
  if (!busy)
  {
    // Outside a search the trail may still hold the last search's
    // decisions, which the checks below would read as facts.
    cancelUntil(0);
  }

  sort(ps);
  bool levelOnly = assertionLevelOnly();
  bool keepFalse = options().smt.produceUnsatCores || needProof();
  int32_t clauseLevel = removable && !levelOnly ? 0 : assertionLevel;

  // Drop repeats and literals false for good; detect tautologies and
  // clauses satisfied for good.
  Lit p = lit_Undef;
  int32_t falseCount = 0;
  int32_t i;
  int32_t j;
  for (i = j = 0; i < ps.size(); i++)
  {
    Var x = var(ps[i]);
    clauseLevel
        = levelOnly ? assertionLevel : std::max(clauseLevel, introLevel(x));
    if (ps[i] == ~p)
    {
      id = prop::undefClauseId;
      return true;
    }
    lbool v = value(ps[i]);
    if (v == l_True && level(x) == 0 && userLevel(x) == 0)
    {
      id = prop::undefClauseId;
      return true;
    }
    if (ps[i] == p) continue;
    if (v == l_False)
    {
      if (!keepFalse && level(x) == 0 && userLevel(x) == 0) continue;
      falseCount++;
    }
    ps[j++] = p = ps[i];
  }
  ps.shrink(i - j);

  if (busy)
  {
    lemmas.push();
    ps.copyTo(lemmas.last());
    lemmasRemovable.push(removable);
    return true;
  }

  if (falseCount == ps.size())
  {
    if (!keepFalse || ps.size() == 0)
    {
      // The empty clause refutes the clause set whatever the options.
      if (needProof()) pfManager->finalizeProof();
      ok = false;
      return false;
    }
    if (ps.size() == 1)
    {
      if (needProof()) pfManager->finalizeProof(ps[0], true);
      ok = false;
      return false;
    }
  }

  CRef cr = CRef_Undef;
  if (ps.size() >= 2)
  {
    sort(ps, lemma_lt(*this));
    cr = ca.alloc(clauseLevel, ps, false);
    persistentClauses.push(cr);
    attachClause(cr);
    if (needProof() && clauseLevel < assertionLevel)
    {
      prop::SatClause clause;
      for (int32_t k = 0; k < ps.size(); k++)
      {
        clause.push_back(toSatLiteral(ps[k]));
      }
      pfManager->notifyClauseInsertedAtLevel(clause, clauseLevel);
    }
    if ((options().smt.produceUnsatCores || needProof())
        && falseCount == ps.size())
    {
      if (needProof()) pfManager->finalizeProof(ca[cr], true);
      ok = false;
      return false;
    }
  }

  if (ps.size() - falseCount == 1 && value(ps[0]) == l_Undef)
  {
    uncheckedEnqueue(ps[0], cr);
    if (ps.size() == 1)
    {
      if (needProof()) pfManager->registerSatLitAssumption(ps[0]);
      if (proxy != nullptr)
      {
        prop::SatClause unit{toSatLiteral(ps[0])};
        proxy->notifySatClause(unit);
      }
    }
    CRef confl = propagate(CHECK_BOOL_ONLY);
    if (confl != CRef_Undef)
    {
      ok = false;
      if (needProof())
      {
        if (ca[confl].size() == 1)
        {
          pfManager->finalizeProof(ca[confl][0], false);
        }
        else
        {
          pfManager->finalizeProof(ca[confl], false);
        }
      }
    }
    return ok;
  }
  return true;
}

CRef Solver::propagate(TheoryCheckType type)
{
  BusyScope scope(busy);
  recheck = false;

  if (lemmas.size() > 0)
  {
    CRef confl = updateLemmas();
    if (confl != CRef_Undef) return confl;
  }

  if (type == CHECK_FULL)
  {
    if (proxy == nullptr) return CRef_Undef;
    theoryCheck(theory::Theory::EFFORT_FULL);
    propagateTheory();
    if (lemmas.size() > 0)
    {
      recheck = true;
      return updateLemmas();
    }
    recheck = proxy->theoryNeedCheck();
    return CRef_Undef;
  }

  do
  {
    CRef confl = propagateBool();
    if (type == CHECK_STANDARD && confl == CRef_Undef && proxy != nullptr)
    {
      theoryCheck(theory::Theory::EFFORT_STANDARD);
      propagateTheory();
      if (lemmas.size() > 0)
      {
        confl = updateLemmas();
        if (confl != CRef_Undef) return confl;
      }
    }
    else if (lemmas.size() > 0)
    {
      int32_t levelBefore = decisionLevel();
      CRef lemmaConfl = updateLemmas();
      if (lemmaConfl != CRef_Undef) return lemmaConfl;
      // A backtrack of the merge cancels the Boolean conflict.
      if (confl != CRef_Undef && decisionLevel() >= levelBefore) return confl;
    }
    else if (confl != CRef_Undef)
    {
      return confl;
    }
  } while (qhead < trail.size());
  return CRef_Undef;
}

void Solver::theoryCheck(uint32_t effort)
{
  proxy->theoryCheck(static_cast<theory::Theory::Effort>(effort));
}

CRef Solver::propagateBool()
{
  CRef confl = CRef_Undef;
  int32_t numProps = 0;
  watches.cleanAllDirty();
  while (qhead < trail.size())
  {
    Lit p = trail[qhead++];
    vec<Watcher>& ws = watches[p];
    Watcher* i = static_cast<Watcher*>(ws);
    Watcher* j = i;
    Watcher* end = i + ws.size();
    numProps++;
    Lit falseLit = ~p;
    while (i != end)
    {
      // A clause satisfied by its blocker is skipped without touching it.
      Lit blocker = i->blocker;
      if (value(blocker) == l_True)
      {
        *j++ = *i++;
        continue;
      }
      CRef cr = i->cref;
      Clause& c = ca[cr];
      if (c[0] == falseLit)
      {
        c[0] = c[1];
        c[1] = falseLit;
      }
      i++;
      Lit first = c[0];
      Watcher w(cr, first);
      if (first != blocker && value(first) == l_True)
      {
        *j++ = w;
        continue;
      }
      bool moved = false;
      for (int32_t k = 2; k < c.size(); k++)
      {
        if (value(c[k]) != l_False)
        {
          c[1] = c[k];
          c[k] = falseLit;
          watches[~c[1]].push(w);
          moved = true;
          break;
        }
      }
      if (moved) continue;
      *j++ = w;
      if (value(first) == l_False)
      {
        confl = cr;
        qhead = trail.size();
        while (i < end) *j++ = *i++;
      }
      else
      {
        uncheckedEnqueue(first, cr);
      }
    }
    ws.shrink(static_cast<int32_t>(i - j));
  }
  counters.propagations += numProps;
  simpProps -= numProps;
  return confl;
}

void Solver::propagateTheory()
{
  std::vector<prop::SatLiteral>& propagated = theoryPropagated;
  propagated.clear();
  proxy->theoryPropagate(propagated);
  for (const prop::SatLiteral& satLit : propagated)
  {
    Lit p = toMinisatLit(satLit);
    lbool v = value(p);
    if (v == l_Undef)
    {
      uncheckedEnqueue(p, CRef_Lazy);
    }
    else if (v == l_False)
    {
      // Already false: the explanation is a conflict, queued as a lemma.
      prop::SatClause& explanation = explanationTmp;
      explanation.clear();
      proxy->explainPropagation(satLit, explanation);
      addTmp.clear();
      toMinisatClause(explanation, addTmp);
      prop::ClauseId id = prop::errorClauseId;
      addClause_(addTmp, true, id);
    }
  }
}

CRef Solver::updateLemmas()
{
  if (proxy != nullptr) proxy->spendResource(Resource::LemmaStep);

  // First pass: the lowest level at which a queued clause propagates or
  // conflicts; one backtrack serves them all.
  int32_t backtrackLevel = decisionLevel();
  CRef conflict = CRef_Undef;
  int32_t examined = 0;
  while (examined < lemmas.size())
  {
    for (; examined < lemmas.size(); examined++)
    {
      vec<Lit>& lemma = lemmas[examined];
      if (lemma.size() == 0)
      {
        conflict = CRef_Lazy;
        backtrackLevel = 0;
        continue;
      }
      sort(lemma, lemma_lt(*this));
      int32_t lemmaLevel = -1;
      if (lemma.size() == 1)
      {
        lemmaLevel = 0;
      }
      else if (value(lemma[1]) == l_False)
      {
        lemmaLevel = level(var(lemma[1]));
      }
      if (lemmaLevel >= 0
          && !(value(lemma[0]) == l_True && level(var(lemma[0])) <= lemmaLevel))
      {
        backtrackLevel = std::min(backtrackLevel, lemmaLevel);
      }
    }
    // Backtracking may bring more clauses; they are examined in turn.
    cancelUntil(backtrackLevel);
  }

  // Second pass: store the clauses and propagate what they imply.
  int32_t trailSize = trail.size();
  for (int32_t j = 0; j < lemmas.size(); j++)
  {
    vec<Lit>& lemma = lemmas[j];
    bool removable = lemmasRemovable[j];
    CRef lemmaRef = CRef_Undef;
    if (lemma.size() > 1)
    {
      int32_t clauseLevel = assertionLevel;
      if (removable && !assertionLevelOnly())
      {
        clauseLevel = 0;
        for (int32_t k = 0; k < lemma.size(); k++)
        {
          clauseLevel = std::max(clauseLevel, introLevel(var(lemma[k])));
        }
      }
      lemmaRef = ca.alloc(clauseLevel, lemma, removable);
      if (needProof() && clauseLevel < assertionLevel)
      {
        prop::SatClause clause;
        for (int32_t k = 0; k < lemma.size(); k++)
        {
          clause.push_back(toSatLiteral(lemma[k]));
        }
        pfManager->notifyClauseInsertedAtLevel(clause, clauseLevel);
      }
      if (removable)
      {
        addRemovable(lemmaRef);
      }
      else
      {
        persistentClauses.push(lemmaRef);
        if (trackQueued) queuedPersistent.push(lemmaRef);
      }
      attachClause(lemmaRef);
    }
    if (conflict != CRef_Undef || value(lemma[0]) == l_True) continue;
    if (lemma.size() == 1)
    {
      if (value(lemma[0]) == l_False)
      {
        conflict = CRef_Lazy;
        if (needProof()) pfManager->storeUnitConflict(lemma[0]);
      }
      else
      {
        uncheckedEnqueue(lemma[0]);
      }
    }
    else if (value(lemma[1]) == l_False
             && trailIndex(var(lemma[1])) < trailSize)
    {
      if (value(lemma[0]) == l_False)
      {
        conflict = lemmaRef;
      }
      else
      {
        uncheckedEnqueue(lemma[0], lemmaRef);
      }
    }
  }

  lemmas.clear();
  lemmasRemovable.clear();
  return conflict;
}

CRef Solver::reason(Var x)
{
  if (varData[x].reason != CRef_Lazy) return varData[x].reason;

  Lit l = mkLit(x, value(x) != l_True);
  prop::SatClause& explanation = explanationTmp;
  explanation.clear();
  proxy->explainPropagation(toSatLiteral(l),
                            explanation);
  vec<Lit>& clause = reasonTmp;
  clause.clear();
  toMinisatClause(explanation, clause);
  sort(clause, lemma_lt(*this));

  int32_t clauseLevel = assertionLevel;
  if (!assertionLevelOnly())
  {
    clauseLevel = 0;
    for (int32_t k = 0; k < clause.size(); k++)
    {
      clauseLevel = std::max(clauseLevel, introLevel(var(clause[k])));
    }
  }
  // Repeats are neighbours after sorting.
  int32_t i;
  int32_t j;
  for (i = j = 1; i < clause.size(); i++)
  {
    if (clause[i] != clause[j - 1]) clause[j++] = clause[i];
  }
  clause.shrink(i - j);
  // A clause needs two literals to be watched.
  if (clause.size() == 1) clause.push(mkLit(varTrue, true));

  if (needProof() && clauseLevel < assertionLevel)
  {
    pfManager->notifyCurrPropagationInsertedAtLevel(clauseLevel);
  }
  CRef cr = ca.alloc(clauseLevel, clause, true);
  varData[x].reason = cr;
  addRemovable(cr);
  attachClause(cr);
  return cr;
}

}  // namespace tovra::internal::Minisat
