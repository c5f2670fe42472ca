// Construction, variables, clause storage in the arena (attach, detach,
// remove), backtracking, activities, and the arena's garbage collection.
#include "prop/minisat/core/solver.h"

#include <cmath>

#include "context/context.h"
#include "options/options.h"
#include "prop/minisat/core/core_options.h"
#include "prop/sat_proof_manager.h"
#include "prop/theory_proxy.h"
#include "smt/env.h"

namespace tovra::internal::Minisat {

Solver::Solver(Env& env,
               prop::TheoryProxy* proxy,
               context::Context* context,
               prop::PropPfManager* ppm,
               bool enableIncremental,
               std::ostream& out)
    : EnvObj(env),
      proxy(proxy),
      context(context),
      assertionLevel(0),
      varTrue(var_Undef),
      varFalse(var_Undef),
      enableIncremental(enableIncremental),
      recheck(false),
      busy(false),
      verbosity(0),
      varDecay(opt_var_decay.value),
      clauseDecay(opt_clause_decay.value),
      randomVarFreq(opt_random_var_freq.value),
      randomSeed(opt_random_seed.value),
      lubyRestart(opt_luby_restart.value),
      ccminMode(checkedCcminMode(opt_ccmin_mode.value)),
      phaseSaving(opt_phase_saving.value),
      randomPolarity(false),
      randomInitActivity(opt_rnd_init_act.value),
      garbageFrac(opt_garbage_frac.value),
      restartFirst(opt_restart_first.value),
      restartInc(opt_restart_inc.value),
      learntSizeFactor(1.0 / 3.0),
      learntSizeInc(1.1),
      learntSizeAdjustStartConfl(100),
      learntSizeAdjustInc(1.5),
      ok(true),
      claInc(1.0),
      varInc(1.0),
      watches(WatcherDeleted(ca)),
      qhead(0),
      simpAssigns(-1),
      simpProps(0),
      orderHeap(VarOrderLt(activity)),
      progress(0.0),
      simplifyPersistent(!enableIncremental),
      ca(1u << 20),
      learntLimit(0),
      learntAdjustConfl(0),
      learntAdjustCount(0),
      conflictBudget(-1),
      propagationBudget(-1),
      asynchInterrupt(false),
      trackQueued(false),
      out(out)
{
  if (ppm != nullptr)
  {
    pfManager = std::make_unique<prop::SatProofManager>(
        env, this, proxy != nullptr ? proxy->getCnfStream() : nullptr, ppm);
  }
  // The constants: fixed at decision level 0 and user level 0 for good,
  // never decided.
  varTrue = newVar(true, false, false);
  varFalse = newVar(false, false, false);
  uncheckedEnqueue(mkLit(varTrue, false));
  uncheckedEnqueue(mkLit(varFalse, true));
}

void Solver::setParameters(const Parameters& p)
{
  verbosity = p.verbosity;
  randomVarFreq = p.randomVarFreq;
  varDecay = p.varDecay;
  clauseDecay = p.clauseDecay;
  restartFirst = p.restartFirst;
  restartInc = p.restartInc;
}

Solver::~Solver() {}

bool Solver::assertionLevelOnly() const
{
  return options().smt.produceUnsatCores && !needProof()
         && options().base.incremental;
}

bool Solver::needProof() const
{
  return pfManager != nullptr
         && options().smt.proofMode != options::ProofMode::PpOnly;
}

std::shared_ptr<ProofNode> Solver::getProof()
{
  if (pfManager == nullptr) return nullptr;
  return pfManager->getProof();
}

Var Solver::newVar(bool sign, bool dvar, bool isTheoryAtom)
{
  Var v = nVars();
  watches.init(mkLit(v, false));
  watches.init(mkLit(v, true));
  assignment.push(l_Undef);
  varData.push(mkVarData(CRef_Undef, -1, -1, assertionLevel, -1));
  activity.push(randomInitActivity ? drand(randomSeed) * 0.00001 : 0);
  seen.push(0);
  polarity.push(static_cast<char>(sign));
  decisionVar.push(0);
  theoryAtom.push(isTheoryAtom);
  // Every variable fits on the trail once; enqueueing needs no check.
  trail.capacity(v + 1);
  setDecisionVar(v, dvar);
  return v;
}

void Solver::setDecisionVar(Var v, bool b)
{
  if (b && !decisionVar[v])
  {
    counters.decVars++;
  }
  else if (!b && decisionVar[v])
  {
    counters.decVars--;
  }
  decisionVar[v] = b;
  insertVarOrder(v);
}

void Solver::insertVarOrder(Var x)
{
  if (!orderHeap.inHeap(x) && decisionVar[x]) orderHeap.insert(x);
}

void Solver::uncheckedEnqueue(Lit p, CRef from)
{
  Var x = var(p);
  assignment[x] = lbool(!sign(p));
  varData[x] = mkVarData(from,
                         decisionLevel(),
                         assertionLevel,
                         varData[x].introLevel,
                         trail.size());
  trail.push_(p);
  if (theoryAtom[x] && proxy != nullptr)
  {
    proxy->enqueueTheoryLiteral(toSatLiteral(p));
  }
}

void Solver::attachClause(CRef cr)
{
  const Clause& c = ca[cr];
  watches[~c[0]].push(Watcher(cr, c[1]));
  watches[~c[1]].push(Watcher(cr, c[0]));
  if (c.removable())
  {
    counters.learntsLiterals += c.size();
  }
  else
  {
    counters.clausesLiterals += c.size();
  }
}

void Solver::detachClause(CRef cr, bool strict)
{
  const Clause& c = ca[cr];
  if (strict)
  {
    for (int32_t k = 0; k < 2; k++)
    {
      vec<Watcher>& ws = watches[~c[k]];
      int32_t j = 0;
      while (ws[j].cref != cr) j++;
      for (; j < ws.size() - 1; j++) ws[j] = ws[j + 1];
      ws.pop();
    }
  }
  else
  {
    watches.markDirty(~c[0]);
    watches.markDirty(~c[1]);
  }
  if (c.removable())
  {
    counters.learntsLiterals -= c.size();
  }
  else
  {
    counters.clausesLiterals -= c.size();
  }
}

void Solver::addRemovable(CRef cr)
{
  removableClauses.push(cr);
  if (ca[cr].size() == 2) binaryRemovable++;
}

void Solver::countBinaryRemovable()
{
  binaryRemovable = 0;
  for (int32_t i = 0; i < removableClauses.size(); i++)
  {
    if (ca[removableClauses[i]].size() == 2) binaryRemovable++;
  }
}

bool Solver::locked(CRef cr) const
{
  const Clause& c = ca[cr];
  return value(c[0]) == l_True && varData[var(c[0])].reason == cr;
}

void Solver::removeClause(CRef cr)
{
  Clause& c = ca[cr];
  detachClause(cr);
  if (locked(cr))
  {
    if (needProof())
    {
      pfManager->startResChain(c);
      for (int32_t i = 1; i < c.size(); i++)
      {
        pfManager->addResolutionStep(c[i], false);
      }
      pfManager->endResChain(c[0]);
    }
    varData[var(c[0])].reason = CRef_Undef;
  }
  c.mark(1);
  ca.free(cr);
}

bool Solver::satisfied(const Clause& c) const
{
  for (int32_t i = 0; i < c.size(); i++)
  {
    if (value(c[i]) == l_True) return true;
  }
  return false;
}

void Solver::newDecisionLevel()
{
  trailLimits.push(trail.size());
  context->push();
}

void Solver::cancelUntil(int32_t level)
{
  if (decisionLevel() <= level) return;
  for (int32_t l = trailLimits.size() - level; l > 0; l--)
  {
    context->pop();
  }
  for (int32_t c = trail.size() - 1; c >= trailLimits[level]; c--)
  {
    Var x = var(trail[c]);
    assignment[x] = l_Undef;
    varData[x].trailIndex = -1;
    if ((phaseSaving > 1 || (phaseSaving == 1 && c >= trailLimits.last()))
        && (polarity[x] & 0x2) == 0)
    {
      polarity[x] = sign(trail[c]);
    }
    insertVarOrder(x);
  }
  qhead = trailLimits[level];
  trail.shrink(trail.size() - trailLimits[level]);
  trailLimits.shrink(trailLimits.size() - level);
  if (proxy != nullptr) proxy->notifyBacktrack();
}

void Solver::varBumpActivity(Var v)
{
  if ((activity[v] += varInc) > 1e100)
  {
    for (int32_t i = 0; i < nVars(); i++) activity[i] *= 1e-100;
    varInc *= 1e-100;
  }
  if (orderHeap.inHeap(v)) orderHeap.decrease(v);
}

void Solver::claBumpActivity(Clause& c)
{
  if ((c.activity() += static_cast<float>(claInc)) > 1e20)
  {
    for (int32_t i = 0; i < removableClauses.size(); i++)
    {
      ca[removableClauses[i]].activity() *= 1e-20f;
    }
    claInc *= 1e-20;
  }
}

void Solver::checkGarbage(double frac)
{
  if (static_cast<double>(ca.wasted()) > static_cast<double>(ca.size()) * frac)
  {
    garbageCollect();
  }
}

void Solver::garbageCollect()
{
  ClauseAllocator to(ca.size() - ca.wasted());
  relocAll(to);
  to.moveTo(ca);
}

void Solver::relocAll(ClauseAllocator& to)
{
  watches.cleanAllDirty();
  for (Var v = 0; v < nVars(); v++)
  {
    for (int32_t s = 0; s < 2; s++)
    {
      vec<Watcher>& ws = watches[mkLit(v, s != 0)];
      for (int32_t j = 0; j < ws.size(); j++) ca.reloc(ws[j].cref, to);
    }
  }

  for (int32_t i = 0; i < trail.size(); i++)
  {
    CRef& r = varData[var(trail[i])].reason;
    // A relocated clause's first literal holds its new reference, so the
    // relocation test comes first.
    if (r != CRef_Undef && r != CRef_Lazy && (ca[r].reloced() || locked(r)))
    {
      ca.reloc(r, to);
    }
  }

  for (int32_t i = 0; i < removableClauses.size(); i++)
  {
    ca.reloc(removableClauses[i], to);
  }
  for (int32_t i = 0; i < persistentClauses.size(); i++)
  {
    ca.reloc(persistentClauses[i], to);
  }

  int32_t i;
  int32_t j;
  for (i = j = 0; i < queuedPersistent.size(); i++)
  {
    if (ca[queuedPersistent[i]].mark() == 1) continue;
    ca.reloc(queuedPersistent[i], to);
    queuedPersistent[j++] = queuedPersistent[i];
  }
  queuedPersistent.shrink(i - j);
}

double Solver::drand(double& seed)
{
  seed *= 1389796;
  int32_t q = static_cast<int32_t>(seed / 2147483647);
  seed -= static_cast<double>(q) * 2147483647;
  return seed / 2147483647;
}

int32_t Solver::irand(double& seed, int32_t size)
{
  return static_cast<int32_t>(drand(seed) * size);
}

}  // namespace tovra::internal::Minisat
