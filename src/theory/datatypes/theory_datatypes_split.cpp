// Case splits of unlabelled classes over their constructors, and the
// lemmas about recursive-singleton codatatypes.
#include <map>
#include <set>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/logic_info.h"

namespace tovra::internal::theory::datatypes {

void TheoryDatatypes::checkSplit()
{
  std::set<Node> candidates;
  for (eq::EqClassesIterator it(d_equalityEngine); !it.isFinished(); ++it)
  {
    if ((*it).getType().isDatatype())
    {
      candidates.insert(*it);
    }
  }
  std::map<TypeNode, Node> witnesses;
  bool quantified = logicInfo().isQuantified();
  for (const Node& n : candidates)
  {
    EqcInfo* eqc = getOrMakeEqcInfo(n);
    if (hasLabel(eqc, n))
    {
      continue;
    }
    TypeNode tn = n.getType();
    const DType& dt = tn.getDType();
    if (dt.isRecursiveSingleton(tn))
    {
      checkRecursiveSingleton(n, tn, witnesses);
      if (!quantified)
      {
        continue;
      }
    }
    std::vector<bool> pcons;
    getPossibleCons(eqc, n, pcons);
    // A class whose possible constructors include an infinite one needs no
    // split until a selector is applied to it: the model can give it a
    // fresh value of that constructor.
    bool needSplit = true;
    for (size_t j = 0; j < pcons.size() && needSplit; ++j)
    {
      if (!pcons[j])
      {
        continue;
      }
      if (!d_env.isFiniteCardinalityClass(dt[j].getCardinalityClass(tn))
          && (eqc == nullptr || !eqc->d_hasSelectors.get()))
      {
        needSplit = false;
      }
    }
    if (!needSplit)
    {
      continue;
    }
    if (dt.getNumConstructors() == 1)
    {
      d_dtInferMgr.addPendingInference(
          utils::mkTester(n, 0, dt), InferenceId::DATATYPES_SPLIT, d_true);
      continue;
    }
    bool sent = false;
    Node test;
    if (options().datatypes.dtBinarySplit)
    {
      // The tester of a constructor without arguments is an equality, whose
      // falsity no negated tester records: split on a constructor whose
      // tester the SAT solver has not decided yet.
      for (size_t j = 0; j < pcons.size() && test.isNull(); ++j)
      {
        Node t = rewrite(utils::mkTester(n, static_cast<int32_t>(j), dt));
        if (pcons[j] && !d_valuation.hasSatValue(t))
        {
          test = t;
        }
      }
    }
    if (!test.isNull())
    {
      Node lemma = nodeManager()->mkNode(kind::OR, test, test.notNode());
      sent = d_dtInferMgr.lemma(lemma, InferenceId::DATATYPES_BINARY_SPLIT);
      if (sent)
      {
        d_dtInferMgr.preferPhase(test, true);
      }
    }
    else
    {
      sent = d_dtInferMgr.sendDtLemma(utils::mkSplit(n, dt),
                                      InferenceId::DATATYPES_SPLIT,
                                      LemmaProperty::SEND_ATOMS);
    }
    if (sent && !options().datatypes.dtBlastSplits)
    {
      return;
    }
  }
}

void TheoryDatatypes::checkRecursiveSingleton(
    Node n, const TypeNode& tn, std::map<TypeNode, Node>& witnesses)
{
  auto it = witnesses.find(tn);
  if (it == witnesses.end())
  {
    witnesses[tn] = n;
    return;
  }
  Node eq = n.eqNode(it->second);
  if (d_recSingletonEqs.find(eq) != d_recSingletonEqs.end())
  {
    return;
  }
  d_recSingletonEqs[eq] = true;
  bool quantified = logicInfo().isQuantified();
  const DType& dt = tn.getDType();
  std::vector<Node> assumptions;
  bool success = true;
  for (size_t i = 0, nsorts = dt.getNumRecursiveSingletonArgTypes(tn);
       i < nsorts;
       ++i)
  {
    TypeNode s = dt.getRecursiveSingletonArgType(tn, i);
    if (quantified)
    {
      assumptions.push_back(getSingletonLemma(s, true).negate());
    }
    else
    {
      // Two distinct elements of s make every value of tn distinct.
      getSingletonLemma(s, false);
      success = false;
    }
  }
  if (!success)
  {
    return;
  }
  assumptions.push_back(eq);
  Node lemma = assumptions.size() == 1
                   ? assumptions[0]
                   : nodeManager()->mkNode(kind::OR, assumptions);
  d_dtInferMgr.lemma(lemma, InferenceId::DATATYPES_REC_SINGLETON_EQ);
}

Node TheoryDatatypes::getSingletonLemma(TypeNode tn, bool pol)
{
  size_t index = pol ? 0 : 1;
  auto it = d_singletonCache[index].find(tn);
  if (it != d_singletonCache[index].end())
  {
    return it->second;
  }
  NodeManager* nm = nodeManager();
  Node lemma;
  if (pol)
  {
    Node x = NodeManager::mkBoundVar(tn);
    Node y = NodeManager::mkBoundVar(tn);
    lemma = nm->mkNode(
        kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, x, y), x.eqNode(y));
  }
  else
  {
    Node k1 = NodeManager::mkDummySkolem("k1", tn);
    Node k2 = NodeManager::mkDummySkolem("k2", tn);
    lemma = k1.eqNode(k2).notNode();
    d_dtInferMgr.lemma(lemma, InferenceId::DATATYPES_REC_SINGLETON_FORCE_DEQ);
  }
  d_singletonCache[index][tn] = lemma;
  return lemma;
}

}  // namespace tovra::internal::theory::datatypes
