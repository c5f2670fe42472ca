// Merging class records: unification and clashes of constructor terms,
// replay of testers and selectors, selector collapse and the
// instantiation of labelled classes with their constructors.
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/ee/equality_engine.h"

namespace tovra::internal::theory::datatypes {

void TheoryDatatypes::merge(Node t1, Node t2)
{
  if (d_solverState.isInConflict())
  {
    return;
  }
  EqcInfo* eqc2 = getOrMakeEqcInfo(t2);
  if (eqc2 == nullptr)
  {
    return;
  }
  EqcInfo* eqc1 = getOrMakeEqcInfo(t1);
  bool checkInst = false;
  Node cons2 = eqc2->d_constructorTerm.get();
  if (eqc1 != nullptr)
  {
    Node cons1 = eqc1->d_constructorTerm.get();
    if (!cons1.isNull() && !cons2.isNull())
    {
      // Only the operators are compared: a clash further down is found
      // when the unified arguments merge in turn. Comparing the whole
      // terms at every merge would cost their size each time.
      Node unifEq = cons1.eqNode(cons2);
      if (utils::indexOf(cons1.getOperator())
          != utils::indexOf(cons2.getOperator()))
      {
        d_dtInferMgr.sendDtConflict({unifEq},
                                    InferenceId::DATATYPES_CLASH_CONFLICT);
        return;
      }
      for (size_t i = 0, nargs = cons1.getNumChildren(); i < nargs; ++i)
      {
        if (!d_equalityEngine->areEqual(cons1[i], cons2[i]))
        {
          d_dtInferMgr.addPendingInference(cons1[i].eqNode(cons2[i]),
                                           InferenceId::DATATYPES_UNIF,
                                           unifEq);
        }
      }
    }
    eqc1->d_instantiated = eqc1->d_instantiated.get()
                           || eqc2->d_instantiated.get();
    if (!cons2.isNull() && cons1.isNull())
    {
      addConstructor(cons2, eqc1, t1);
      if (d_solverState.isInConflict())
      {
        return;
      }
      checkInst = true;
    }
  }
  else
  {
    eqc1 = getOrMakeEqcInfo(t1, true);
    eqc1->d_instantiated = eqc2->d_instantiated.get();
    eqc1->d_constructorTerm = cons2;
    eqc1->d_hasSelectors = eqc2->d_hasSelectors.get();
  }
  auto lc = d_labelCount.find(t2);
  if (lc != d_labelCount.end())
  {
    uint64_t count = (*lc).second;
    for (uint64_t i = 0; i < count; ++i)
    {
      // Copies: addTester may grow the vectors of t1.
      Node tester = d_labelTesters[t2][i];
      Node arg = d_labelArgs[t2][i];
      uint32_t index = d_labelIndices[t2][i];
      addTester(index, tester, eqc1, t1, arg);
      if (d_solverState.isInConflict())
      {
        return;
      }
    }
  }
  if (!eqc1->d_hasSelectors.get() && eqc2->d_hasSelectors.get())
  {
    eqc1->d_hasSelectors = true;
    checkInst = true;
  }
  auto sc = d_selectorCount.find(t2);
  if (sc != d_selectorCount.end())
  {
    uint64_t count = (*sc).second;
    for (uint64_t i = 0; i < count; ++i)
    {
      Node s = d_selectorApps[t2][i];
      addSelector(s, eqc1, t1, cons2.isNull());
    }
  }
  if (checkInst)
  {
    instantiate(eqc1, t1);
  }
}

void TheoryDatatypes::addConstructor(Node c, EqcInfo* eqc, Node n)
{
  auto lc = d_labelCount.find(n);
  if (lc != d_labelCount.end())
  {
    size_t k = utils::indexOf(c.getOperator());
    uint64_t count = (*lc).second;
    for (uint64_t i = 0; i < count; ++i)
    {
      const Node& t = d_labelTesters[n][i];
      if (t.getKind() == kind::NOT && d_labelIndices[n][i] == k)
      {
        d_dtInferMgr.sendDtConflict({t, t[0][0].eqNode(c)},
                                    InferenceId::DATATYPES_TESTER_CONFLICT);
        return;
      }
    }
  }
  auto sc = d_selectorCount.find(n);
  if (sc != d_selectorCount.end())
  {
    uint64_t count = (*sc).second;
    for (uint64_t i = 0; i < count; ++i)
    {
      collapseSelector(d_selectorApps[n][i], c);
    }
  }
  eqc->d_constructorTerm = c;
}

void TheoryDatatypes::addSelector(Node s, EqcInfo* eqc, Node n, bool collapse)
{
  auto sc = d_selectorCount.find(n);
  if (sc != d_selectorCount.end())
  {
    uint64_t count = (*sc).second;
    std::vector<Node>& apps = d_selectorApps[n];
    for (uint64_t i = 0; i < count; ++i)
    {
      const Node& s2 = apps[i];
      if (s2.getOperator() == s.getOperator()
          && (s.getKind() != kind::DT_HEIGHT_BOUND || s[1] == s2[1]))
      {
        return;
      }
    }
    d_selectorCount[n] = count + 1;
    if (apps.size() > count)
    {
      apps[count] = s;
    }
    else
    {
      apps.push_back(s);
    }
    eqc->d_hasSelectors = true;
  }
  if (collapse && !eqc->d_constructorTerm.get().isNull())
  {
    collapseSelector(s, eqc->d_constructorTerm.get());
  }
}

void TheoryDatatypes::collapseSelector(Node s, Node c)
{
  if (s.getKind() != kind::APPLY_SELECTOR)
  {
    return;
  }
  Node sel = s.getOperator();
  size_t k = utils::indexOf(c.getOperator());
  const DType& dt = utils::datatypeOf(sel);
  if (dt[k].getSelectorIndexInternal(sel) < 0)
  {
    // A selector of another constructor: its value is left open.
    return;
  }
  Node r = rewrite(nodeManager()->mkNode(kind::APPLY_SELECTOR, sel, c));
  if (r != s)
  {
    d_dtInferMgr.addPendingInference(s.eqNode(r),
                                     InferenceId::DATATYPES_COLLAPSE_SEL,
                                     s[0].eqNode(c),
                                     !s.getType().isDatatype());
  }
}

bool TheoryDatatypes::instantiate(EqcInfo* eqc, Node n)
{
  int32_t index = getLabelIndex(eqc, n);
  if (index == -1 || eqc->d_instantiated.get())
  {
    return false;
  }
  Node exp;
  Node tt;
  Node c = eqc->d_constructorTerm.get();
  if (c.isNull())
  {
    exp = getLabel(n);
    tt = exp[0];
  }
  else
  {
    exp = d_true;
    tt = c;
  }
  const DType& dt = tt.getType().getDType();
  eqc->d_instantiated = true;
  Node ttCons = getInstantiateCons(tt, dt, index);
  if (ttCons == tt)
  {
    return false;
  }
  bool forceLemma = options().datatypes.dtPoliteOptimize
                        ? dt[static_cast<size_t>(index)].hasFiniteExternalArgType(
                            tt.getType())
                        : dt.involvesExternalType();
  d_dtInferMgr.addPendingInference(
      tt.eqNode(ttCons), InferenceId::DATATYPES_INST, exp, forceLemma);
  return true;
}

Node TheoryDatatypes::getInstantiateCons(Node n, const DType& dt, int32_t index)
{
  if (n.getKind() == kind::APPLY_CONSTRUCTOR && n.getNumChildren() == 0)
  {
    return n;
  }
  Node m = getTermSkolemFor(n);
  // Shared selectors only in terms the solver makes for its own use.
  return utils::getInstCons(
      m, dt, static_cast<size_t>(index), options().datatypes.dtShareSel);
}

Node TheoryDatatypes::getTermSkolemFor(Node n)
{
  if (n.getKind() != kind::APPLY_CONSTRUCTOR)
  {
    return n;
  }
  auto it = d_purifySkolems.find(n);
  if (it != d_purifySkolems.end())
  {
    return (*it).second;
  }
  Node k = SkolemManager::mkPurifySkolem(n);
  d_purifySkolems[n] = k;
  d_dtInferMgr.addPendingInference(
      k.eqNode(n), InferenceId::DATATYPES_PURIFY, d_true, true);
  return k;
}

}  // namespace tovra::internal::theory::datatypes
