#include "theory/theory_model_builder.h"

#include <ostream>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/type_set.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"

namespace tovra::internal::theory {

struct TheoryEngineModelBuilder::BuildState
{
  BuildState(bool fixedUsortCard, uint32_t stringsAlphaCard)
      : d_properties(fixedUsortCard, stringsAlphaCard)
  {
  }
  TypeEnumeratorProperties d_properties;
  /** Values in use per type: the source of fresh values. */
  TypeSet d_constantSet;
  /** Classes with an asserted representative but no value yet, per type. */
  TypeSet d_assertedSet;
  /** Classes with neither, per type. */
  TypeSet d_pendingSet;
  std::map<Node, Node> d_assertedReps;
  /** Component types first. */
  std::vector<TypeNode> d_typeList;
  std::unordered_set<Node> d_assignable;
  std::unordered_set<Node> d_evaluable;
  std::map<Node, Assigner> d_assigners;
  std::map<Node, Node> d_assignerMasters;
  std::unordered_set<Node> d_processedExclusionTerms;
  std::unordered_set<Node> d_subtermCache;
  std::map<TypeNode, uint32_t> d_usortCounts;
};

TheoryEngineModelBuilder::TheoryEngineModelBuilder(Env& env) : EnvObj(env) {}

bool TheoryEngineModelBuilder::preProcessBuildModel(TheoryModel*)
{
  return true;
}

bool TheoryEngineModelBuilder::processBuildModel(TheoryModel*) { return true; }

void TheoryEngineModelBuilder::debugModel(TheoryModel*) {}

bool TheoryEngineModelBuilder::isAssignable(TNode n) const
{
  Kind k = n.getKind();
  bool ho = logicInfo().isHigherOrder();
  switch (k)
  {
    case kind::SELECT:
    case kind::APPLY_SELECTOR:
    case kind::SEQ_NTH: return !ho || !n.getType().isFunction();
    case kind::FLOATINGPOINT_COMPONENT_SIGN:
    case kind::SEP_NIL: return true;
    default: break;
  }
  bool var = n.getMetaKind() == kind::metakind::VARIABLE;
  if (!ho)
  {
    return var || k == kind::APPLY_UF;
  }
  return (var && !n.getType().isFunction()) || k == kind::APPLY_UF
         || (k == kind::HO_APPLY && n[0].getType().getNumChildren() == 2);
}

void TheoryEngineModelBuilder::addAssignableSubterms(
    TNode n, TheoryModel* m, std::unordered_set<Node>& cache) const
{
  // Pre-order, first child first, with an explicit stack.
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (cur.isClosure() || !cache.insert(cur).second)
    {
      continue;
    }
    if (isAssignable(cur))
    {
      m->d_equalityEngine->addTerm(cur);
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.push_back(cur[i - 1]);
    }
  }
}

void TheoryEngineModelBuilder::addToTypeList(
    const TypeNode& t,
    std::vector<TypeNode>& typeList,
    std::unordered_set<TypeNode>& visiting) const
{
  if (std::find(typeList.begin(), typeList.end(), t) != typeList.end()
      || !visiting.insert(t).second)
  {
    // Already listed, or a recursive type that refers back to itself.
    return;
  }
  if (t.isSet())
  {
    addToTypeList(t.getSetElementType(), typeList, visiting);
  }
  else if (t.isArray())
  {
    addToTypeList(t.getArrayIndexType(), typeList, visiting);
    addToTypeList(t.getArrayConstituentType(), typeList, visiting);
  }
  else if (t.isDatatype())
  {
    const DType& dt = t.getDType();
    for (size_t i = 0, nc = dt.getNumConstructors(); i < nc; ++i)
    {
      TypeNode ct = dt[i].getInstantiatedConstructorType(t);
      for (const TypeNode& at : ct)
      {
        addToTypeList(at, typeList, visiting);
      }
    }
  }
  typeList.push_back(t);
}

bool TheoryEngineModelBuilder::buildModel(TheoryModel* m)
{
  if (!preProcessBuildModel(m))
  {
    return false;
  }
  BuildState bs(options().quantifiers.finiteModelFind,
                static_cast<uint32_t>(options().strings.stringsAlphaCard));
  d_classValues.clear();
  collectClasses(m, bs);
  if (options().quantifiers.finiteModelFind)
  {
    // From now on composite values never hold an uninterpreted value
    // beyond the number of classes of its sort.
    bs.d_properties.d_fixedUsortCard = true;
    for (const auto& [sort, count] : bs.d_usortCounts)
    {
      bs.d_properties.d_fixedCard[sort] = Integer(count);
    }
    bs.d_constantSet.setTypeEnumeratorProperties(&bs.d_properties);
  }
  try
  {
    if (!assignValues(m, bs))
    {
      return false;
    }
  }
  catch (const NoMoreValuesException& e)
  {
    warning() << "Model building failed: " << e.what() << std::endl;
    return false;
  }
  publishValues(m, bs);
  return processBuildModel(m);
}

void TheoryEngineModelBuilder::collectClasses(TheoryModel* m, BuildState& bs)
{
  eq::EqualityEngine* ee = m->d_equalityEngine;
  bool useAssigners = m->hasAssignmentExclusionSets();
  bool fmf = options().quantifiers.finiteModelFind;
  Node trueNode = nodeManager()->mkConst(true);
  for (eq::EqClassesIterator classes(ee); !classes.isFinished(); ++classes)
  {
    Node eqc = *classes;
    Node value;
    Node assertedRep;
    bool valueIsBase = false;
    bool assignable = false;
    bool evaluable = false;
    bool foundExclusion = false;
    std::vector<Node> group;
    std::vector<Node> excluded;
    for (eq::EqClassIterator members(eqc, ee); !members.isFinished();
         ++members)
    {
      Node n = *members;
      addAssignableSubterms(n, m, bs.d_subtermCache);
      m->addTermInternal(n);
      if (isAssignable(n))
      {
        assignable = true;
        if (useAssigners
            && bs.d_processedExclusionTerms.find(n)
                   == bs.d_processedExclusionTerms.end()
            && m->getAssignmentExclusionSet(n, group, excluded))
        {
          foundExclusion = true;
        }
        continue;
      }
      if (m->isValue(n))
      {
        // Prefer base values; among base values, a constant that the
        // rewriter proves equal to the current one.
        bool base = m->isBaseModelValue(n);
        if (value.isNull() || (!valueIsBase && base)
            || (valueIsBase && base && n.isConst()
                && rewrite(value.eqNode(n)) == trueNode))
        {
          value = n;
          valueIsBase = base;
        }
        continue;
      }
      auto itr = m->d_reps.find(n);
      if (itr != m->d_reps.end())
      {
        assertedRep = itr->second;
      }
      // The last such term of the class decides.
      evaluable = n.getMetaKind() != kind::metakind::VARIABLE;
    }
    TypeNode t = eqc.getType();
    if (fmf && t.isUninterpretedSort())
    {
      ++bs.d_usortCounts[t];
      value = bs.d_constantSet.nextTypeEnum(t);
    }
    if (!value.isNull())
    {
      assignConstantRep(m, eqc, value);
      bs.d_constantSet.add(t, value);
      continue;
    }
    std::unordered_set<TypeNode> visiting;
    if (!assertedRep.isNull())
    {
      bs.d_assertedReps[eqc] = assertedRep;
      bs.d_assertedSet.add(t, eqc);
    }
    else
    {
      bs.d_pendingSet.add(t, eqc);
    }
    addToTypeList(t, bs.d_typeList, visiting);
    if (assignable)
    {
      bs.d_assignable.insert(eqc);
    }
    if (evaluable)
    {
      bs.d_evaluable.insert(eqc);
    }
    if (foundExclusion)
    {
      std::vector<Node> aes;
      for (const Node& e : excluded)
      {
        aes.push_back(ee->hasTerm(e) ? ee->getRepresentative(e) : e);
      }
      bs.d_assigners[eqc].initialize(t, &bs.d_properties, aes);
      for (const Node& g : group)
      {
        if (!ee->hasTerm(g))
        {
          continue;
        }
        Node gr = ee->getRepresentative(g);
        if (gr != eqc)
        {
          bs.d_assignerMasters[gr] = eqc;
          bs.d_processedExclusionTerms.insert(g);
        }
      }
    }
  }
}

bool TheoryEngineModelBuilder::assignValues(TheoryModel* m, BuildState& bs)
{
  bool deadlock = false;
  std::set<TypeNode> blocked;
  while (!bs.d_typeList.empty())
  {
    blocked.clear();
    bool changed = false;
    bool unassignedAssignable = false;
    for (const TypeNode& t : bs.d_typeList)
    {
      TypeSet::NodeSet* pending = bs.d_pendingSet.getSet(t);
      if (pending != nullptr && !pending->empty())
      {
        d_normalizeCache.clear();
        for (auto it = pending->begin(); it != pending->end();)
        {
          Node c = *it;
          bool evaluable = bs.d_evaluable.find(c) != bs.d_evaluable.end();
          Node v = evaluable ? evaluateEqc(m, c) : Node::null();
          if (!v.isNull())
          {
            bs.d_constantSet.add(t, v);
            assignConstantRep(m, c, v);
            it = pending->erase(it);
            changed = true;
            continue;
          }
          if (evaluable)
          {
            blocked.insert(t);
          }
          if (bs.d_assignable.find(c) != bs.d_assignable.end())
          {
            unassignedAssignable = true;
          }
          ++it;
        }
      }
      TypeSet::NodeSet* asserted = bs.d_assertedSet.getSet(t);
      if (asserted != nullptr && !asserted->empty())
      {
        d_normalizeCache.clear();
        for (auto it = asserted->begin(); it != asserted->end();)
        {
          Node c = *it;
          Node r = bs.d_assertedReps[c];
          Node r2 = normalize(m, r, false);
          if (m->isValue(r2))
          {
            bs.d_constantSet.add(t, r2);
            assignConstantRep(m, c, r2);
            bs.d_assertedReps.erase(c);
            it = asserted->erase(it);
            changed = true;
            continue;
          }
          if (r2 != r)
          {
            bs.d_assertedReps[c] = r2;
            changed = true;
          }
          ++it;
        }
      }
    }
    if (changed)
    {
      continue;
    }
    if (!unassignedAssignable)
    {
      break;
    }
    // Assignment phase: fresh values for the classes nothing else decides.
    for (const TypeNode& t : bs.d_typeList)
    {
      TypeSet::NodeSet* pending = bs.d_pendingSet.getSet(t);
      if (pending == nullptr || pending->empty())
      {
        continue;
      }
      TypeSet::NodeSet* asserted = bs.d_assertedSet.getSet(t);
      if (!deadlock
          && ((asserted != nullptr && !asserted->empty())
              || blocked.find(t) != blocked.end()))
      {
        continue;
      }
      bool corecursive = asserted != nullptr && t.isCodatatype()
                         && (!d_env.isFiniteType(t)
                             || t.getDType().isRecursiveSingleton(t));
      bool finite = d_env.isFiniteType(t);
      for (auto it = pending->begin(); it != pending->end();)
      {
        Node c = *it;
        if (bs.d_evaluable.find(c) != bs.d_evaluable.end())
        {
          ++it;
          continue;
        }
        auto master = bs.d_assignerMasters.find(c);
        auto ait = bs.d_assigners.find(
            master == bs.d_assignerMasters.end() ? c : master->second);
        Node n;
        if (ait != bs.d_assigners.end())
        {
          if (!isAssignerActive(m, ait->second))
          {
            ++it;
            continue;
          }
          n = ait->second.getNextAssignment();
        }
        else
        {
          if (bs.d_assignable.find(c) == bs.d_assignable.end())
          {
            ++it;
            continue;
          }
          if (finite)
          {
            n = *TypeEnumerator(t);
          }
          else
          {
            do
            {
              n = bs.d_constantSet.nextTypeEnum(t);
            } while (!n.isNull() && corecursive && !asserted->empty()
                     && isExcludedCdtValue(n, asserted, bs.d_assertedReps));
          }
        }
        if (n.isNull())
        {
          warning() << "Model building failed: no more values for type `" << t
                    << "'" << std::endl;
          return false;
        }
        assignConstantRep(m, c, n);
        it = pending->erase(it);
        changed = true;
        if (deadlock)
        {
          // One class broke the deadlock; the others wait for a new pass.
          deadlock = false;
          break;
        }
      }
    }
    if (changed)
    {
      continue;
    }
    if (deadlock)
    {
      return false;
    }
    deadlock = true;
  }
  return true;
}

void TheoryEngineModelBuilder::publishValues(TheoryModel* m, BuildState& bs)
{
  m->d_reps.clear();
  for (const auto& [c, value] : d_classValues)
  {
    Node v = value.isConst() ? value : normalize(m, value, true);
    m->assignRepresentative(c, v, true);
  }
  for (const auto& [c, r] : bs.d_assertedReps)
  {
    m->assignRepresentative(c, r, false);
  }
  for (const auto& entry : bs.d_pendingSet)
  {
    for (const Node& c : *entry.second)
    {
      m->assignRepresentative(c, c, false);
    }
  }
}

}  // namespace tovra::internal::theory
