// The tester literals of each class, its label, and the inferences and
// conflicts they give.
#include <algorithm>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/datatypes/theory_datatypes_utils.h"

namespace tovra::internal::theory::datatypes {

void TheoryDatatypes::addTester(
    uint32_t ttindex, Node t, EqcInfo* eqc, Node n, Node tArg)
{
  NodeManager* nm = nodeManager();
  bool tpolarity = t.getKind() != kind::NOT;
  int32_t labelIndex = getLabelIndex(eqc, n);
  if (labelIndex >= 0)
  {
    bool agrees = tpolarity == (static_cast<int32_t>(ttindex) == labelIndex);
    if (agrees)
    {
      return;
    }
    Node c = eqc->d_constructorTerm.get();
    if (!c.isNull())
    {
      d_dtInferMgr.sendDtConflict({t, tArg.eqNode(c)},
                                  InferenceId::DATATYPES_TESTER_CONFLICT);
      return;
    }
    Node j = getLabel(n);
    std::vector<Node> conf{j, t};
    if (j[0] != tArg)
    {
      conf.push_back(j[0].eqNode(tArg));
    }
    d_dtInferMgr.sendDtConflict(conf,
                                InferenceId::DATATYPES_TESTER_MERGE_CONFLICT);
    return;
  }
  uint64_t count = d_labelCount[n].get();
  std::vector<Node>& testers = d_labelTesters[n];
  std::vector<Node>& args = d_labelArgs[n];
  std::vector<uint32_t>& indices = d_labelIndices[n];
  for (uint64_t i = 0; i < count; ++i)
  {
    if (indices[i] != ttindex)
    {
      continue;
    }
    if (tpolarity)
    {
      std::vector<Node> conf{testers[i], t};
      if (args[i] != tArg)
      {
        conf.push_back(args[i].eqNode(tArg));
      }
      d_dtInferMgr.sendDtConflict(
          conf, InferenceId::DATATYPES_TESTER_MERGE_CONFLICT);
    }
    // A negated tester already recorded adds nothing.
    return;
  }
  d_labelCount[n] = count + 1;
  if (testers.size() > count)
  {
    testers[count] = t;
    args[count] = tArg;
    indices[count] = ttindex;
  }
  else
  {
    testers.push_back(t);
    args.push_back(tArg);
    indices.push_back(ttindex);
  }
  if (tpolarity)
  {
    instantiate(eqc, n);
    return;
  }
  const DType& dt = tArg.getType().getDType();
  if (count + 2 != dt.getNumConstructors())
  {
    return;
  }
  // Every constructor but one is excluded: the class has that one.
  std::vector<bool> pcons;
  getPossibleCons(eqc, n, pcons);
  int32_t testerIndex = -1;
  for (size_t i = 0; i < pcons.size(); ++i)
  {
    if (pcons[i])
    {
      testerIndex = static_cast<int32_t>(i);
      break;
    }
  }
  std::vector<Node> expl;
  std::vector<Node> seenArgs;
  for (uint64_t i = 0; i <= count; ++i)
  {
    expl.push_back(testers[i]);
    const Node& a = args[i];
    if (std::find(seenArgs.begin(), seenArgs.end(), a) == seenArgs.end())
    {
      seenArgs.push_back(a);
      if (a != tArg)
      {
        expl.push_back(a.eqNode(tArg));
      }
    }
  }
  Node exp = expl.size() == 1 ? expl[0] : nm->mkNode(kind::AND, expl);
  d_dtInferMgr.addPendingInference(utils::mkTester(tArg, testerIndex, dt),
                                   InferenceId::DATATYPES_LABEL_EXH,
                                   exp);
}

bool TheoryDatatypes::hasLabel(EqcInfo* eqc, Node n)
{
  return (eqc != nullptr && !eqc->d_constructorTerm.get().isNull())
         || !getLabel(n).isNull();
}

Node TheoryDatatypes::getLabel(Node n)
{
  auto it = d_labelCount.find(n);
  if (it == d_labelCount.end() || (*it).second == 0)
  {
    return Node::null();
  }
  const Node& last = d_labelTesters[n][(*it).second - 1];
  return last.getKind() == kind::NOT ? Node::null() : last;
}

int32_t TheoryDatatypes::getLabelIndex(EqcInfo* eqc, Node n)
{
  if (eqc != nullptr && !eqc->d_constructorTerm.get().isNull())
  {
    return static_cast<int32_t>(
        utils::indexOf(eqc->d_constructorTerm.get().getOperator()));
  }
  Node lbl = getLabel(n);
  return lbl.isNull() ? -1 : utils::isTester(lbl);
}

bool TheoryDatatypes::hasTester(Node n)
{
  auto it = d_labelCount.find(n);
  return it != d_labelCount.end() && (*it).second > 0;
}

void TheoryDatatypes::getPossibleCons(EqcInfo* eqc,
                                      Node n,
                                      std::vector<bool>& pcons)
{
  const DType& dt = n.getType().getDType();
  int32_t lindex = getLabelIndex(eqc, n);
  pcons.resize(dt.getNumConstructors(), lindex == -1);
  if (lindex != -1)
  {
    pcons[static_cast<size_t>(lindex)] = true;
    return;
  }
  auto it = d_labelCount.find(n);
  if (it == d_labelCount.end())
  {
    return;
  }
  const std::vector<uint32_t>& indices = d_labelIndices[n];
  for (uint64_t i = 0; i < (*it).second; ++i)
  {
    pcons[indices[i]] = false;
  }
}

}  // namespace tovra::internal::theory::datatypes
