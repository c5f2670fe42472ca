// The search: restarts, the CDCL(T) loop with its final theory check,
// first-UIP conflict analysis with minimisation, decisions, activities,
// learned-clause reduction and simplification at decision level 0.
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "prop/minisat/core/solver.h"
#include "prop/minisat/mtl/print_formatted.h"
#include "prop/minisat/mtl/sort.h"
#include "prop/sat_proof_manager.h"
#include "prop/theory_proxy.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"

namespace tovra::internal::Minisat {

namespace {

/**
 * The Luby sequence: y to the power 0, 0, 1, 0, 0, 1, 2, 0, 0, 1, ... for
 * x = 0, 1, 2, ...
 */
double luby(double y, int32_t x)
{
  int32_t size;
  int32_t seq;
  for (size = 1, seq = 0; size < x + 1; seq++, size = 2 * size + 1)
  {
  }
  while (size - 1 != x)
  {
    size = (size - 1) >> 1;
    seq--;
    x = x % size;
  }
  return std::pow(y, seq);
}

/** Removable clauses by activity; binary clauses last, never removed. */
struct reduceDB_lt
{
  ClauseAllocator& ca;
  explicit reduceDB_lt(ClauseAllocator& c) : ca(c) {}
  bool operator()(CRef x, CRef y) const
  {
    return ca[x].size() > 2
           && (ca[y].size() == 2 || ca[x].activity() < ca[y].activity());
  }
};

const char* const s_rule
    = "========================================================================"
      "=======\n";

}  // namespace

lbool Solver::solve_()
{
  BusyScope scope(busy);
  model.clear();
  finalConflict.clear();
  if (!ok) return l_False;
  // Assumptions are decided from level 0 on, one level each.
  cancelUntil(0);

  counters.solves++;
  learntLimit = persistentClauses.size() * learntSizeFactor;
  learntAdjustConfl = learntSizeAdjustStartConfl;
  learntAdjustCount = static_cast<int32_t>(learntAdjustConfl);

  if (verbosity >= 1)
  {
    diag() << "============================[ Search Statistics "
           "]=============================\n"
        << "| Conflicts |          ORIGINAL         |          LEARNT          "
           "| Progress |\n"
        << "|           |    Vars  Clauses Literals |    Limit  Clauses Lit/Cl "
           "|          |\n"
        << s_rule;
  }

  lbool status = l_Undef;
  for (int32_t currRestarts = 0;; currRestarts++)
  {
    double base = lubyRestart ? luby(restartInc, currRestarts)
                              : std::pow(restartInc, currRestarts);
    double limit = base * restartFirst;
    int32_t nofConflicts
        = limit <= static_cast<double>(std::numeric_limits<int32_t>::max())
              ? static_cast<int32_t>(limit)
              : -1;
    // A limit of 0 (restart base 0) restarts before the first decision:
    // searching with it again and again would never end.
    if (nofConflicts == 0)
    {
      nofConflicts = 1;
    }
    status = search(nofConflicts);
    if (!withinBudget() || status != l_Undef) break;
  }
  if (!withinBudget()) status = l_Undef;

  if (verbosity >= 1) diag() << s_rule << std::flush;

  if (status == l_True)
  {
    model.growTo(nVars());
    for (int32_t i = 0; i < nVars(); i++) model[i] = value(i);
  }
  else if (status == l_False && finalConflict.size() == 0)
  {
    ok = false;
  }
  return status;
}

lbool Solver::search(int32_t nofConflicts)
{
  counters.starts++;
  TheoryCheckType checkType = CHECK_STANDARD;
  int32_t conflictC = 0;
  vec<Lit> learntClause;

  for (;;)
  {
    CRef confl = propagate(checkType);
    if (confl != CRef_Undef)
    {
      counters.conflicts++;
      conflictC++;
      if (decisionLevel() == 0)
      {
        if (needProof())
        {
          if (confl == CRef_Lazy)
          {
            pfManager->finalizeProof();
          }
          else
          {
            pfManager->finalizeProof(ca[confl], false);
          }
        }
        return l_False;
      }

      learntClause.clear();
      int32_t backtrackLevel;
      int32_t maxLevel = analyze(confl, learntClause, backtrackLevel);
      cancelUntil(backtrackLevel);

      if (learntClause.size() == 1)
      {
        uncheckedEnqueue(learntClause[0]);
        if (needProof()) pfManager->endResChain(learntClause[0]);
        if (proxy != nullptr)
        {
          prop::SatClause unit{
              toSatLiteral(learntClause[0])};
          proxy->notifySatClause(unit);
        }
      }
      else
      {
        int32_t clauseLevel = assertionLevelOnly() ? assertionLevel : maxLevel;
        CRef cr = ca.alloc(clauseLevel, learntClause, true);
        if (proxy != nullptr)
        {
          prop::SatClause clause;
          toSatClause(ca[cr], clause);
          proxy->notifySatClause(clause);
        }
        addRemovable(cr);
        attachClause(cr);
        claBumpActivity(ca[cr]);
        uncheckedEnqueue(learntClause[0], cr);
        if (needProof()) pfManager->endResChain(ca[cr]);
      }

      varDecayActivity();
      claDecayActivity();

      if (--learntAdjustCount == 0)
      {
        learntAdjustConfl *= learntSizeAdjustInc;
        learntAdjustCount = static_cast<int32_t>(learntAdjustConfl);
        learntLimit *= learntSizeInc;
        if (verbosity >= 1) printProgressLine();
      }
      checkType = CHECK_STANDARD;
      continue;
    }

    if (checkType == CHECK_FULL)
    {
      bool decisionsLeft
          = decisionLevel() < assumptions.size()
            || (proxy != nullptr && !proxy->isDecisionEngineDone());
      if (decisionsLeft && (!orderHeap.empty() || qhead < trail.size()))
      {
        // The full check left work for the decisions or the propagation.
        checkType = CHECK_STANDARD;
        continue;
      }
      if (recheck) continue;
      return l_True;
    }

    if ((nofConflicts >= 0 && conflictC >= nofConflicts) || !withinBudget())
    {
      progress = progressEstimate();
      cancelUntil(0);
      if (proxy != nullptr) proxy->notifyRestart();
      return l_Undef;
    }

    if (decisionLevel() == 0 && !simplify()) return l_False;

    if (static_cast<double>(removableClauses.size() - binaryRemovable
                            - nAssigns())
        >= learntLimit)
    {
      reduceDB();
    }

    Lit next = lit_Undef;
    while (decisionLevel() < assumptions.size())
    {
      Lit p = assumptions[decisionLevel()];
      if (value(p) == l_True)
      {
        // An empty level keeps levels and assumption indexes aligned.
        newDecisionLevel();
      }
      else if (value(p) == l_False)
      {
        analyzeFinal(~p, finalConflict);
        return l_False;
      }
      else
      {
        next = p;
        break;
      }
    }

    if (next == lit_Undef)
    {
      next = pickBranchLit();
      if (next == lit_Undef)
      {
        checkType = CHECK_FULL;
        continue;
      }
    }

    newDecisionLevel();
    uncheckedEnqueue(next);
    checkType = CHECK_STANDARD;
  }
}

void Solver::printProgressLine()
{
  int32_t rootAssigns = trailLimits.size() == 0 ? trail.size() : trailLimits[0];
  printFormatted(
      diag(),
      "| %9d | %7d %8d %8d | %8d %8d %6.0f | %6.3f %% |\n",
      static_cast<int32_t>(counters.conflicts),
      static_cast<int32_t>(counters.decVars) - rootAssigns,
      persistentClauses.size(),
      static_cast<int32_t>(counters.clausesLiterals),
      static_cast<int32_t>(learntLimit),
      removableClauses.size(),
      removableClauses.size() == 0
          ? 0.0
          : static_cast<double>(counters.learntsLiterals)
                / removableClauses.size(),
      progressEstimate() * 100);
}

bool Solver::withinBudget()
{
  if (proxy != nullptr) proxy->spendResource(Resource::SatConflictStep);
  return !asynchInterrupt
         && (conflictBudget < 0
             || static_cast<uint64_t>(conflictBudget) > counters.conflicts)
         && (propagationBudget < 0
             || static_cast<uint64_t>(propagationBudget)
                    > counters.propagations);
}

int32_t Solver::analyze(CRef confl, vec<Lit>& outLearnt, int32_t& outBtLevel)
{
  int32_t pathC = 0;
  Lit p = lit_Undef;
  int32_t maxLevel = 0;
  outLearnt.push();
  int32_t index = trail.size() - 1;
  if (needProof()) pfManager->startResChain(ca[confl]);

  do
  {
    Clause& c = ca[confl];
    maxLevel = std::max(maxLevel, c.level());
    if (c.removable()) claBumpActivity(c);

    for (int32_t j = p == lit_Undef ? 0 : 1; j < c.size(); j++)
    {
      Lit q = c[j];
      Var v = var(q);
      if (seen[v]) continue;
      if (level(v) > 0)
      {
        varBumpActivity(v);
        seen[v] = 1;
        if (level(v) >= decisionLevel())
        {
          pathC++;
        }
        else
        {
          outLearnt.push(q);
        }
      }
      else
      {
        maxLevel = std::max(maxLevel, userLevel(v));
        if (needProof()) pfManager->addResolutionStep(q, false);
      }
    }

    // The next literal of the current level to resolve on.
    while (!seen[var(trail[index--])])
    {
    }
    p = trail[index + 1];
    seen[var(p)] = 0;
    pathC--;
    if (pathC > 0)
    {
      // May build a lazy reason, which can move the arena.
      confl = reason(var(p));
      if (needProof()) pfManager->addResolutionStep(ca[confl], p);
    }
  } while (pathC > 0);
  outLearnt[0] = ~p;

  outLearnt.copyTo(analyzeToClear);
  int32_t sizeBefore = outLearnt.size();
  if (ccminMode == 2)
  {
    uint32_t abstractLevels = 0;
    for (int32_t i = 1; i < outLearnt.size(); i++)
    {
      abstractLevels |= abstractLevel(var(outLearnt[i]));
    }
    int32_t i;
    int32_t j;
    for (i = j = 1; i < outLearnt.size(); i++)
    {
      Var v = var(outLearnt[i]);
      if (varData[v].reason == CRef_Undef
          || !litRedundant(outLearnt[i], abstractLevels))
      {
        outLearnt[j++] = outLearnt[i];
      }
      else
      {
        if (needProof()) pfManager->addResolutionStep(outLearnt[i], true);
        maxLevel = std::max(maxLevel, userLevel(v));
      }
    }
    outLearnt.shrink(i - j);
  }
  else if (ccminMode != 0)
  {
    Unreachable() << "basic conflict clause minimisation is not supported";
  }
  counters.maxLiterals += sizeBefore;
  counters.totLiterals += outLearnt.size();

  if (outLearnt.size() == 1)
  {
    outBtLevel = 0;
  }
  else
  {
    int32_t maxI = 1;
    for (int32_t i = 2; i < outLearnt.size(); i++)
    {
      if (level(var(outLearnt[i])) > level(var(outLearnt[maxI]))) maxI = i;
    }
    Lit swap = outLearnt[maxI];
    outLearnt[maxI] = outLearnt[1];
    outLearnt[1] = swap;
    outBtLevel = level(var(swap));
  }

  for (int32_t j = 0; j < analyzeToClear.size(); j++)
  {
    seen[var(analyzeToClear[j])] = 0;
  }
  return maxLevel;
}

bool Solver::litRedundant(Lit p, uint32_t abstractLevels)
{
  analyzeStack.clear();
  analyzeStack.push(p);
  int32_t top = analyzeToClear.size();
  while (analyzeStack.size() > 0)
  {
    CRef cr = reason(var(analyzeStack.last()));
    analyzeStack.pop();
    const Clause& c = ca[cr];
    for (int32_t i = 1; i < c.size(); i++)
    {
      Lit q = c[i];
      Var v = var(q);
      if (seen[v] || level(v) == 0) continue;
      if (varData[v].reason != CRef_Undef
          && (abstractLevel(v) & abstractLevels) != 0)
      {
        seen[v] = 1;
        analyzeStack.push(q);
        analyzeToClear.push(q);
      }
      else
      {
        for (int32_t j = top; j < analyzeToClear.size(); j++)
        {
          seen[var(analyzeToClear[j])] = 0;
        }
        analyzeToClear.shrink(analyzeToClear.size() - top);
        return false;
      }
    }
  }
  return true;
}

void Solver::analyzeFinal(Lit p, vec<Lit>& outConflict)
{
  outConflict.clear();
  outConflict.push(p);
  if (decisionLevel() == 0) return;
  seen[var(p)] = 1;
  for (int32_t i = trail.size() - 1; i >= trailLimits[0]; i--)
  {
    Var x = var(trail[i]);
    if (!seen[x]) continue;
    if (varData[x].reason == CRef_Undef)
    {
      outConflict.push(~trail[i]);
    }
    else
    {
      const Clause& c = ca[reason(x)];
      for (int32_t j = 1; j < c.size(); j++)
      {
        if (level(var(c[j])) > 0) seen[var(c[j])] = 1;
      }
    }
    seen[x] = 0;
  }
  seen[var(p)] = 0;
}

Lit Solver::pickBranchLit()
{
  if (proxy != nullptr)
  {
    // Requests of the theories and the decision engine come first.
    for (;;)
    {
      bool requirePhase = false;
      bool stopSearch = false;
      Lit next = toMinisatLit(
          proxy->getNextDecisionRequest(requirePhase, stopSearch));
      if (stopSearch) return lit_Undef;
      if (next == lit_Undef) break;
      Var v = var(next);
      if (!requirePhase && (polarity[v] & 0x2) != 0)
      {
        next = mkLit(v, (polarity[v] & 0x1) != 0);
      }
      if (value(next) == l_Undef)
      {
        counters.decisions++;
        return next;
      }
    }
  }

  Var next = var_Undef;
  if (drand(randomSeed) < randomVarFreq && !orderHeap.empty())
  {
    next = orderHeap[irand(randomSeed, orderHeap.size())];
    if (value(next) == l_Undef && decisionVar[next])
    {
      counters.rndDecisions++;
    }
  }
  // Assigned variables stay in the heap until they come to the top.
  while (next == var_Undef || value(next) != l_Undef || !decisionVar[next])
  {
    if (orderHeap.empty()) return lit_Undef;
    next = orderHeap.removeMin();
  }
  counters.decisions++;
  bool s
      = randomPolarity ? drand(randomSeed) < 0.5 : (polarity[next] & 0x1) != 0;
  return mkLit(next, s);
}

void Solver::reduceDB()
{
  double extraLim = claInc / removableClauses.size();
  sort(removableClauses, reduceDB_lt(ca));
  int32_t i;
  int32_t j;
  for (i = j = 0; i < removableClauses.size(); i++)
  {
    CRef cr = removableClauses[i];
    Clause& c = ca[cr];
    if (c.size() > 2 && !locked(cr)
        && (i < removableClauses.size() / 2 || c.activity() < extraLim))
    {
      removeClause(cr);
    }
    else
    {
      removableClauses[j++] = cr;
    }
  }
  removableClauses.shrink(i - j);
  checkGarbage();
}

void Solver::removeSatisfied(vec<CRef>& cs)
{
  int32_t i;
  int32_t j;
  for (i = j = 0; i < cs.size(); i++)
  {
    const Clause& c = ca[cs[i]];
    // Only a literal true at the clause's own user level or below
    // satisfies it for as long as the clause lives.
    bool satisfiedForGood = false;
    for (int32_t k = 0; k < c.size(); k++)
    {
      if (value(c[k]) == l_True && userLevel(var(c[k])) <= c.level())
      {
        satisfiedForGood = true;
        break;
      }
    }
    if (satisfiedForGood)
    {
      removeClause(cs[i]);
    }
    else
    {
      cs[j++] = cs[i];
    }
  }
  cs.shrink(i - j);
}

void Solver::rebuildOrderHeap()
{
  vec<Var> vs;
  for (Var v = 0; v < nVars(); v++)
  {
    if (decisionVar[v] && value(v) == l_Undef) vs.push(v);
  }
  orderHeap.build(vs);
}

bool Solver::simplify()
{
  if (!ok) return false;
  {
    BusyScope scope(busy);
    if (propagate(CHECK_BOOL_ONLY) != CRef_Undef)
    {
      ok = false;
      return false;
    }
  }
  if (nAssigns() == simpAssigns || simpProps > 0) return true;

  removeSatisfied(removableClauses);
  countBinaryRemovable();
  if (simplifyPersistent) removeSatisfied(persistentClauses);
  checkGarbage();
  rebuildOrderHeap();
  simpAssigns = nAssigns();
  simpProps = static_cast<int64_t>(counters.clausesLiterals
                                   + counters.learntsLiterals);
  return true;
}

double Solver::progressEstimate() const
{
  double prog = 0;
  double f = 1.0 / nVars();
  for (int32_t i = 0; i <= decisionLevel(); i++)
  {
    int32_t beg = i == 0 ? 0 : trailLimits[i - 1];
    int32_t end = i == decisionLevel() ? trail.size() : trailLimits[i];
    prog += std::pow(f, i) * (end - beg);
  }
  return prog / nVars();
}

}  // namespace tovra::internal::Minisat
