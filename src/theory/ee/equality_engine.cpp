// The term store of the equality engine: construction, registration of
// terms and function kinds, lookups, and trigger terms and predicates.
#include "theory/ee/equality_engine.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sstream>
#include <stdexcept>

#include "expr/node_manager.h"
#include "theory/ee/equality_engine_iterator.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::eq {

namespace {
/** Enough for the common case; the buffer doubles when a set does not fit. */
constexpr uint32_t s_initialTriggerDatabaseSize = 100000;
}  // namespace

EqualityEngineNotifyNone EqualityEngine::s_notifyNone;

EqualityEngine::Statistics::Statistics(StatisticsRegistry& sr,
                                       const std::string& name)
    : d_mergesCount(sr.registerInt(name + "::mergesCount", true)),
      d_termsCount(sr.registerInt(name + "::termsCount", true)),
      d_functionTermsCount(sr.registerInt(name + "::functionTermsCount", true)),
      d_constantTermsCount(sr.registerInt(name + "::constantTermsCount", true))
{
}

EqualityEngine::EqualityEngine(Env& env,
                               context::Context* context,
                               std::string name,
                               bool constantsAreTriggers,
                               bool anyTermsAreTriggers)
    : ContextNotifyObj(context, false),
      EnvObj(env),
      d_masterEqualityEngine(nullptr),
      d_proofEqualityEngine(nullptr),
      d_context(context),
      d_inConflict(context),
      d_notify(&s_notifyNone),
      d_nodeIdsLogSize(context),
      d_applicationLookupsCount(context),
      d_nodesCount(context),
      d_mergeLogSize(context),
      d_parentArcLogSize(context),
      d_equalityTriggersCount(context),
      d_subtermEvaluatesSize(context),
      d_stats(statisticsRegistry(), name),
      d_inPropagate(false),
      d_trueId(NULL_NODE_ID),
      d_falseId(NULL_NODE_ID),
      d_constantsAreTriggers(constantsAreTriggers),
      d_anyTermsAreTriggers(anyTermsAreTriggers),
      d_triggerDatabaseAllocatedSize(0),
      d_triggerDatabaseSize(context),
      d_triggerTermSetUpdatesSize(context),
      d_disequalityReasonsSize(context),
      d_disequalitiesLogSize(context),
      d_name(std::move(name))
{
  init();
}

EqualityEngine::EqualityEngine(Env& env,
                               context::Context* context,
                               EqualityEngineNotify& notify,
                               std::string name,
                               bool constantsAreTriggers,
                               bool anyTermsAreTriggers)
    : EqualityEngine(env,
                     context,
                     std::move(name),
                     constantsAreTriggers,
                     anyTermsAreTriggers)
{
  // Set only now: the notifications of init go to s_notifyNone.
  d_notify = &notify;
}

EqualityEngine::~EqualityEngine() {}

void EqualityEngine::init()
{
  NodeManager* nm = nodeManager();
  d_true = nm->mkConst(true);
  d_false = nm->mkConst(false);
  d_triggerDatabase.reset(
      static_cast<char*>(std::malloc(s_initialTriggerDatabaseSize)));
  if (d_triggerDatabase == nullptr)
  {
    throw std::bad_alloc();
  }
  d_triggerDatabaseAllocatedSize = s_initialTriggerDatabaseSize;
  addTerm(d_true);
  addTerm(d_false);
  d_trueId = getNodeId(d_true);
  d_falseId = getNodeId(d_false);
}

void EqualityEngine::setKind(KindSet& set, Kind kind)
{
  // Tested here: the library's own out-of-range texts differ.
  if (static_cast<uint32_t>(kind) >= set.size())
  {
    throw std::out_of_range("bitset set argument out of range");
  }
  set.set(kind);
}

bool EqualityEngine::testKind(const KindSet& set, Kind kind)
{
  if (static_cast<uint32_t>(kind) >= set.size())
  {
    throw std::out_of_range("bitset test argument out of range");
  }
  return set[kind];
}

void EqualityEngine::addFunctionKind(Kind kind,
                                     bool interpreted,
                                     bool extOperator)
{
  setKind(d_functionKinds, kind);
  // Equalities are always applications of their own type.
  if (kind == kind::EQUAL)
  {
    return;
  }
  if (interpreted)
  {
    setKind(d_interpretedKinds, kind);
  }
  if (extOperator)
  {
    setKind(d_extOperatorKinds, kind);
  }
}

EqualityNodeId EqualityEngine::newNode(TNode t)
{
  ++d_stats.d_termsCount;
  EqualityNodeId id = static_cast<EqualityNodeId>(d_nodes.size());
  // Overwrites the entry of an intermediate node of the same application.
  d_nodeIds.set(t, id);
  d_nodeIdsLogSize = static_cast<uint32_t>(d_nodeIds.logSize());
  d_nodes.push_back(t);
  d_applications.push_back(FunctionApplicationPair());
  d_nodeTriggers.push_back(NULL_TRIGGER_ID);
  d_equalityGraph.push_back(NULL_EDGE_ID);
  d_parentArc.push_back(NULL_EDGE_ID);
  d_nodeTriggerSet.push_back(NULL_SET_REF);
  d_isConstant.push_back(false);
  d_subtermsToEvaluate.push_back(0);
  d_isEquality.push_back(false);
  d_isInternal.push_back(true);
  d_equalityNodes.push_back(EqualityNode(id));
  d_nodesCount = d_nodesCount + 1;
  return id;
}

EqualityNodeId EqualityEngine::newApplicationNode(TNode original,
                                                  EqualityNodeId t1,
                                                  EqualityNodeId t2,
                                                  FunctionApplicationType type)
{
  ++d_stats.d_functionTermsCount;
  EqualityNodeId funId = newNode(original);
  FunctionApplication funOriginal(type, t1, t2);
  FunctionApplication funNormalized(type, findOf(t1), findOf(t2));
  d_applications[funId].d_asCreated = funOriginal;
  d_applications[funId].d_normalized = funNormalized;
  const EqualityNodeId* congruent = d_applicationLookup.find(funNormalized);
  if (congruent != nullptr)
  {
    enqueue(
        MergeCandidate{funId, *congruent, REASON_CONGRUENCE, TNode::null()});
  }
  else
  {
    storeApplicationLookup(funNormalized, funId);
  }
  usedIn(t1, funId);
  usedIn(t2, funId);
  return funId;
}

void EqualityEngine::storeApplicationLookup(
    const FunctionApplication& funNormalized, EqualityNodeId funId)
{
  d_applicationLookup.set(funNormalized, funId);
  d_applicationLookupsCount =
      static_cast<uint32_t>(d_applicationLookup.logSize());
  if (funNormalized.d_type != APP_EQUALITY)
  {
    return;
  }
  if (funNormalized.d_a == funNormalized.d_b)
  {
    enqueue(MergeCandidate{funId, d_trueId, REASON_REFLEXIVITY, TNode::null()});
  }
  else if (isConstant(funNormalized.d_a) && isConstant(funNormalized.d_b))
  {
    enqueue(MergeCandidate{
        funId, d_falseId, REASON_THEORY_CONSTANTS, TNode::null()});
  }
}

void EqualityEngine::usedIn(EqualityNodeId nodeId, EqualityNodeId appId)
{
  EqualityNode& node = d_equalityNodes[nodeId];
  UseListNodeId newUseId = static_cast<UseListNodeId>(d_useListNodes.size());
  d_useListNodes.push_back(UseListNode{appId, node.d_useList});
  node.d_useList = newUseId;
}

void EqualityEngine::addTerm(TNode t)
{
  if (hasTerm(t) || d_inConflict)
  {
    return;
  }
  // Post-order over the unregistered subterms on an explicit stack, since
  // terms nest arbitrarily deep. Each subterm is finished (announced,
  // propagated) before its parent goes on, as a recursion would do.
  std::vector<RegistrationFrame> stack;
  stack.push_back(RegistrationFrame{t, false});
  while (!stack.empty())
  {
    RegistrationFrame& frame = stack.back();
    TNode term = frame.d_term;
    if (frame.d_step == 0)
    {
      if (hasTerm(term))
      {
        stack.pop_back();
        continue;
      }
      Kind k = term.getKind();
      if (k == kind::EQUAL)
      {
        frame.d_shape = RegistrationFrame::EQUALITY;
        frame.d_subterms = 2;
      }
      else if (term.getNumChildren() > 0 && testKind(d_functionKinds, k))
      {
        frame.d_shape = RegistrationFrame::APPLICATION;
        frame.d_subterms = term.getNumChildren() + 1;
        frame.d_type = testKind(d_interpretedKinds, k) ? APP_INTERPRETED
                                                       : APP_UNINTERPRETED;
      }
    }
    else
    {
      // A subterm has just been registered.
      if (d_inConflict)
      {
        abortRegistration(stack);
        return;
      }
      if (frame.d_shape == RegistrationFrame::APPLICATION)
      {
        // f(a, b) is ((f a) b): nodes f, a, (f a), b, f(a, b) in order.
        uint32_t done = frame.d_step - 1;
        frame.d_cur =
            done == 0
                ? getNodeId(term.getOperator())
                : newApplicationNode(
                    term, frame.d_cur, getNodeId(term[done - 1]), frame.d_type);
      }
    }
    if (frame.d_step < frame.d_subterms)
    {
      uint32_t next = frame.d_step++;
      if (frame.d_shape == RegistrationFrame::EQUALITY)
      {
        stack.push_back(RegistrationFrame{term[next], false});
      }
      else if (next == 0)
      {
        // The operator is internal unless registered as external.
        bool internalOp = !testKind(d_extOperatorKinds, term.getKind());
        Node op = term.getOperator();
        stack.push_back(RegistrationFrame{op, internalOp});
      }
      else
      {
        stack.push_back(RegistrationFrame{term[next - 1], false});
      }
      continue;
    }
    RegistrationFrame finished = frame;
    stack.pop_back();
    finishRegistration(finished);
  }
}

void EqualityEngine::abortRegistration(
    const std::vector<RegistrationFrame>& stack)
{
  // The intermediate nodes made so far stay internal and vanish with the
  // level; the applications themselves are not registered.
  for (const RegistrationFrame& frame : stack)
  {
    if (frame.d_shape == RegistrationFrame::APPLICATION
        && d_nodeIds.contains(frame.d_term))
    {
      d_nodeIds.set(frame.d_term, NULL_NODE_ID);
    }
  }
  d_nodeIdsLogSize = static_cast<uint32_t>(d_nodeIds.logSize());
  propagate();
}

void EqualityEngine::finishRegistration(const RegistrationFrame& frame)
{
  TNode t = frame.d_term;
  EqualityNodeId result;
  if (frame.d_shape == RegistrationFrame::EQUALITY)
  {
    // Not announced, and never a constant trigger set.
    result =
        newApplicationNode(t, getNodeId(t[0]), getNodeId(t[1]), APP_EQUALITY);
    d_isInternal[result] = false;
    d_isConstant[result] = false;
    d_isEquality[result] = true;
  }
  else
  {
    if (frame.d_shape == RegistrationFrame::APPLICATION)
    {
      result = frame.d_cur;
      d_isInternal[result] = false;
      d_isConstant[result] = t.isConst();
      if (frame.d_type == APP_INTERPRETED)
      {
        d_subtermsToEvaluate[result] = t.getNumChildren();
        for (const TNode& child : t)
        {
          if (isConstant(findOf(getNodeId(child))))
          {
            subtermEvaluates(result);
          }
        }
      }
    }
    else
    {
      // Opaque: variables, constants, applications of other kinds.
      result = newNode(t);
      d_isInternal[result] = frame.d_isOperator;
      d_isConstant[result] = !frame.d_isOperator && t.isConst();
    }
    d_notify->eqNotifyNewClass(t);
    if (d_constantsAreTriggers && isConstant(result))
    {
      // A constant is a trigger term of every theory.
      EqualityNodeId triggers[THEORY_SAT_SOLVER];
      std::fill(triggers, triggers + THEORY_SAT_SOLVER, result);
      setTriggerTermSet(
          result, TheoryIdSetUtil::AllTheories, triggers, THEORY_SAT_SOLVER);
    }
  }
  if (d_masterEqualityEngine != nullptr && !isInternal(result))
  {
    d_masterEqualityEngine->addTerm(t);
  }
  propagate();
}

bool EqualityEngine::hasTerm(TNode t) const
{
  return findNodeId(t) != NULL_NODE_ID;
}

EqualityNodeId EqualityEngine::getNodeId(TNode t) const
{
  EqualityNodeId id = findNodeId(t);
  AlwaysAssert(id != NULL_NODE_ID)
      << "term " << t << " is not in the equality engine " << d_name;
  return id;
}

const EqualityNode& EqualityEngine::getEqualityNode(TNode t) const
{
  return d_equalityNodes[getNodeId(t)];
}

EqualityNode& EqualityEngine::getEqualityNode(TNode t)
{
  return d_equalityNodes[getNodeId(t)];
}

const EqualityNode& EqualityEngine::getEqualityNode(EqualityNodeId id) const
{
  return d_equalityNodes[id];
}

EqualityNode& EqualityEngine::getEqualityNode(EqualityNodeId id)
{
  return d_equalityNodes[id];
}

/* Trigger-term sets. */

void EqualityEngine::growTriggerDatabase(uint64_t size)
{
  uint64_t newSize = d_triggerDatabaseAllocatedSize;
  while (newSize < d_triggerDatabaseSize + size)
  {
    newSize *= 2;
  }
  if (newSize > UINT32_MAX)
  {
    throw std::bad_alloc();
  }
  // On failure realloc leaves the old buffer in place: nothing changes.
  void* grown = std::realloc(d_triggerDatabase.get(), newSize);
  if (grown == nullptr)
  {
    throw std::bad_alloc();
  }
  static_cast<void>(d_triggerDatabase.release());
  d_triggerDatabase.reset(static_cast<char*>(grown));
  d_triggerDatabaseAllocatedSize = static_cast<uint32_t>(newSize);
}

TriggerTermSetRef EqualityEngine::newTriggerTermSet(
    TheoryIdSet newSetTags,
    const EqualityNodeId* newSetTriggers,
    uint32_t newSetTriggersSize)
{
  // Every set starts at a multiple of 8 bytes.
  uint64_t size = (sizeof(TheoryIdSet)
                   + uint64_t{newSetTriggersSize} * sizeof(EqualityNodeId) + 7)
                  & ~uint64_t{7};
  if (d_triggerDatabaseAllocatedSize < d_triggerDatabaseSize + size)
  {
    growTriggerDatabase(size);
  }
  TriggerTermSetRef ref = d_triggerDatabaseSize;
  uint32_t* out = reinterpret_cast<uint32_t*>(d_triggerDatabase.get() + ref);
  out[0] = newSetTags;
  std::copy(newSetTriggers, newSetTriggers + newSetTriggersSize, out + 1);
  d_triggerDatabaseSize = static_cast<uint32_t>(ref + size);
  return ref;
}

EqualityEngine::TriggerTermSet EqualityEngine::getTriggerTermSet(
    TriggerTermSetRef ref) const
{
  const uint32_t* in =
      reinterpret_cast<const uint32_t*>(d_triggerDatabase.get() + ref);
  TriggerTermSet set;
  set.d_tags = in[0];
  std::copy(in + 1,
            in + 1 + TheoryIdSetUtil::setSize(set.d_tags),
            set.d_triggers.begin());
  return set;
}

void EqualityEngine::setTriggerTermSet(EqualityNodeId classId,
                                       TheoryIdSet tags,
                                       const EqualityNodeId* triggers,
                                       uint32_t count)
{
  // The set is written first: if the buffer cannot grow, nothing changed.
  TriggerTermSetRef ref = newTriggerTermSet(tags, triggers, count);
  d_triggerTermSetUpdates.push_back(
      TriggerSetUpdate{classId, d_nodeTriggerSet[classId]});
  d_triggerTermSetUpdatesSize = d_triggerTermSetUpdatesSize + 1;
  d_nodeTriggerSet[classId] = ref;
}

/* Trigger terms and predicates. */

void EqualityEngine::addTriggerTerm(TNode t, TheoryId tag)
{
  if (d_inConflict)
  {
    return;
  }
  addTerm(t);
  if (!d_anyTermsAreTriggers || d_inConflict)
  {
    return;
  }
  EqualityNodeId id = getNodeId(t);
  EqualityNodeId classId = findOf(id);
  TriggerTermSetRef ref = d_nodeTriggerSet[classId];
  TriggerTermSet set;
  if (ref != NULL_SET_REF)
  {
    set = getTriggerTermSet(ref);
    if (set.hasTrigger(tag))
    {
      EqualityNodeId existing = set.getTrigger(tag);
      if (existing != id
          && !notifyTriggerTermEquality(
              tag, d_nodes[id], d_nodes[existing], true))
      {
        d_inConflict = true;
      }
      return;
    }
  }
  std::vector<TaggedEquality> disequalitiesToNotify;
  TheoryIdSet tags = TheoryIdSetUtil::setInsert(tag, 0);
  getDisequalities(!isConstant(classId), classId, tags, disequalitiesToNotify);

  TheoryIdSet newTags = TheoryIdSetUtil::setUnion(set.d_tags, tags);
  EqualityNodeId triggers[THEORY_SAT_SOLVER];
  uint32_t count = 0;
  TheoryIdSet remaining = newTags;
  while (remaining != 0)
  {
    TheoryId current = TheoryIdSetUtil::setPop(remaining);
    triggers[count++] = current == tag ? id : set.getTrigger(current);
  }
  setTriggerTermSet(classId, newTags, triggers, count);
  propagateTriggerTermDisequalities(
      tags, d_nodeTriggerSet[classId], disequalitiesToNotify);
}

bool EqualityEngine::isTriggerTerm(TNode t, TheoryId tag) const
{
  EqualityNodeId id = findNodeId(t);
  if (id == NULL_NODE_ID)
  {
    return false;
  }
  TriggerTermSetRef ref = d_nodeTriggerSet[findOf(id)];
  return ref != NULL_SET_REF && getTriggerTermSet(ref).hasTrigger(tag);
}

TNode EqualityEngine::getTriggerTermRepresentative(TNode t, TheoryId tag) const
{
  AlwaysAssert(isTriggerTerm(t, tag))
      << "no trigger term of " << tag << " in the class of " << t;
  TriggerTermSetRef ref = d_nodeTriggerSet[findOf(getNodeId(t))];
  return d_nodes[getTriggerTermSet(ref).getTrigger(tag)];
}

void EqualityEngine::addTriggerEquality(TNode eq)
{
  if (d_inConflict)
  {
    return;
  }
  addTerm(eq[0]);
  addTerm(eq[1]);
  if (d_inConflict)
  {
    return;
  }
  bool skipTrigger = false;
  if (areEqual(eq[0], eq[1]))
  {
    d_notify->eqNotifyTriggerPredicate(eq, true);
    skipTrigger = true;
  }
  if (areDisequal(eq[0], eq[1], true))
  {
    d_notify->eqNotifyTriggerPredicate(eq, false);
    return;
  }
  if (skipTrigger)
  {
    return;
  }
  addTerm(eq);
  addTriggerEqualityInternal(eq[0], eq[1], eq, true);
  addTriggerEqualityInternal(eq, d_false, eq, false);
}

void EqualityEngine::addTriggerPredicate(TNode predicate)
{
  if (predicate.getKind() == kind::EQUAL)
  {
    addTriggerEquality(predicate);
    return;
  }
  if (d_inConflict)
  {
    return;
  }
  addTerm(predicate);
  if (d_inConflict)
  {
    return;
  }
  bool skipTrigger = false;
  if (areEqual(predicate, d_true))
  {
    d_notify->eqNotifyTriggerPredicate(predicate, true);
    skipTrigger = true;
  }
  if (areEqual(predicate, d_false))
  {
    d_notify->eqNotifyTriggerPredicate(predicate, false);
    return;
  }
  if (skipTrigger)
  {
    return;
  }
  addTriggerEqualityInternal(predicate, d_true, predicate, true);
  addTriggerEqualityInternal(predicate, d_false, predicate, false);
}

void EqualityEngine::addTriggerEqualityInternal(TNode t1,
                                                TNode t2,
                                                TNode trigger,
                                                bool polarity)
{
  if (d_inConflict)
  {
    return;
  }
  EqualityNodeId t1classId = findOf(getNodeId(t1));
  EqualityNodeId t2classId = findOf(getNodeId(t2));
  TriggerId t1TriggerId = static_cast<TriggerId>(d_equalityTriggers.size());
  TriggerId t2TriggerId = t1TriggerId + 1;
  d_equalityTriggers.push_back(Trigger{t1classId, d_nodeTriggers[t1classId]});
  d_triggerInfos.push_back(TriggerInfo{trigger, polarity});
  d_equalityTriggers.push_back(Trigger{t2classId, d_nodeTriggers[t2classId]});
  d_triggerInfos.push_back(TriggerInfo{trigger, polarity});
  d_equalityTriggersCount = static_cast<uint32_t>(d_equalityTriggers.size());
  d_nodeTriggers[t1classId] = t1TriggerId;
  d_nodeTriggers[t2classId] = t2TriggerId;
}

uint32_t EqualityEngine::getSize(TNode t)
{
  addTerm(t);
  return d_equalityNodes[findOf(getNodeId(t))].d_size;
}

std::string EqualityEngine::debugPrintEqc() const
{
  std::stringstream ss;
  for (EqClassesIterator classes(this); !classes.isFinished(); ++classes)
  {
    Node rep = *classes;
    ss << "Eqc( " << rep << " ) : { ";
    for (EqClassIterator members(rep, this); !members.isFinished(); ++members)
    {
      Node member = *members;
      if (member != rep && member.getKind() != kind::EQUAL)
      {
        ss << member << " ";
      }
    }
    ss << " } " << std::endl;
  }
  return ss.str();
}

}  // namespace tovra::internal::theory::eq
