#include "prop/minisat/simp/simp_solver.h"

#include <ostream>

#include "options/options.h"
#include "prop/minisat/mtl/print_formatted.h"
#include "prop/minisat/simp/simp_options.h"
#include "util/fatal_stream.h"

namespace tovra::internal::Minisat {

namespace {

/** Removes the first occurrence of elem, keeping the order. */
template <class T>
void removeElem(vec<T>& ts, const T& elem)
{
  int32_t j = 0;
  while (j < ts.size() && ts[j] != elem) j++;
  for (; j < ts.size() - 1; j++) ts[j] = ts[j + 1];
  ts.pop();
}

bool contains(const Clause& c, Lit p)
{
  for (int32_t i = 0; i < c.size(); i++)
  {
    if (c[i] == p) return true;
  }
  return false;
}

}  // namespace

SimpSolver::SimpSolver(Env& env,
                       prop::TheoryProxy* proxy,
                       context::Context* context,
                       prop::PropPfManager* ppm,
                       bool enableIncremental,
                       std::ostream& out)
    : Solver(env, proxy, context, ppm, enableIncremental, out),
      grow(opt_grow.value),
      clauseLim(opt_clause_lim.value),
      subsumptionLim(opt_subsumption_lim.value),
      simpGarbageFrac(opt_simp_garbage_frac.value),
      useSimplification(!enableIncremental
                        && options().prop.minisatSimplification
                               != options::MinisatSimpMode::None
                        && ppm == nullptr && !options().smt.produceUnsatCores),
      occurrences(ClauseDeleted(ca)),
      eliminationHeap(ElimLt(literalCounts)),
      trailChecked(0),
      touchedCount(0),
      unitProbe(CRef_Undef)
{
  ca.extra_clause_field = true;
  vec<Lit> dummy;
  dummy.push(lit_Undef);
  unitProbe = ca.alloc(0, dummy, false);
  simplifyPersistent = false;
  trackQueued = useSimplification;

  // The constant variables made by the core.
  for (Var v = 0; v < nVars(); v++)
  {
    frozenVars.push(1);
    eliminatedFlags.push(0);
    if (useSimplification)
    {
      literalCounts.push(0);
      literalCounts.push(0);
      occurrences.init(v);
      touchedVars.push(0);
      eliminationHeap.insert(v);
    }
  }
}

SimpSolver::~SimpSolver() {}

Var SimpSolver::newVar(bool sign, bool dvar, bool isTheoryAtom, bool canErase)
{
  Var v = Solver::newVar(sign, dvar, isTheoryAtom);
  frozenVars.push(static_cast<char>(!canErase));
  eliminatedFlags.push(0);
  if (useSimplification)
  {
    literalCounts.push(0);
    literalCounts.push(0);
    occurrences.init(v);
    touchedVars.push(0);
    eliminationHeap.insert(v);
  }
  return v;
}

bool SimpSolver::addClause_(vec<Lit>& ps, bool removable, prop::ClauseId& id)
{
  for (int32_t i = 0; i < ps.size(); i++)
  {
    AlwaysAssert(!isEliminated(var(ps[i])))
        << "a clause over an eliminated variable; variables used again "
           "later must be made with canErase false";
  }
  int32_t nclauses = persistentClauses.size();
  if (!Solver::addClause_(ps, removable, id)) return false;
  if (useSimplification && persistentClauses.size() == nclauses + 1)
  {
    registerClause(persistentClauses.last());
  }
  return true;
}

void SimpSolver::registerClause(CRef cr)
{
  const Clause& c = ca[cr];
  subsumptionWork.insert(cr);
  for (int32_t i = 0; i < c.size(); i++)
  {
    Var v = var(c[i]);
    occurrences[v].push(cr);
    literalCounts[toInt(c[i])]++;
    touchedVars[v] = 1;
    touchedCount++;
    if (eliminationHeap.inHeap(v)) eliminationHeap.percolateDown(v);
  }
}

void SimpSolver::registerQueuedPersistent()
{
  for (int32_t i = 0; i < queuedPersistent.size(); i++)
  {
    if (ca[queuedPersistent[i]].mark() == 0)
      registerClause(queuedPersistent[i]);
  }
  queuedPersistent.clear();
}

void SimpSolver::updateElimHeap(Var v)
{
  if (eliminationHeap.inHeap(v)
      || (!frozenVars[v] && !isEliminated(v) && value(v) == l_Undef))
  {
    eliminationHeap.update(v);
  }
}

void SimpSolver::removeClause(CRef cr)
{
  const Clause& c = ca[cr];
  if (useSimplification)
  {
    for (int32_t i = 0; i < c.size(); i++)
    {
      literalCounts[toInt(c[i])]--;
      updateElimHeap(var(c[i]));
      occurrences.markDirty(var(c[i]));
    }
  }
  Solver::removeClause(cr);
}

bool SimpSolver::strengthenClause(CRef cr, Lit l)
{
  Clause& c = ca[cr];
  subsumptionWork.insert(cr);
  if (c.size() == 2)
  {
    removeClause(cr);
    c.strengthen(l);
  }
  else
  {
    detachClause(cr, true);
    c.strengthen(l);
    attachClause(cr);
    removeElem(occurrences[var(l)], cr);
    literalCounts[toInt(l)]--;
    updateElimHeap(var(l));
  }
  if (c.size() == 1)
  {
    Lit u = c[0];
    if (value(u) == l_False) return false;
    if (value(u) == l_Undef) uncheckedEnqueue(u);
    return propagate(CHECK_BOOL_ONLY) == CRef_Undef;
  }
  return true;
}

bool SimpSolver::merge(const Clause& ps, const Clause& qs, Var v, vec<Lit>& out)
{
  out.clear();
  bool psSmaller = ps.size() < qs.size();
  const Clause& longer = psSmaller ? qs : ps;
  const Clause& shorter = psSmaller ? ps : qs;
  for (int32_t i = 0; i < shorter.size(); i++)
  {
    if (var(shorter[i]) == v) continue;
    bool skip = false;
    for (int32_t j = 0; j < longer.size(); j++)
    {
      if (var(longer[j]) == var(shorter[i]))
      {
        if (longer[j] == ~shorter[i]) return false;
        skip = true;
        break;
      }
    }
    if (!skip) out.push(shorter[i]);
  }
  for (int32_t i = 0; i < longer.size(); i++)
  {
    if (var(longer[i]) != v) out.push(longer[i]);
  }
  return true;
}

bool SimpSolver::merge(const Clause& ps, const Clause& qs, Var v, int32_t& size)
{
  bool psSmaller = ps.size() < qs.size();
  const Clause& longer = psSmaller ? qs : ps;
  const Clause& shorter = psSmaller ? ps : qs;
  size = longer.size() - 1;
  for (int32_t i = 0; i < shorter.size(); i++)
  {
    if (var(shorter[i]) == v) continue;
    bool skip = false;
    for (int32_t j = 0; j < longer.size(); j++)
    {
      if (var(longer[j]) == var(shorter[i]))
      {
        if (longer[j] == ~shorter[i]) return false;
        skip = true;
        break;
      }
    }
    if (!skip) size++;
  }
  return true;
}

void SimpSolver::gatherTouchedClauses()
{
  if (touchedCount == 0) return;
  for (int32_t i = 0; i < subsumptionWork.size(); i++)
  {
    if (ca[subsumptionWork[i]].mark() == 0) ca[subsumptionWork[i]].mark(2);
  }
  for (Var v = 0; v < touchedVars.size(); v++)
  {
    if (!touchedVars[v]) continue;
    const vec<CRef>& cs = occurrences.lookupClean(v);
    for (int32_t j = 0; j < cs.size(); j++)
    {
      if (ca[cs[j]].mark() == 0)
      {
        subsumptionWork.insert(cs[j]);
        ca[cs[j]].mark(2);
      }
    }
    touchedVars[v] = 0;
  }
  for (int32_t i = 0; i < subsumptionWork.size(); i++)
  {
    if (ca[subsumptionWork[i]].mark() == 2) ca[subsumptionWork[i]].mark(0);
  }
  touchedCount = 0;
}

bool SimpSolver::backwardSubsumptionCheck()
{
  while (subsumptionWork.size() > 0 || trailChecked < trail.size())
  {
    if (asynchInterrupt)
    {
      subsumptionWork.clear();
      trailChecked = trail.size();
      return true;
    }
    if (subsumptionWork.size() == 0)
    {
      // Subsume with the next root-level fact.
      Clause& probe = ca[unitProbe];
      probe[0] = trail[trailChecked++];
      probe.calcAbstraction();
      subsumptionWork.insert(unitProbe);
    }

    CRef cr = subsumptionWork.peek();
    subsumptionWork.pop();
    const Clause& c = ca[cr];
    if (c.mark()) continue;

    // Walk the shortest occurrence list among c's variables.
    Var best = var(c[0]);
    for (int32_t i = 1; i < c.size(); i++)
    {
      if (occurrences[var(c[i])].size() < occurrences[best].size())
      {
        best = var(c[i]);
      }
    }
    vec<CRef>& cs = occurrences.lookupClean(best);
    for (int32_t j = 0; j < cs.size(); j++)
    {
      if (c.mark()) break;
      CRef dr = cs[j];
      const Clause& d = ca[dr];
      // A clause never subsumes or strengthens one of a lower user level.
      if (d.mark() || dr == cr
          || (subsumptionLim != -1 && d.size() >= subsumptionLim)
          || d.level() < c.level())
      {
        continue;
      }
      Lit l = c.subsumes(d);
      if (l == lit_Undef)
      {
        removeClause(dr);
      }
      else if (l != lit_Error)
      {
        if (!strengthenClause(dr, ~l)) return false;
        // The list lost dr when it holds the strengthened variable.
        if (var(l) == best) j--;
      }
    }
  }
  return true;
}

void SimpSolver::mkElimClause(Var v, const Clause& c)
{
  int32_t first = eliminationStack.size();
  int32_t vPos = -1;
  for (int32_t i = 0; i < c.size(); i++)
  {
    eliminationStack.push(static_cast<uint32_t>(toInt(c[i])));
    if (var(c[i]) == v) vPos = i + first;
  }
  // The eliminated variable's literal goes first.
  uint32_t tmp = eliminationStack[vPos];
  eliminationStack[vPos] = eliminationStack[first];
  eliminationStack[first] = tmp;
  eliminationStack.push(static_cast<uint32_t>(c.size()));
}

void SimpSolver::mkElimClause(Lit x)
{
  eliminationStack.push(static_cast<uint32_t>(toInt(x)));
  eliminationStack.push(1);
}

bool SimpSolver::eliminateVar(Var v)
{
  const vec<CRef>& cls = occurrences.lookupClean(v);
  vec<CRef> pos;
  vec<CRef> neg;
  for (int32_t i = 0; i < cls.size(); i++)
  {
    (contains(ca[cls[i]], mkLit(v)) ? pos : neg).push(cls[i]);
  }

  // Give up when the resolvents would outnumber the clauses by more than
  // grow, or one would be too long.
  int32_t cnt = 0;
  int32_t clauseSize = 0;
  for (int32_t i = 0; i < pos.size(); i++)
  {
    for (int32_t j = 0; j < neg.size(); j++)
    {
      if (merge(ca[pos[i]], ca[neg[j]], v, clauseSize)
          && (++cnt > cls.size() + grow
              || (clauseLim != -1 && clauseSize > clauseLim)))
      {
        return true;
      }
    }
  }

  eliminatedFlags[v] = 1;
  setDecisionVar(v, false);

  if (pos.size() > neg.size())
  {
    for (int32_t i = 0; i < neg.size(); i++) mkElimClause(v, ca[neg[i]]);
    mkElimClause(mkLit(v));
  }
  else
  {
    for (int32_t i = 0; i < pos.size(); i++) mkElimClause(v, ca[pos[i]]);
    mkElimClause(~mkLit(v));
  }

  for (int32_t i = 0; i < cls.size(); i++) removeClause(cls[i]);

  for (int32_t i = 0; i < pos.size(); i++)
  {
    for (int32_t j = 0; j < neg.size(); j++)
    {
      bool removable = ca[pos[i]].removable() && ca[neg[j]].removable();
      prop::ClauseId id = prop::errorClauseId;
      if (merge(ca[pos[i]], ca[neg[j]], v, addTmp)
          && !addClause_(addTmp, removable, id))
      {
        return false;
      }
    }
  }

  occurrences[v].clear(true);
  if (watches[mkLit(v)].size() == 0) watches[mkLit(v)].clear(true);
  if (watches[~mkLit(v)].size() == 0) watches[~mkLit(v)].clear(true);

  return backwardSubsumptionCheck();
}

bool SimpSolver::eliminate(bool turnOffElim)
{
  if (!simplify()) return false;
  if (!useSimplification) return true;

  bool varElim = options().prop.minisatSimplification
                 != options::MinisatSimpMode::ClauseElim;
  while (ok
         && (touchedCount > 0 || trailChecked < trail.size()
             || eliminationHeap.size() > 0))
  {
    gatherTouchedClauses();
    if ((subsumptionWork.size() > 0 || trailChecked < trail.size())
        && !backwardSubsumptionCheck())
    {
      ok = false;
      break;
    }
    if (asynchInterrupt)
    {
      eliminationHeap.clear();
      break;
    }
    while (!eliminationHeap.empty())
    {
      Var elim = eliminationHeap.removeMin();
      if (asynchInterrupt) break;
      if (isEliminated(elim) || value(elim) != l_Undef) continue;
      if (varElim && !frozenVars[elim] && !eliminateVar(elim))
      {
        ok = false;
        break;
      }
      checkGarbage(simpGarbageFrac);
    }
  }

  if (turnOffElim)
  {
    turnOffSimplification();
  }
  else
  {
    cleanUpClauses();
    checkGarbage();
  }

  if (verbosity >= 1 && eliminationStack.size() > 0)
  {
    printFormatted(diag(),
                   "|  Eliminated clauses:     %10.2f Mb                      "
                   "                |\n",
                   static_cast<double>(eliminationStack.size()) * 4 / 1048576);
  }
  return ok;
}

void SimpSolver::turnOffSimplification()
{
  touchedVars.clear(true);
  occurrences.clear(true);
  literalCounts.clear(true);
  eliminationHeap.clear(true);
  subsumptionWork.clear(true);
  queuedPersistent.clear(true);
  useSimplification = false;
  trackQueued = false;
  simplifyPersistent = true;
  ca.extra_clause_field = false;
  rebuildOrderHeap();
  garbageCollect();
}

void SimpSolver::extendModel()
{
  int32_t i = eliminationStack.size() - 1;
  while (i > 0)
  {
    int32_t n = static_cast<int32_t>(eliminationStack[i]);
    int32_t first = i - n;
    bool satisfiedByOthers = false;
    for (int32_t k = i - 1; k > first; k--)
    {
      if (modelValue(toLit(static_cast<int32_t>(eliminationStack[k])))
          != l_False)
      {
        satisfiedByOthers = true;
        break;
      }
    }
    if (!satisfiedByOthers)
    {
      Lit x = toLit(static_cast<int32_t>(eliminationStack[first]));
      model[var(x)] = lbool(!sign(x));
    }
    i = first - 1;
  }
}

lbool SimpSolver::solve_(bool doSimp, bool turnOffSimp)
{
  // The dump and the simplification read the assignment at level 0.
  cancelUntil(0);
  if (options().prop.minisatDumpDimacs)
  {
    toDimacs(out);
    return l_Undef;
  }

  for (int32_t i = 0; i < assumptions.size(); i++)
  {
    AlwaysAssert(!isEliminated(var(assumptions[i])))
        << "an assumption over an eliminated variable; variables used "
           "again later must be made with canErase false";
  }

  vec<Var> extraFrozen;
  lbool result = l_True;
  doSimp = doSimp && useSimplification;
  if (doSimp)
  {
    registerQueuedPersistent();
    // The assumptions' variables must survive this call.
    for (int32_t i = 0; i < assumptions.size(); i++)
    {
      Var v = var(assumptions[i]);
      if (!frozenVars[v])
      {
        frozenVars[v] = 1;
        extraFrozen.push(v);
      }
    }
    if (!eliminate(turnOffSimp))
    {
      result = l_False;
      if (verbosity >= 1)
      {
        diag() << "============================================================"
                  "===================\n";
      }
    }
  }

  if (result == l_True) result = Solver::solve_();
  if (result == l_True) extendModel();

  for (int32_t i = 0; i < extraFrozen.size(); i++)
  {
    frozenVars[extraFrozen[i]] = 0;
    if (useSimplification) updateElimHeap(extraFrozen[i]);
  }
  return result;
}

void SimpSolver::push()
{
  if (useSimplification) turnOffSimplification();
  Solver::push();
}

void SimpSolver::pop()
{
  Solver::pop();
  // Variables made at the popped level are gone.
  frozenVars.shrink(frozenVars.size() - nVars());
  eliminatedFlags.shrink(eliminatedFlags.size() - nVars());
}

void SimpSolver::cleanUpClauses()
{
  occurrences.cleanAllDirty();
  int32_t i;
  int32_t j;
  for (i = j = 0; i < persistentClauses.size(); i++)
  {
    if (ca[persistentClauses[i]].mark() == 0)
    {
      persistentClauses[j++] = persistentClauses[i];
    }
  }
  persistentClauses.shrink(i - j);
}

void SimpSolver::relocAll(ClauseAllocator& to)
{
  if (useSimplification)
  {
    occurrences.cleanAllDirty();
    for (Var v = 0; v < nVars(); v++)
    {
      vec<CRef>& cs = occurrences[v];
      for (int32_t j = 0; j < cs.size(); j++) ca.reloc(cs[j], to);
    }
    // Every queued clause is visited once; deleted ones are dropped.
    for (int32_t n = subsumptionWork.size(); n > 0; n--)
    {
      CRef cr = subsumptionWork.peek();
      subsumptionWork.pop();
      if (ca[cr].mark()) continue;
      ca.reloc(cr, to);
      subsumptionWork.insert(cr);
    }
    ca.reloc(unitProbe, to);
  }
  Solver::relocAll(to);
}

void SimpSolver::garbageCollect()
{
  ClauseAllocator to(ca.size() - ca.wasted());
  cleanUpClauses();
  to.extra_clause_field = ca.extra_clause_field;
  relocAll(to);
  to.moveTo(ca);
}

}  // namespace tovra::internal::Minisat
