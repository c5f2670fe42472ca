// User-level push and pop, the removal of what a pop undoes, and the order
// heap as the decision heuristic sees it.
#include "context/context.h"
#include "prop/minisat/core/solver.h"
#include "prop/sat_proof_manager.h"
#include "prop/theory_proxy.h"

namespace tovra::internal::Minisat {

void Solver::push()
{
  // User levels nest below the decision levels on the SAT context.
  cancelUntil(0);
  assertionLevel++;
  userLevelOk.push(ok);
  userLevelVarCounts.push(nVars());
  context->push();
}

void Solver::pop()
{
  cancelUntil(0);
  if (needProof()) pfManager->notifyPop();
  assertionLevel--;

  // The constant variables, at user level 0 at the bottom of the trail,
  // end the walk.
  while (userLevel(var(trail.last())) > assertionLevel)
  {
    Lit l = trail.last();
    Var x = var(l);
    assignment[x] = l_Undef;
    varData[x] = mkVarData(CRef_Undef, -1, -1, varData[x].introLevel, -1);
    if (phaseSaving > 0 && (polarity[x] & 0x2) == 0) polarity[x] = sign(l);
    insertVarOrder(x);
    trail.pop();
  }
  // What remains was propagated before.
  qhead = trail.size();

  removeClausesAboveLevel(persistentClauses, assertionLevel);
  removeClausesAboveLevel(removableClauses, assertionLevel);
  countBinaryRemovable();
  context->pop();

  resizeVars(userLevelVarCounts.last());
  userLevelVarCounts.pop();
  ok = userLevelOk.last();
  userLevelOk.pop();
}

void Solver::resetTrail() { cancelUntil(0); }

void Solver::removeClausesAboveLevel(vec<CRef>& cs, int32_t level)
{
  int32_t i;
  int32_t j;
  for (i = j = 0; i < cs.size(); i++)
  {
    if (ca[cs[i]].level() > level)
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

void Solver::resizeVars(int32_t newSize)
{
  if (newSize >= nVars()) return;
  int32_t k = nVars() - newSize;
  // Purge the removed variables from the order heap while their
  // activities still exist, so that the heap never compares or returns a
  // variable that is gone.
  for (Var v = newSize; v < nVars(); v++)
  {
    if (orderHeap.inHeap(v)) orderHeap.remove(v);
  }
  orderHeap.shrinkIndices(newSize);

  watches.shrinkTo(2 * newSize);
  assignment.shrink(k);
  varData.shrink(k);
  activity.shrink(k);
  seen.shrink(k);
  polarity.shrink(k);
  decisionVar.shrink(k);
  theoryAtom.shrink(k);
}

std::vector<Node> Solver::getMiniSatOrderHeap()
{
  std::vector<Node> heapList;
  if (proxy == nullptr) return heapList;
  for (int32_t i = 0; i < orderHeap.size(); i++)
  {
    heapList.push_back(proxy->getNode(
        toSatLiteral(mkLit(orderHeap[i], false))));
  }
  return heapList;
}

}  // namespace tovra::internal::Minisat
