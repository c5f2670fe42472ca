// Merging in the equality engine: assertion, the propagation loop, class
// merges with congruence and trigger notifications, evaluation of
// interpreted applications, the disequality store, and undo on pop.
#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::eq {

namespace {

/** Sets a flag for a scope and restores its earlier value, also on throw. */
class FlagScope
{
 public:
  explicit FlagScope(bool& flag) : d_flag(flag), d_old(flag) { d_flag = true; }
  ~FlagScope() { d_flag = d_old; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& d_flag;
  bool d_old;
};

}  // namespace

void EqualityEngine::enqueue(const MergeCandidate& candidate, bool back)
{
  if (back)
  {
    d_propagationQueue.push_back(candidate);
  }
  else
  {
    d_propagationQueue.push_front(candidate);
  }
}

void EqualityEngine::assertEqualityInternal(TNode t1,
                                            TNode t2,
                                            TNode reason,
                                            uint32_t pid)
{
  if (d_inConflict)
  {
    return;
  }
  addTerm(t1);
  addTerm(t2);
  assertEqualityInternal(getNodeId(t1), getNodeId(t2), reason, pid);
}

void EqualityEngine::assertEqualityInternal(EqualityNodeId t1Id,
                                            EqualityNodeId t2Id,
                                            TNode reason,
                                            uint32_t pid)
{
  if (d_inConflict)
  {
    return;
  }
  enqueue(MergeCandidate{t1Id, t2Id, pid, reason});
}

bool EqualityEngine::assertPredicate(TNode p,
                                     bool polarity,
                                     TNode reason,
                                     uint32_t pid)
{
  TNode b = polarity ? d_true : d_false;
  if (hasTerm(p) && areEqual(p, b))
  {
    return false;
  }
  assertEqualityInternal(p, b, reason, pid);
  propagate();
  return true;
}

bool EqualityEngine::assertEquality(TNode eq,
                                    bool polarity,
                                    TNode reason,
                                    uint32_t pid)
{
  TNode a = eq[0];
  TNode b = eq[1];
  if (polarity)
  {
    // One lookup per side: this runs for every asserted equality.
    EqualityNodeId aId = findNodeId(a);
    EqualityNodeId bId = findNodeId(b);
    if (aId != NULL_NODE_ID && bId != NULL_NODE_ID)
    {
      if (findOf(aId) == findOf(bId))
      {
        return false;
      }
      assertEqualityInternal(aId, bId, reason, pid);
    }
    else
    {
      assertEqualityInternal(a, b, reason, pid);
    }
    propagate();
    return true;
  }
  // Ids stay valid through this call; sides not registered yet are looked
  // up again once asserting the equality has registered them.
  EqualityNodeId aId = findNodeId(a);
  EqualityNodeId bId = findNodeId(b);
  if (aId != NULL_NODE_ID && bId != NULL_NODE_ID
      && areDisequalIds(aId, bId, false))
  {
    return false;
  }
  // Told before anything changes.
  d_notify->eqNotifyDisequal(a, b, reason);
  assertEqualityInternal(eq, d_false, reason, pid);
  propagate();
  if (d_inConflict)
  {
    return true;
  }
  if (aId == NULL_NODE_ID)
  {
    aId = getNodeId(a);
  }
  if (bId == NULL_NODE_ID)
  {
    bId = getNodeId(b);
  }
  EqualityNodeId aClassId = findOf(aId);
  EqualityNodeId bClassId = findOf(bId);
  if (isConstant(aClassId) && isConstant(bClassId))
  {
    return true;
  }
  TriggerTermSetRef aSetRef = d_nodeTriggerSet[aClassId];
  TriggerTermSetRef bSetRef = d_nodeTriggerSet[bClassId];
  if (aSetRef == NULL_SET_REF || bSetRef == NULL_SET_REF)
  {
    return true;
  }
  TriggerTermSet aSet = getTriggerTermSet(aSetRef);
  TriggerTermSet bSet = getTriggerTermSet(bSetRef);
  // The theories with trigger terms on both sides learn the disequality.
  TheoryIdSet common =
      TheoryIdSetUtil::setIntersection(aSet.d_tags, bSet.d_tags);
  EqualityNodeId eqId = getNodeId(eq);
  while (common != 0)
  {
    TheoryId tag = TheoryIdSetUtil::setPop(common);
    EqualityNodeId aTrigger = aSet.getTrigger(tag);
    EqualityNodeId bTrigger = bSet.getTrigger(tag);
    if (hasPropagatedDisequality(tag, aTrigger, bTrigger))
    {
      continue;
    }
    if (!hasPropagatedDisequality(aTrigger, bTrigger))
    {
      d_disequalityReasons.push_back(EqualityPair(aTrigger, aId));
      d_disequalityReasons.push_back(EqualityPair(bTrigger, bId));
      d_disequalityReasons.push_back(EqualityPair(eqId, d_falseId));
    }
    storePropagatedDisequality(tag, aTrigger, bTrigger);
    if (!notifyTriggerTermEquality(
            tag, d_nodes[aTrigger], d_nodes[bTrigger], false))
    {
      // Only the remaining notifications of this call are dropped.
      return true;
    }
  }
  return true;
}

void EqualityEngine::propagate()
{
  if (d_inPropagate)
  {
    // The running loop processes whatever was queued.
    return;
  }
  FlagScope inPropagate(d_inPropagate);
  // Shared by the merges of this call, which never nest.
  std::vector<TriggerId>& triggersFired = d_triggersFired;
  while (!d_evaluationQueue.empty() || !d_propagationQueue.empty())
  {
    if (d_inConflict)
    {
      d_propagationQueue.clear();
      d_evaluationQueue.clear();
      break;
    }
    if (!d_evaluationQueue.empty())
    {
      processEvaluationQueue();
      continue;
    }
    MergeCandidate current = d_propagationQueue.front();
    d_propagationQueue.pop_front();
    EqualityNodeId t1classId = findOf(current.d_t1Id);
    EqualityNodeId t2classId = findOf(current.d_t2Id);
    if (t1classId == t2classId)
    {
      continue;
    }
    addGraphEdge(
        current.d_t1Id, current.d_t2Id, current.d_type, current.d_reason);
    if (isConstant(t1classId) && isConstant(t2classId))
    {
      d_inConflict = true;
      d_mergeLog.push_back(Equality{NULL_NODE_ID, NULL_NODE_ID});
      d_mergeLogSize = static_cast<uint32_t>(d_mergeLog.size());
      d_notify->eqNotifyConstantTermMerge(d_nodes[t1classId],
                                          d_nodes[t2classId]);
      continue;
    }
    // A term of its own beats an operator or a partial application, a
    // constant is always the representative, then the larger class wins.
    bool t1Internal = isInternal(t1classId);
    bool t2Internal = isInternal(t2classId);
    bool keepT1;
    if (t1Internal != t2Internal)
    {
      keepT1 = !t1Internal;
    }
    else if (isConstant(t1classId) != isConstant(t2classId))
    {
      keepT1 = isConstant(t1classId);
    }
    else
    {
      keepT1 = d_equalityNodes[t2classId].d_size
               <= d_equalityNodes[t1classId].d_size;
    }
    EqualityNodeId keepId = keepT1 ? t1classId : t2classId;
    EqualityNodeId absorbId = keepT1 ? t2classId : t1classId;
    d_mergeLog.push_back(Equality{keepId, absorbId});
    d_mergeLogSize = static_cast<uint32_t>(d_mergeLog.size());
    triggersFired.clear();
    if (!merge(keepId, absorbId, triggersFired))
    {
      d_inConflict = true;
    }
    if (d_masterEqualityEngine != nullptr && !t1Internal && !t2Internal)
    {
      d_masterEqualityEngine->assertEqualityInternal(d_nodes[t1classId],
                                                     d_nodes[t2classId],
                                                     TNode::null(),
                                                     REASON_PURE_EQUALITY);
      d_masterEqualityEngine->propagate();
    }
    if (!d_inConflict)
    {
      processFiredTriggers(triggersFired);
    }
  }
}

void EqualityEngine::processFiredTriggers(
    const std::vector<TriggerId>& triggersFired)
{
  for (TriggerId triggerId : triggersFired)
  {
    if (d_inConflict)
    {
      return;
    }
    // Copied: the listener may add triggers.
    Node trigger = d_triggerInfos[triggerId].d_trigger;
    bool polarity = d_triggerInfos[triggerId].d_polarity;
    if (trigger.getKind() != kind::EQUAL || polarity)
    {
      if (!d_notify->eqNotifyTriggerPredicate(trigger, polarity))
      {
        d_inConflict = true;
      }
      continue;
    }
    // The equality joined false: its sides are disequal.
    EqualityNodeId x = getNodeId(trigger[0]);
    EqualityNodeId y = getNodeId(trigger[1]);
    if (hasPropagatedDisequality(THEORY_SAT_SOLVER, x, y))
    {
      continue;
    }
    if (!hasPropagatedDisequality(x, y))
    {
      d_disequalityReasons.push_back(
          EqualityPair(getNodeId(trigger), d_falseId));
    }
    storePropagatedDisequality(THEORY_SAT_SOLVER, x, y);
    if (!d_notify->eqNotifyTriggerPredicate(trigger, false))
    {
      d_inConflict = true;
    }
  }
}

void EqualityEngine::addGraphEdge(EqualityNodeId t1,
                                  EqualityNodeId t2,
                                  uint32_t type,
                                  TNode reason)
{
  EqualityEdgeId edge = static_cast<EqualityEdgeId>(d_equalityEdges.size());
  d_equalityEdges.push_back(
      EqualityEdge{t2, d_equalityGraph[t1], type, reason});
  d_equalityEdges.push_back(
      EqualityEdge{t1, d_equalityGraph[t2], type, reason});
  d_equalityGraph[t1] = edge;
  d_equalityGraph[t2] = edge | 1;
  // The two ends lie in different trees (a conflict between constants
  // joins them too). The smaller class's tree hangs from the other end.
  if (d_equalityNodes[findOf(t1)].d_size <= d_equalityNodes[findOf(t2)].d_size)
  {
    reroot(t1);
    setParentArc(t1, edge);
  }
  else
  {
    reroot(t2);
    setParentArc(t2, edge | 1);
  }
  d_parentArcLogSize = static_cast<uint32_t>(d_parentArcLog.size());
}

void EqualityEngine::reroot(EqualityNodeId id)
{
  // Reverses the arcs on the way from id up to the root.
  EqualityEdgeId down = NULL_EDGE_ID;
  for (EqualityNodeId current = id; current != NULL_NODE_ID;)
  {
    EqualityEdgeId up = d_parentArc[current];
    setParentArc(current, down);
    if (up == NULL_EDGE_ID)
    {
      break;
    }
    down = up ^ 1;
    current = d_equalityEdges[up].d_nodeId;
  }
}

void EqualityEngine::setParentArc(EqualityNodeId id, EqualityEdgeId arc)
{
  d_parentArcLog.emplace_back(id, d_parentArc[id]);
  d_parentArc[id] = arc;
}

bool EqualityEngine::merge(EqualityNodeId class1Id,
                           EqualityNodeId class2Id,
                           std::vector<TriggerId>& triggersFired)
{
  ++d_stats.d_mergesCount;
  // Held: listeners may register terms and so move the tables.
  Node n1 = d_nodes[class1Id];
  Node n2 = d_nodes[class2Id];
  // False when a representative is a partial application, whose term
  // stands for a node in another class. Only internal nodes share their
  // term with another node, so the others skip the lookup.
  bool canonical =
      (!isInternal(class1Id) || findOf(getNodeId(n1)) == class1Id)
      && (!isInternal(class2Id) || findOf(getNodeId(n2)) == class2Id);

  TriggerTermSetRef class1SetRef = d_nodeTriggerSet[class1Id];
  TriggerTermSetRef class2SetRef = d_nodeTriggerSet[class2Id];
  TheoryIdSet class1Tags =
      class1SetRef == NULL_SET_REF ? 0 : getTriggerTermSet(class1SetRef).d_tags;
  TheoryIdSet class2Tags =
      class2SetRef == NULL_SET_REF ? 0 : getTriggerTermSet(class2SetRef).d_tags;
  TheoryIdSet class1OnlyTags =
      TheoryIdSetUtil::setDifference(class1Tags, class2Tags);
  TheoryIdSet class2OnlyTags =
      TheoryIdSetUtil::setDifference(class2Tags, class1Tags);

  // Collected before anything changes.
  std::vector<TaggedEquality>& class1disequalitiesToNotify =
      d_mergeDisequalities[0];
  std::vector<TaggedEquality>& class2disequalitiesToNotify =
      d_mergeDisequalities[1];
  class1disequalitiesToNotify.clear();
  class2disequalitiesToNotify.clear();
  if (!isConstant(class1Id) || !isConstant(class2Id))
  {
    getDisequalities(!isConstant(class1Id),
                     class2Id,
                     class1OnlyTags,
                     class2disequalitiesToNotify);
    getDisequalities(!isConstant(class2Id),
                     class1Id,
                     class2OnlyTags,
                     class1disequalitiesToNotify);
  }

  relabelMembers(class1Id, class2Id, triggersFired);
  if (!d_isEquality[class2Id])
  {
    reinsertApplications(class1Id, class2Id);
  }
  spliceClasses(class1Id, class2Id);

  if (canonical)
  {
    d_notify->eqNotifyMerge(n1, n2);
  }

  // Theories with trigger terms in one class only learn the disequalities
  // of the other.
  if (!propagateTriggerTermDisequalities(
          class1OnlyTags, class1SetRef, class2disequalitiesToNotify))
  {
    return false;
  }
  if (!propagateTriggerTermDisequalities(
          class2OnlyTags, class2SetRef, class1disequalitiesToNotify))
  {
    return false;
  }
  return mergeTriggerTermSets(class1Id, class1SetRef, class2SetRef);
}

void EqualityEngine::relabelMembers(EqualityNodeId class1Id,
                                    EqualityNodeId class2Id,
                                    std::vector<TriggerId>& triggersFired)
{
  EqualityNodeId currentId = class2Id;
  do
  {
    EqualityNode& currentNode = d_equalityNodes[currentId];
    currentNode.d_findId = class1Id;
    for (TriggerId t = d_nodeTriggers[currentId]; t != NULL_TRIGGER_ID;
         t = d_equalityTriggers[t].d_nextTrigger)
    {
      Trigger& trigger = d_equalityTriggers[t];
      const Trigger& otherTrigger = d_equalityTriggers[t ^ 1];
      if (otherTrigger.d_classId != trigger.d_classId)
      {
        trigger.d_classId = class1Id;
        if (otherTrigger.d_classId == class1Id)
        {
          triggersFired.push_back(t);
        }
      }
    }
    currentId = currentNode.d_nextId;
  } while (currentId != class2Id);
}

void EqualityEngine::reinsertApplications(EqualityNodeId class1Id,
                                          EqualityNodeId class2Id)
{
  bool class1IsConstant = isConstant(class1Id);
  EqualityNodeId currentId = class2Id;
  do
  {
    bool currentInternal = isInternal(currentId);
    for (UseListNodeId useId = d_equalityNodes[currentId].d_useList;
         useId != NULL_USE_LIST_ID;
         useId = d_useListNodes[useId].d_nextUseListNodeId)
    {
      EqualityNodeId funId = d_useListNodes[useId].d_applicationId;
      FunctionApplication fun = d_applications[funId].d_normalized;
      if (class1IsConstant && fun.d_type == APP_INTERPRETED
          && !currentInternal)
      {
        // For a partial application, the complete one is counted down.
        subtermEvaluates(getNodeId(d_nodes[funId]));
      }
      FunctionApplication funNormalized(
          fun.d_type, findOf(fun.d_a), findOf(fun.d_b));
      const EqualityNodeId* congruent = d_applicationLookup.find(funNormalized);
      if (congruent != nullptr)
      {
        if (findOf(funId) != findOf(*congruent))
        {
          enqueue(MergeCandidate{
              funId, *congruent, REASON_CONGRUENCE, TNode::null()});
        }
      }
      else
      {
        storeApplicationLookup(funNormalized, funId);
      }
    }
    currentId = d_equalityNodes[currentId].d_nextId;
  } while (currentId != class2Id);
}

void EqualityEngine::spliceClasses(EqualityNodeId class1Id,
                                   EqualityNodeId class2Id)
{
  EqualityNode& class1 = d_equalityNodes[class1Id];
  EqualityNode& class2 = d_equalityNodes[class2Id];
  std::swap(class1.d_nextId, class2.d_nextId);
  class1.d_size += class2.d_size;
}

bool EqualityEngine::mergeTriggerTermSets(EqualityNodeId class1Id,
                                          TriggerTermSetRef class1SetRef,
                                          TriggerTermSetRef class2SetRef)
{
  if (class2SetRef == NULL_SET_REF)
  {
    return true;
  }
  if (class1SetRef == NULL_SET_REF)
  {
    d_triggerTermSetUpdates.push_back(TriggerSetUpdate{class1Id, NULL_SET_REF});
    d_triggerTermSetUpdatesSize = d_triggerTermSetUpdatesSize + 1;
    d_nodeTriggerSet[class1Id] = class2SetRef;
    return true;
  }

  TriggerTermSet class1Set = getTriggerTermSet(class1SetRef);
  TriggerTermSet class2Set = getTriggerTermSet(class2SetRef);
  EqualityNodeId merged[THEORY_SAT_SOLVER];
  uint32_t mergedCount = 0;
  TheoryIdSet allTags =
      TheoryIdSetUtil::setUnion(class1Set.d_tags, class2Set.d_tags);
  TheoryIdSet remaining = allTags;
  while (remaining != 0)
  {
    TheoryId tag = TheoryIdSetUtil::setPop(remaining);
    bool in1 = class1Set.hasTrigger(tag);
    bool in2 = class2Set.hasTrigger(tag);
    if (in1 && in2)
    {
      EqualityNodeId trigger1 = class1Set.getTrigger(tag);
      EqualityNodeId trigger2 = class2Set.getTrigger(tag);
      if (!notifyTriggerTermEquality(
              tag, d_nodes[trigger1], d_nodes[trigger2], true))
      {
        return false;
      }
      merged[mergedCount++] = trigger1;
    }
    else
    {
      merged[mergedCount++] =
          in1 ? class1Set.getTrigger(tag) : class2Set.getTrigger(tag);
    }
  }
  if (class1Set.d_tags != class2Set.d_tags)
  {
    setTriggerTermSet(class1Id, allTags, merged, mergedCount);
  }
  return true;
}

void EqualityEngine::undoMerge(EqualityNodeId class1Id, EqualityNodeId class2Id)
{
  EqualityNode& class1 = d_equalityNodes[class1Id];
  EqualityNode& class2 = d_equalityNodes[class2Id];
  std::swap(class1.d_nextId, class2.d_nextId);
  class1.d_size -= class2.d_size;
  EqualityNodeId currentId = class2Id;
  do
  {
    EqualityNode& currentNode = d_equalityNodes[currentId];
    currentNode.d_findId = class2Id;
    for (TriggerId t = d_nodeTriggers[currentId]; t != NULL_TRIGGER_ID;
         t = d_equalityTriggers[t].d_nextTrigger)
    {
      d_equalityTriggers[t].d_classId = class2Id;
    }
    currentId = currentNode.d_nextId;
  } while (currentId != class2Id);
}

void EqualityEngine::backtrack()
{
  // Merges, newest first, then their edges.
  if (d_mergeLog.size() > d_mergeLogSize)
  {
    d_propagationQueue.clear();
    for (size_t i = d_mergeLog.size(); i-- > d_mergeLogSize;)
    {
      const Equality& eq = d_mergeLog[i];
      if (eq.d_lhs != NULL_NODE_ID)
      {
        undoMerge(eq.d_lhs, eq.d_rhs);
      }
    }
    d_mergeLog.resize(d_mergeLogSize);
    size_t edgesToKeep = 2 * size_t{d_mergeLogSize};
    for (size_t i = d_equalityEdges.size(); i > edgesToKeep; i -= 2)
    {
      const EqualityEdge& edge1 = d_equalityEdges[i - 2];
      const EqualityEdge& edge2 = d_equalityEdges[i - 1];
      d_equalityGraph[edge2.d_nodeId] = edge1.d_nextId;
      d_equalityGraph[edge1.d_nodeId] = edge2.d_nextId;
    }
    d_equalityEdges.resize(edgesToKeep);
  }
  for (size_t i = d_parentArcLog.size(); i-- > d_parentArcLogSize;)
  {
    d_parentArc[d_parentArcLog[i].first] = d_parentArcLog[i].second;
  }
  d_parentArcLog.resize(d_parentArcLogSize);

  for (size_t i = d_triggerTermSetUpdates.size();
       i-- > d_triggerTermSetUpdatesSize;)
  {
    const TriggerSetUpdate& update = d_triggerTermSetUpdates[i];
    d_nodeTriggerSet[update.d_classId] = update.d_oldValue;
  }
  d_triggerTermSetUpdates.resize(d_triggerTermSetUpdatesSize);

  for (size_t i = d_equalityTriggers.size(); i-- > d_equalityTriggersCount;)
  {
    const Trigger& trigger = d_equalityTriggers[i];
    d_nodeTriggers[trigger.d_classId] = trigger.d_nextTrigger;
  }
  d_equalityTriggers.resize(d_equalityTriggersCount);
  d_triggerInfos.resize(d_equalityTriggersCount);

  d_applicationLookup.undoTo(d_applicationLookupsCount);

  for (size_t i = d_subtermEvaluates.size(); i-- > d_subtermEvaluatesSize;)
  {
    ++d_subtermsToEvaluate[d_subtermEvaluates[i]];
  }
  d_subtermEvaluates.resize(d_subtermEvaluatesSize);

  d_nodeIds.undoTo(d_nodeIdsLogSize);
  if (d_nodes.size() > d_nodesCount)
  {
    for (size_t i = d_nodes.size(); i-- > d_nodesCount;)
    {
      const FunctionApplication& app = d_applications[i].d_asCreated;
      if (!app.isNull())
      {
        // Its creation put it at the front of both use lists, a then b.
        d_equalityNodes[app.d_b].d_useList =
            d_useListNodes.back().d_nextUseListNodeId;
        d_useListNodes.pop_back();
        d_equalityNodes[app.d_a].d_useList =
            d_useListNodes.back().d_nextUseListNodeId;
        d_useListNodes.pop_back();
      }
    }
    uint32_t count = d_nodesCount;
    d_nodes.resize(count);
    d_applications.resize(count);
    d_equalityNodes.resize(count);
    d_equalityGraph.resize(count);
    d_parentArc.resize(count);
    d_nodeTriggers.resize(count);
    d_nodeTriggerSet.resize(count);
    d_isConstant.resize(count);
    d_isEquality.resize(count);
    d_isInternal.resize(count);
    d_subtermsToEvaluate.resize(count);
  }

  d_disequalities.undoTo(d_disequalitiesLogSize);
  d_disequalityReasons.resize(d_disequalityReasonsSize);
}

/* Evaluation of interpreted applications. */

void EqualityEngine::subtermEvaluates(EqualityNodeId id)
{
  Assert(d_subtermsToEvaluate[id] > 0);
  if (--d_subtermsToEvaluate[id] == 0)
  {
    d_evaluationQueue.push_back(id);
  }
  d_subtermEvaluates.push_back(id);
  d_subtermEvaluatesSize = static_cast<uint32_t>(d_subtermEvaluates.size());
}

Node EqualityEngine::evaluateTerm(TNode node)
{
  NodeBuilder builder(nodeManager(), node.getKind());
  if (node.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    builder << node.getOperator();
  }
  for (const TNode& child : node)
  {
    builder << d_nodes[findOf(getNodeId(child))];
  }
  return rewrite(builder.constructNode());
}

void EqualityEngine::processEvaluationQueue()
{
  while (!d_evaluationQueue.empty())
  {
    EqualityNodeId id = d_evaluationQueue.front();
    d_evaluationQueue.pop_front();
    Node value = evaluateTerm(d_nodes[id]);
    addTerm(value);
    if (d_inConflict)
    {
      return;
    }
    enqueue(MergeCandidate{
        id, getNodeId(value), REASON_THEORY_CONSTANTS, TNode::null()});
  }
}

/* Queries and the disequality store. */

bool EqualityEngine::areEqual(TNode t1, TNode t2) const
{
  return findOf(getNodeId(t1)) == findOf(getNodeId(t2));
}

Node EqualityEngine::getRepresentative(TNode t) const
{
  return d_nodes[findOf(getNodeId(t))];
}

bool EqualityEngine::areDisequal(TNode t1, TNode t2, bool ensure) const
{
  return areDisequalIds(getNodeId(t1), getNodeId(t2), ensure);
}

bool EqualityEngine::areDisequalIds(EqualityNodeId t1Id,
                                    EqualityNodeId t2Id,
                                    bool ensure) const
{
  if (hasPropagatedDisequality(t1Id, t2Id))
  {
    return true;
  }
  // Recording a derivable disequality changes no fact, only what can be
  // explained.
  EqualityEngine* self = const_cast<EqualityEngine*>(this);
  EqualityNodeId t1ClassId = findOf(t1Id);
  EqualityNodeId t2ClassId = findOf(t2Id);
  if (isConstant(t1ClassId) && isConstant(t2ClassId) && t1ClassId != t2ClassId)
  {
    if (ensure)
    {
      self->storeDerivedDisequality(
          t1Id, t2Id, {{t1Id, t1ClassId}, {t2Id, t2ClassId}});
    }
    return true;
  }
  EqualityNodeId falseClassId = findOf(d_falseId);
  const EqualityNodeId* eqId = d_applicationLookup.find(
      FunctionApplication(APP_EQUALITY, t1ClassId, t2ClassId));
  if (eqId != nullptr && findOf(*eqId) == falseClassId)
  {
    if (ensure)
    {
      EqualityNodeId id = *eqId;
      const FunctionApplication& app = d_applications[id].d_asCreated;
      self->storeDerivedDisequality(
          t1Id, t2Id, {{t1Id, app.d_a}, {id, d_falseId}, {t2Id, app.d_b}});
    }
    return true;
  }
  eqId = d_applicationLookup.find(
      FunctionApplication(APP_EQUALITY, t2ClassId, t1ClassId));
  if (eqId != nullptr && findOf(*eqId) == falseClassId)
  {
    if (ensure)
    {
      EqualityNodeId id = *eqId;
      const FunctionApplication& app = d_applications[id].d_asCreated;
      self->storeDerivedDisequality(
          t1Id, t2Id, {{t2Id, app.d_a}, {id, d_falseId}, {t1Id, app.d_b}});
    }
    return true;
  }
  return false;
}

void EqualityEngine::storeDerivedDisequality(
    EqualityNodeId x,
    EqualityNodeId y,
    std::initializer_list<EqualityPair> reasons)
{
  d_disequalityReasons.insert(d_disequalityReasons.end(), reasons);
  storePropagatedDisequality(THEORY_SAT_SOLVER, x, y);
}

bool EqualityEngine::hasPropagatedDisequality(TheoryId tag,
                                              EqualityNodeId x,
                                              EqualityNodeId y) const
{
  const DisequalityRecord* record = findDisequality(x, y);
  return record != nullptr && TheoryIdSetUtil::setContains(tag, record->d_tags);
}

bool EqualityEngine::hasPropagatedDisequality(EqualityNodeId x,
                                              EqualityNodeId y) const
{
  return findDisequality(x, y) != nullptr;
}

void EqualityEngine::storePropagatedDisequality(TheoryId tag,
                                                EqualityNodeId x,
                                                EqualityNodeId y)
{
  const DisequalityRecord* old = findDisequality(x, y);
  DisequalityRecord record =
      old == nullptr ? DisequalityRecord{0, DisequalityReasonRef{0, 0}} : *old;
  record.d_tags = TheoryIdSetUtil::setInsert(tag, record.d_tags);
  if (d_disequalityReasons.size() > d_disequalityReasonsSize)
  {
    // The reasons appended since the last record belong to this pair.
    record.d_reasons =
        DisequalityReasonRef{d_disequalityReasonsSize,
                             d_disequalityReasons.size()};
    d_disequalityReasonsSize = d_disequalityReasons.size();
  }
  d_disequalities.set(x < y ? EqualityPair(x, y) : EqualityPair(y, x), record);
  d_disequalitiesLogSize = d_disequalities.logSize();
}

void EqualityEngine::getDisequalities(bool allowConstants,
                                      EqualityNodeId classId,
                                      TheoryIdSet inputTags,
                                      std::vector<TaggedEquality>& out)
{
  if (inputTags == 0)
  {
    return;
  }
  DenseSet& alreadyVisited = d_visitedClasses;
  alreadyVisited.removeAll();
  EqualityNodeId falseClassId = findOf(d_falseId);
  EqualityNodeId currentId = classId;
  do
  {
    for (UseListNodeId useId = d_equalityNodes[currentId].d_useList;
         useId != NULL_USE_LIST_ID;
         useId = d_useListNodes[useId].d_nextUseListNodeId)
    {
      EqualityNodeId funId = d_useListNodes[useId].d_applicationId;
      const FunctionApplication& fun = d_applications[funId].d_asCreated;
      if (fun.d_type != APP_EQUALITY || findOf(funId) != falseClassId)
      {
        continue;
      }
      bool classIsRhs = fun.d_b == currentId;
      EqualityNodeId toCompare = classIsRhs ? fun.d_a : fun.d_b;
      EqualityNodeId toCompareClassId = findOf(toCompare);
      if (toCompareClassId == classId)
      {
        // Both sides in one class: a conflict is pending.
        out.clear();
        return;
      }
      if (alreadyVisited.contains(toCompareClassId))
      {
        continue;
      }
      alreadyVisited.add(toCompareClassId);
      TriggerTermSetRef setRef = d_nodeTriggerSet[toCompareClassId];
      if ((isConstant(toCompareClassId) && !allowConstants)
          || setRef == NULL_SET_REF)
      {
        continue;
      }
      if (TheoryIdSetUtil::setIntersection(getTriggerTermSet(setRef).d_tags,
                                           inputTags)
          == 0)
      {
        continue;
      }
      out.push_back(TaggedEquality{funId, setRef, classIsRhs});
    }
    if (d_inConflict)
    {
      break;
    }
    currentId = d_equalityNodes[currentId].d_nextId;
  } while (currentId != classId);
}

bool EqualityEngine::propagateTriggerTermDisequalities(
    TheoryIdSet tags,
    TriggerTermSetRef triggerSetRef,
    const std::vector<TaggedEquality>& disequalitiesToNotify)
{
  if (tags == 0 || d_inConflict || disequalitiesToNotify.empty())
  {
    return !d_inConflict;
  }
  TriggerTermSet triggerSet = getTriggerTermSet(triggerSetRef);
  for (const TaggedEquality& disequality : disequalitiesToNotify)
  {
    const FunctionApplication& fun =
        d_applications[disequality.d_equalityId].d_asCreated;
    EqualityNodeId myRep = disequality.d_classIsRhs ? fun.d_b : fun.d_a;
    EqualityNodeId otherRep = disequality.d_classIsRhs ? fun.d_a : fun.d_b;
    if (findOf(myRep) == findOf(otherRep))
    {
      // The sides of this false equality have met: a conflict follows.
      return !d_inConflict;
    }
    if (d_inConflict)
    {
      return false;
    }
    TriggerTermSet otherSet = getTriggerTermSet(disequality.d_triggerSetRef);
    TheoryIdSet common =
        TheoryIdSetUtil::setIntersection(otherSet.d_tags, tags);
    while (common != 0)
    {
      TheoryId tag = TheoryIdSetUtil::setPop(common);
      EqualityNodeId myTrigger = triggerSet.getTrigger(tag);
      EqualityNodeId otherTrigger = otherSet.getTrigger(tag);
      if (!hasPropagatedDisequality(tag, myTrigger, otherTrigger))
      {
        if (!hasPropagatedDisequality(myTrigger, otherTrigger))
        {
          d_disequalityReasons.push_back(EqualityPair(myRep, myTrigger));
          d_disequalityReasons.push_back(EqualityPair(otherRep, otherTrigger));
          d_disequalityReasons.push_back(
              EqualityPair(disequality.d_equalityId, d_falseId));
        }
        storePropagatedDisequality(tag, myTrigger, otherTrigger);
        if (!notifyTriggerTermEquality(
                tag, d_nodes[myTrigger], d_nodes[otherTrigger], false))
        {
          d_inConflict = true;
        }
      }
      if (d_inConflict)
      {
        return false;
      }
    }
  }
  return !d_inConflict;
}

bool EqualityEngine::notifyTriggerTermEquality(TheoryId tag,
                                               TNode t1,
                                               TNode t2,
                                               bool value)
{
  return t2 < t1 ? d_notify->eqNotifyTriggerTermEquality(tag, t2, t1, value)
                 : d_notify->eqNotifyTriggerTermEquality(tag, t1, t2, value);
}

}  // namespace tovra::internal::theory::eq
