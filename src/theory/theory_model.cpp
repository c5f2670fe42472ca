#include "theory/theory_model.h"

#include <algorithm>
#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/theory_attributes.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/logic_info.h"
#include "theory/type_enumerator.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "util/integer.h"

namespace tovra::internal::theory {

TheoryModel::TheoryModel(Env& env,
                         const std::string& name,
                         bool enableFuncModels)
    : EnvObj(env),
      d_name(name),
      d_equalityEngine(nullptr),
      d_true(nodeManager()->mkConst(true)),
      d_false(nodeManager()->mkConst(false)),
      d_usingModelCore(false),
      d_semiEvalCacheSet(false),
      d_enableFuncModels(enableFuncModels)
{
}

TheoryModel::~TheoryModel() {}

void TheoryModel::finishInit(eq::EqualityEngine* ee)
{
  d_equalityEngine = ee;
  d_equalityEngine->addFunctionKind(kind::HO_APPLY, false, false);
  if (!d_enableFuncModels)
  {
    d_semiEvaluatedKinds.insert(kind::APPLY_UF);
  }
  d_irrelevantKinds.insert(kind::EQUAL);
  d_irrelevantKinds.insert(kind::NOT);
}

void TheoryModel::reset()
{
  d_modelCache.clear();
  d_semiEvalCacheSet = false;
  d_semiEvalCache.clear();
  d_sepHeap = Node::null();
  d_sepNil = Node::null();
  d_reps.clear();
  d_assignExclusionSets.clear();
  d_exclusionSetHead.clear();
  d_exclusionSetMembers.clear();
  d_repSet.clear();
  d_ufTerms.clear();
  d_hoUfTerms.clear();
  d_ufModels.clear();
  d_usingModelCore = false;
  d_modelCoreSymbols.clear();
}

/* Equivalence classes and assertions. */

void TheoryModel::addTermInternal(TNode n)
{
  auto addOnce = [](std::vector<Node>& terms, TNode t) {
    if (std::find(terms.begin(), terms.end(), t) == terms.end())
    {
      terms.push_back(t);
    }
  };
  if (n.getKind() == kind::HO_APPLY)
  {
    addOnce(d_hoUfTerms[n[0]], n);
  }
  else if (n.getKind() == kind::APPLY_UF)
  {
    addOnce(d_ufTerms[n.getOperator()], n);
  }
  if (n.getType().isFunction())
  {
    d_ufTerms[n];
    d_hoUfTerms[n];
  }
}

bool TheoryModel::assertEquality(TNode a, TNode b, bool polarity)
{
  if (a == b && polarity)
  {
    return true;
  }
  d_equalityEngine->assertEquality(
      a.eqNode(b), polarity, Node::null(), eq::REASON_PURE_EQUALITY);
  return d_equalityEngine->consistent();
}

bool TheoryModel::assertPredicate(TNode a, bool polarity)
{
  if ((a == d_true && polarity) || (a == d_false && !polarity))
  {
    return true;
  }
  if (a.getKind() == kind::EQUAL)
  {
    d_equalityEngine->assertEquality(
        a, polarity, Node::null(), eq::REASON_PURE_EQUALITY);
  }
  else
  {
    d_equalityEngine->assertPredicate(
        a, polarity, Node::null(), eq::REASON_PURE_EQUALITY);
  }
  return d_equalityEngine->consistent();
}

bool TheoryModel::assertEqualityEngine(const eq::EqualityEngine* ee,
                                       const std::set<Node>* termSet)
{
  for (eq::EqClassesIterator classes(ee); !classes.isFinished(); ++classes)
  {
    Node eqc = *classes;
    bool predicate = eqc.getType().isBoolean();
    bool predTrue = predicate && ee->areEqual(eqc, d_true);
    bool predFalse = predicate && ee->areEqual(eqc, d_false);
    Node rep;
    for (eq::EqClassIterator members(eqc, ee); !members.isFinished();
         ++members)
    {
      Node n = *members;
      if (termSet != nullptr && termSet->find(n) == termSet->end()
          && !n.isConst())
      {
        continue;
      }
      if (predTrue || predFalse)
      {
        if (!assertPredicate(n, predTrue))
        {
          return false;
        }
      }
      else if (rep.isNull())
      {
        rep = n;
        if (!predicate && !rep.getType().isRegExp())
        {
          d_equalityEngine->addTerm(rep);
        }
      }
      else if (predicate)
      {
        d_equalityEngine->assertEquality(
            n.eqNode(rep), true, Node::null(), eq::REASON_PURE_EQUALITY);
        if (!d_equalityEngine->consistent())
        {
          return false;
        }
      }
      else if (!assertEquality(n, rep, true))
      {
        return false;
      }
    }
  }
  return true;
}

void TheoryModel::assertSkeleton(TNode n) { d_reps[n] = n; }

void TheoryModel::assignRepresentative(const Node& r,
                                       const Node& n,
                                       bool isFinal)
{
  TypeNode tn = r.getType();
  if (isFinal && logicInfo().isHigherOrder() && tn.isFunction())
  {
    assignFunctionDefinition(r, n);
  }
  else
  {
    d_reps[r] = n;
  }
  d_repSet.add(tn, n);
}

Node TheoryModel::getRepresentative(TNode a) const
{
  if (!d_equalityEngine->hasTerm(a))
  {
    return a;
  }
  Node r = d_equalityEngine->getRepresentative(a);
  auto it = d_reps.find(r);
  if (it != d_reps.end() && it->second != r)
  {
    return it->second;
  }
  if (logicInfo().isHigherOrder() && a.getType().isFunction())
  {
    assignFunctionDefault(r);
    it = d_reps.find(r);
    if (it != d_reps.end())
    {
      return it->second;
    }
  }
  return r;
}

bool TheoryModel::hasTerm(TNode a) const
{
  return d_equalityEngine->hasTerm(a);
}

bool TheoryModel::areEqual(TNode a, TNode b) const
{
  if (a == b)
  {
    return true;
  }
  return d_equalityEngine->hasTerm(a) && d_equalityEngine->hasTerm(b)
         && d_equalityEngine->areEqual(a, b);
}

bool TheoryModel::areDisequal(TNode a, TNode b) const
{
  return d_equalityEngine->hasTerm(a) && d_equalityEngine->hasTerm(b)
         && d_equalityEngine->areDisequal(a, b, false);
}

bool TheoryModel::isLegalElimination(TNode val) const
{
  return !expr::hasSubtermKinds(d_unevaluatedKinds, val);
}

bool TheoryModel::isBaseModelValue(TNode n) const
{
  Kind k = n.getKind();
  return n.isConst() || k == kind::LAMBDA || k == kind::WITNESS
         || k == kind::REAL_ALGEBRAIC_NUMBER;
}

bool TheoryModel::isValue(TNode n) const
{
  NodeManager* nm = nodeManager();
  // (term, next child position) frames; the answer of the last finished
  // frame is read by its parent.
  std::vector<std::pair<Node, size_t>> stack{{n, 0}};
  bool answer = false;
  while (!stack.empty())
  {
    auto& [cur, i] = stack.back();
    bool done = false;
    if (i == 0)
    {
      if (cur.getAttribute(IsModelValueComputedAttr()))
      {
        answer = cur.getAttribute(IsModelValueAttr());
        stack.pop_back();
        continue;
      }
      if (isBaseModelValue(cur))
      {
        answer = true;
        done = true;
      }
      else if (cur.getNumChildren() == 0)
      {
        answer = cur.getKind() == kind::PI;
        done = true;
      }
      else if (rewrite(cur) != cur)
      {
        answer = false;
        done = true;
      }
    }
    else if (!answer)
    {
      done = true;
    }
    if (!done)
    {
      // Applications of functions and selectors need a value operator too.
      bool withOp = cur.getKind() == kind::APPLY_UF
                    || cur.getKind() == kind::APPLY_SELECTOR;
      size_t next = (withOp && i != 0) ? i - 1 : i;
      if (next == cur.getNumChildren())
      {
        answer = true;
      }
      else
      {
        Node child = (withOp && i == 0) ? cur.getOperator() : Node(cur[next]);
        ++i;
        stack.emplace_back(child, 0);
        continue;
      }
    }
    nm->setAttribute(cur, IsModelValueAttr(), answer);
    nm->setAttribute(cur, IsModelValueComputedAttr(), true);
    stack.pop_back();
  }
  return answer;
}

size_t TheoryModel::getCardinality(const TypeNode& tn) const
{
  return d_repSet.hasListFor(tn) ? d_repSet.getNumRepresentatives(tn) : 1;
}

std::vector<Node> TheoryModel::getDomainElements(const TypeNode& tn) const
{
  std::vector<Node> elements;
  size_t k = d_repSet.getNumRepresentatives(tn);
  if (k == 0)
  {
    elements.push_back(*TypeEnumerator(tn));
    return elements;
  }
  NodeManager* nm = nodeManager();
  for (size_t i = 0; i < k; ++i)
  {
    elements.push_back(nm->mkConst(UninterpretedSortValue(tn, Integer(i))));
  }
  return elements;
}

/* Exclusion sets, model core and heap. */

void TheoryModel::setAssignmentExclusionSet(TNode n,
                                            const std::vector<Node>& eset)
{
  std::vector<Node>& s = d_assignExclusionSets[n];
  s.insert(s.end(), eset.begin(), eset.end());
}

void TheoryModel::setAssignmentExclusionSetGroup(
    const std::vector<TNode>& group, const std::vector<Node>& eset)
{
  if (group.empty())
  {
    return;
  }
  Node head = group[0];
  setAssignmentExclusionSet(head, eset);
  std::vector<Node>& members = d_exclusionSetMembers[head];
  for (size_t i = 1; i < group.size(); ++i)
  {
    d_exclusionSetHead[group[i]] = head;
    members.push_back(group[i]);
  }
}

bool TheoryModel::getAssignmentExclusionSet(TNode n,
                                            std::vector<Node>& group,
                                            std::vector<Node>& eset) const
{
  Node head = n;
  auto h = d_exclusionSetHead.find(head);
  if (h != d_exclusionSetHead.end())
  {
    head = h->second;
  }
  auto s = d_assignExclusionSets.find(head);
  if (s == d_assignExclusionSets.end())
  {
    return false;
  }
  eset.insert(eset.end(), s->second.begin(), s->second.end());
  group.push_back(head);
  auto m = d_exclusionSetMembers.find(head);
  if (m != d_exclusionSetMembers.end())
  {
    group.insert(group.end(), m->second.begin(), m->second.end());
  }
  return true;
}

void TheoryModel::setUsingModelCore()
{
  d_usingModelCore = true;
  d_modelCoreSymbols.clear();
}

void TheoryModel::recordModelCoreSymbol(const Node& sym)
{
  d_modelCoreSymbols.insert(sym);
}

bool TheoryModel::isModelCoreSymbol(const Node& sym) const
{
  return !d_usingModelCore
         || d_modelCoreSymbols.find(sym) != d_modelCoreSymbols.end();
}

void TheoryModel::setHeapModel(const Node& heap, const Node& nil)
{
  d_sepHeap = heap;
  d_sepNil = nil;
}

bool TheoryModel::getHeapModel(Node& heap, Node& nil) const
{
  if (d_sepHeap.isNull() || d_sepNil.isNull())
  {
    return false;
  }
  heap = d_sepHeap;
  nil = d_sepNil;
  return true;
}

std::string TheoryModel::debugPrintModelEqc() const
{
  std::stringstream ss;
  ss << "--- Equivalence classes:" << std::endl;
  ss << d_equalityEngine->debugPrintEqc();
  ss << "--- Representative map: " << std::endl;
  for (const auto& [r, v] : d_reps)
  {
    ss << r << " -> " << v << std::endl;
  }
  ss << "---" << std::endl;
  return ss.str();
}

}  // namespace tovra::internal::theory
