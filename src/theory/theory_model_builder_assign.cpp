// How the model builder chooses and records the values of classes.
#include <algorithm>

#include "expr/dtype.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"

namespace tovra::internal::theory {

void TheoryEngineModelBuilder::Assigner::initialize(
    const TypeNode& t,
    TypeEnumeratorProperties* tep,
    const std::vector<Node>& aes)
{
  d_enum = std::make_unique<TypeEnumerator>(t, tep);
  d_excluded.insert(d_excluded.end(), aes.begin(), aes.end());
}

Node TheoryEngineModelBuilder::Assigner::getNextAssignment()
{
  // Excluded values are consumed on the way; the enumerator ends on the
  // value after the one returned. Running out of values is no error of
  // the caller's: the build reports it.
  while (!d_enum->isFinished())
  {
    Node n = **d_enum;
    bool excluded =
        std::find(d_excluded.begin(), d_excluded.end(), n) != d_excluded.end();
    ++*d_enum;
    if (!excluded)
    {
      return n;
    }
  }
  return Node::null();
}

void TheoryEngineModelBuilder::assignConstantRep(TheoryModel* m,
                                                 const Node& eqc,
                                                 const Node& c)
{
  d_classValues[eqc] = c;
  m->d_repSet.setTermForRepresentative(c, eqc);
}

bool TheoryEngineModelBuilder::isAssignerActive(TheoryModel* m, Assigner& a)
{
  if (a.d_active)
  {
    return true;
  }
  for (Node& e : a.d_excluded)
  {
    if (m->isValue(e))
    {
      continue;
    }
    auto it = d_classValues.find(e);
    if (it == d_classValues.end())
    {
      return false;
    }
    e = it->second;
  }
  a.d_active = true;
  return true;
}

bool TheoryEngineModelBuilder::isExcludedCdtValue(
    const Node& v,
    const std::set<Node>* s,
    const std::map<Node, Node>& assertedReps) const
{
  for (const Node& c : *s)
  {
    auto it = assertedReps.find(c);
    if (it != assertedReps.end() && isCdtValueMatch(v, it->second))
    {
      return true;
    }
  }
  return false;
}

bool TheoryEngineModelBuilder::isCdtValueMatch(const Node& v, const Node& r)
{
  // Every pair on the stack must match; values may be deep.
  std::vector<std::pair<TNode, TNode>> stack{{v, r}};
  while (!stack.empty())
  {
    auto [cv, cr] = stack.back();
    stack.pop_back();
    if (cv == cr)
    {
      continue;
    }
    if (cv.isConst() && cr.isConst())
    {
      return false;
    }
    bool vCons = cv.getKind() == kind::APPLY_CONSTRUCTOR;
    if (cr.getKind() != kind::APPLY_CONSTRUCTOR)
    {
      if (vCons)
      {
        return false;
      }
      continue;
    }
    if (!vCons)
    {
      continue;
    }
    if (cv.getOperator() != cr.getOperator())
    {
      return false;
    }
    for (size_t i = 0, nc = cv.getNumChildren(); i < nc; ++i)
    {
      stack.emplace_back(cv[i], cr[i]);
    }
  }
  return true;
}

bool TheoryEngineModelBuilder::involvesUSort(const TypeNode& t) const
{
  if (t.isUninterpretedSort())
  {
    return true;
  }
  if (t.isSet())
  {
    return involvesUSort(t.getSetElementType());
  }
  if (t.isArray())
  {
    return involvesUSort(t.getArrayIndexType())
           || involvesUSort(t.getArrayConstituentType());
  }
  if (t.isDatatype())
  {
    return t.getDType().involvesUninterpretedType();
  }
  return false;
}

bool TheoryEngineModelBuilder::isExcludedUSortValue(
    std::map<TypeNode, uint32_t>& eqcUsortCount,
    const Node& v,
    std::map<Node, bool>& visited) const
{
  std::vector<Node> stack{v};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (!visited.emplace(cur, true).second)
    {
      continue;
    }
    TypeNode t = cur.getType();
    if (t.isUninterpretedSort())
    {
      if (cur.getKind() == kind::UNINTERPRETED_SORT_VALUE)
      {
        uint32_t k = eqcUsortCount[t];
        uint32_t i = cur.getConst<UninterpretedSortValue>()
                         .getIndex()
                         .toUnsignedInt();
        if (i != 0 && i >= k)
        {
          return true;
        }
      }
      continue;
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.push_back(cur[i - 1]);
    }
  }
  return false;
}

}  // namespace tovra::internal::theory
