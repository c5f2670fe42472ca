// Explanations in the equality engine: the asserted literals behind an
// equality, a disequality or a predicate value, found on the spanning tree
// of each class, optionally with an EqProof tree.
//
// The search runs on an explicit stack of tasks instead of recursing, since
// congruence nests as deep as the terms. Tasks are pushed in reverse so
// that they run in the order of a depth-first recursion: the literals and
// the proof come out as that recursion would produce them.
#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::eq {

namespace {

Node mkEq(TNode a, TNode b)
{
  return NodeManager::mkNode(kind::EQUAL, a, b);
}

/** A shared handle on a caller's proof that does not own it. */
std::shared_ptr<EqProof> unowned(EqProof* eqp)
{
  return std::shared_ptr<EqProof>(std::shared_ptr<EqProof>(), eqp);
}

/** eqp takes the kind, conclusion and sub-steps of step. */
void copyStep(EqProof* eqp, const EqProof& step)
{
  eqp->d_id = step.d_id;
  eqp->d_node = step.d_node;
  eqp->d_children = step.d_children;
}

}  // namespace

void EqualityEngine::explainEquality(TNode t1,
                                     TNode t2,
                                     bool polarity,
                                     std::vector<TNode>& equalities,
                                     EqProof* eqp) const
{
  EqualityNodeId t1Id = getNodeId(t1);
  EqualityNodeId t2Id = getNodeId(t2);
  if (polarity)
  {
    d_explainState.d_cache.clear();
    getExplanation(t1Id, t2Id, equalities, eqp);
    return;
  }
  explainDisequality(t1Id, t2Id, t1, t2, equalities, eqp);
}

void EqualityEngine::explainDisequality(EqualityNodeId t1Id,
                                        EqualityNodeId t2Id,
                                        TNode t1,
                                        TNode t2,
                                        std::vector<TNode>& equalities,
                                        EqProof* eqp) const
{
  if (eqp != nullptr)
  {
    eqp->d_id = REASON_TRANSITIVITY;
    eqp->d_node = NodeManager::mkNode(kind::NOT, mkEq(t1, t2));
  }
  const DisequalityRecord* record = findDisequality(t1Id, t2Id);
  AlwaysAssert(record != nullptr && record->d_reasons.d_mergesStart
                                        != record->d_reasons.d_mergesEnd)
      << "no reasons stored for the disequality of " << t1 << " and " << t2;
  DisequalityReasonRef range = record->d_reasons;
  d_explainState.d_cache.clear();
  for (uint64_t i = range.d_mergesStart; i < range.d_mergesEnd; ++i)
  {
    EqualityPair reason = d_disequalityReasons[i];
    std::shared_ptr<EqProof> eqpc;
    if (eqp != nullptr && reason.first != reason.second)
    {
      eqpc = std::make_shared<EqProof>();
    }
    getExplanation(reason.first, reason.second, equalities, eqpc.get());
    if (eqpc == nullptr)
    {
      continue;
    }
    if (eqpc->d_id == REASON_TRANSITIVITY)
    {
      // A congruence step without a conclusion gives way to its two
      // sub-steps: the first goes to the front, the second to the end.
      std::vector<std::shared_ptr<EqProof>> front;
      std::vector<std::shared_ptr<EqProof>> back;
      for (const std::shared_ptr<EqProof>& child : eqpc->d_children)
      {
        if (child->d_id == REASON_CONGRUENCE && child->d_node.isNull())
        {
          AlwaysAssert(child->d_children.size() == 2);
          front.push_back(child->d_children[0]);
          back.push_back(child->d_children[1]);
        }
        else
        {
          back.push_back(child);
        }
      }
      if (!front.empty())
      {
        std::vector<std::shared_ptr<EqProof>> rebuilt(front.rbegin(),
                                                      front.rend());
        rebuilt.insert(rebuilt.end(), back.begin(), back.end());
        eqpc->d_children = std::move(rebuilt);
      }
    }
    eqp->d_children.push_back(eqpc);
  }
  if (eqp == nullptr)
  {
    return;
  }
  if (eqp->d_children.empty())
  {
    // Two distinct constants.
    eqp->d_id = REASON_THEORY_CONSTANTS;
    return;
  }
  if (eqp->d_children.size() > 1)
  {
    return;
  }
  std::shared_ptr<EqProof> child = eqp->d_children[0];
  TNode constant;
  TNode other;
  if (t1.isConst())
  {
    constant = t1;
    other = t2;
  }
  else if (t2.isConst())
  {
    constant = t2;
    other = t1;
  }
  Node sideConstant;
  if (!constant.isNull() && child->d_node.getKind() == kind::EQUAL)
  {
    TNode lhs = child->d_node[0];
    TNode rhs = child->d_node[1];
    if (lhs.isConst() && rhs == other)
    {
      sideConstant = lhs;
    }
    else if (rhs.isConst() && lhs == other)
    {
      sideConstant = rhs;
    }
  }
  if (sideConstant.isNull())
  {
    copyStep(eqp, *child);
    return;
  }
  // The other side equals a constant distinct from the given one.
  auto constantsStep = std::make_shared<EqProof>();
  constantsStep->d_id = REASON_THEORY_CONSTANTS;
  constantsStep->d_node = mkEq(mkEq(constant, sideConstant), d_false);
  eqp->d_children.push_back(constantsStep);
}

void EqualityEngine::explainPredicate(TNode p,
                                      bool polarity,
                                      std::vector<TNode>& assumptions,
                                      EqProof* eqp) const
{
  d_explainState.d_cache.clear();
  getExplanation(
      getNodeId(p), polarity ? d_trueId : d_falseId, assumptions, eqp);
}

void EqualityEngine::explainLit(TNode lit,
                                std::vector<TNode>& assumptions) const
{
  bool polarity = lit.getKind() != kind::NOT;
  TNode atom = polarity ? lit : lit[0];
  std::vector<TNode>& tassumptions = d_explainLiterals;
  tassumptions.clear();
  if (atom.getKind() == kind::EQUAL)
  {
    if (!polarity)
    {
      AlwaysAssert(areDisequal(atom[0], atom[1], true));
    }
    if (!polarity || atom[0] != atom[1])
    {
      explainEquality(atom[0], atom[1], polarity, tassumptions);
    }
  }
  else
  {
    explainPredicate(atom, polarity, tassumptions);
  }
  // The first occurrence of a literal keeps its place.
  context::UndoHashMap<TNode, bool, std::hash<TNode>>& present =
      d_explainPresent;
  present.clear();
  for (TNode a : assumptions)
  {
    present.set(a, true);
  }
  for (TNode a : tassumptions)
  {
    if (!present.contains(a))
    {
      present.set(a, true);
      assumptions.push_back(a);
    }
  }
}

Node EqualityEngine::mkExplainLit(TNode lit) const
{
  std::vector<TNode>& assumptions = d_explainResult;
  assumptions.clear();
  explainLit(lit, assumptions);
  if (assumptions.empty())
  {
    return d_true;
  }
  if (assumptions.size() == 1)
  {
    return assumptions[0];
  }
  return nodeManager()->mkNode(kind::AND, assumptions);
}

void EqualityEngine::ExplainState::clear()
{
  d_tasks.clear();
  d_paths.clear();
}

void EqualityEngine::getExplanation(EqualityNodeId t1Id,
                                    EqualityNodeId t2Id,
                                    std::vector<TNode>& equalities,
                                    EqProof* eqp) const
{
  ExplainState& state = d_explainState;
  state.clear();
  state.d_tasks.push_back(ExplainTask{
      ExplainTask::EXPLAIN, t1Id, t2Id, NULL_EDGE_ID, unowned(eqp), 0});
  while (!state.d_tasks.empty())
  {
    ExplainTask task = std::move(state.d_tasks.back());
    state.d_tasks.pop_back();
    switch (task.d_kind)
    {
      case ExplainTask::EXPLAIN: startExplanation(task, state); break;
      case ExplainTask::STEP: finishStep(task, state, equalities); break;
      case ExplainTask::ASSEMBLE: assembleExplanation(task, state); break;
    }
  }
}

void EqualityEngine::startExplanation(const ExplainTask& task,
                                      ExplainState& state) const
{
  if (explainedBefore(task, state.d_cache))
  {
    return;
  }
  findPath(task.d_t1, task.d_t2, state);
  pushPathTasks(task, state);
}

bool EqualityEngine::explainedBefore(const ExplainTask& task,
                                     ExplanationCache& cache) const
{
  EqualityNodeId t1Id = task.d_t1;
  EqualityNodeId t2Id = task.d_t2;
  EqProof* eqp = task.d_proof.get();

  // Each pair is explained once per call.
  EqualityPair cacheKey = eqp != nullptr ? EqualityPair(t1Id, t2Id)
                          : t1Id < t2Id  ? EqualityPair(t1Id, t2Id)
                                         : EqualityPair(t2Id, t1Id);
  const uint32_t* cached = cache.d_pairs.find(cacheKey);
  if (cached != nullptr)
  {
    if (eqp != nullptr)
    {
      const EqProof* stored = *cached == ExplanationCache::s_noProof
                                  ? nullptr
                                  : cache.d_proofs[*cached].get();
      if (stored == nullptr)
      {
        // Explained earlier in this call without a proof: reflexive.
        eqp->d_node = mkEq(d_nodes[t1Id], d_nodes[t1Id]);
      }
      else if (stored != eqp)
      {
        eqp->d_id = stored->d_id;
        eqp->d_children.insert(eqp->d_children.end(),
                               stored->d_children.begin(),
                               stored->d_children.end());
        eqp->d_node = stored->d_node;
      }
    }
    return true;
  }
  uint32_t proofIndex = ExplanationCache::s_noProof;
  if (eqp != nullptr)
  {
    proofIndex = static_cast<uint32_t>(cache.d_proofs.size());
    cache.d_proofs.push_back(task.d_proof);
  }
  cache.d_pairs.set(cacheKey, proofIndex);

  if (t1Id == t2Id)
  {
    if (eqp != nullptr)
    {
      TNode t = d_nodes[t1Id];
      // An operator standing for nothing of its own has no equality.
      if (isInternal(t1Id) && t.getNumChildren() == 0 && !isConstant(t1Id))
      {
        eqp->d_node = Node::null();
      }
      else
      {
        eqp->d_node = mkEq(t, t);
      }
    }
    return true;
  }
  return false;
}

void EqualityEngine::findPath(EqualityNodeId t1Id,
                              EqualityNodeId t2Id,
                              ExplainState& state) const
{
  // The arcs form a forest kept rooted (addGraphEdge), so the unique path
  // from t1 to t2 runs up from both ends to the first node both reach. The
  // two ends climb in turn, each marking what it passes, so the walk costs
  // about the length of the path whatever the size of the class.
  if (d_searchMarks.size() < d_nodes.size())
  {
    d_searchMarks.resize(d_nodes.size(), 0);
  }
  const uint64_t generation = (++d_searchGeneration) << 1;
  constexpr uint64_t fromT2 = 1;
  d_searchMarks[t1Id] = generation;
  d_searchMarks[t2Id] = generation | fromT2;
  EqualityNodeId ends[2] = {t1Id, t2Id};
  EqualityNodeId meet = NULL_NODE_ID;
  while (meet == NULL_NODE_ID)
  {
    AlwaysAssert(ends[0] != NULL_NODE_ID || ends[1] != NULL_NODE_ID)
        << "explaining " << d_nodes[t1Id] << " = " << d_nodes[t2Id]
        << ", which do not hold";
    for (uint64_t side = 0; side < 2 && meet == NULL_NODE_ID; ++side)
    {
      EqualityNodeId& end = ends[side];
      if (end == NULL_NODE_ID)
      {
        continue;
      }
      EqualityEdgeId up = d_parentArc[end];
      if (up == NULL_EDGE_ID)
      {
        end = NULL_NODE_ID;
        continue;
      }
      end = d_equalityEdges[up].d_nodeId;
      uint64_t mark = d_searchMarks[end];
      if (mark == (generation | (side ^ fromT2)))
      {
        meet = end;
      }
      else if (mark != (generation | side))
      {
        d_searchMarks[end] = generation | side;
      }
    }
  }

  // The path from the t2 end back to t1: each step goes from the node
  // nearer t1 to the node nearer t2.
  std::vector<PathStep>& path = state.d_path;
  path.clear();
  for (EqualityNodeId x = t2Id; x != meet;)
  {
    EqualityEdgeId up = d_parentArc[x];
    EqualityNodeId parent = d_equalityEdges[up].d_nodeId;
    path.push_back(PathStep{parent, x, up ^ 1});
    x = parent;
  }
  std::vector<PathStep>& fromT1 = state.d_pathFromT1;
  fromT1.clear();
  for (EqualityNodeId y = t1Id; y != meet;)
  {
    EqualityEdgeId up = d_parentArc[y];
    EqualityNodeId parent = d_equalityEdges[up].d_nodeId;
    fromT1.push_back(PathStep{y, parent, up});
    y = parent;
  }
  path.insert(path.end(), fromT1.rbegin(), fromT1.rend());
}

void EqualityEngine::pushPathTasks(const ExplainTask& task,
                                   ExplainState& state) const
{
  const std::vector<PathStep>& path = state.d_path;
  EqProof* eqp = task.d_proof.get();
  size_t pathIndex = 0;
  if (eqp != nullptr)
  {
    pathIndex = state.d_paths.size();
    state.d_paths.emplace_back();
    state.d_tasks.push_back(ExplainTask{ExplainTask::ASSEMBLE,
                                        task.d_t1,
                                        task.d_t2,
                                        NULL_EDGE_ID,
                                        task.d_proof,
                                        pathIndex});
  }
  std::vector<EqualityPair>& subPairs = state.d_subPairs;
  for (size_t s = path.size(); s-- > 0;)
  {
    const PathStep& step = path[s];
    const EqualityEdge& edge = d_equalityEdges[step.d_edge];
    std::shared_ptr<EqProof> stepProof;
    if (eqp != nullptr)
    {
      stepProof = std::make_shared<EqProof>();
      stepProof->d_id = edge.d_mergeType;
    }
    stepPairs(step, subPairs);
    state.d_tasks.push_back(ExplainTask{ExplainTask::STEP,
                                        step.d_current,
                                        step.d_edgeNode,
                                        step.d_edge,
                                        stepProof,
                                        pathIndex});
    // The sub-proofs are the step's children in the order of the pairs;
    // the tasks go on the stack last first.
    size_t firstChild = 0;
    if (stepProof != nullptr)
    {
      firstChild = stepProof->d_children.size();
      for (size_t i = 0; i < subPairs.size(); ++i)
      {
        stepProof->d_children.push_back(std::make_shared<EqProof>());
      }
    }
    for (size_t i = subPairs.size(); i-- > 0;)
    {
      state.d_tasks.push_back(
          ExplainTask{ExplainTask::EXPLAIN,
                      subPairs[i].first,
                      subPairs[i].second,
                      NULL_EDGE_ID,
                      stepProof == nullptr
                          ? std::shared_ptr<EqProof>()
                          : stepProof->d_children[firstChild + i],
                      0});
    }
  }
}

void EqualityEngine::stepPairs(const PathStep& step,
                               std::vector<EqualityPair>& subPairs) const
{
  subPairs.clear();
  const EqualityEdge& edge = d_equalityEdges[step.d_edge];
  switch (edge.d_mergeType)
  {
    case REASON_CONGRUENCE:
    {
      const FunctionApplication& f1 =
          d_applications[step.d_current].d_asCreated;
      const FunctionApplication& f2 =
          d_applications[step.d_edgeNode].d_asCreated;
      subPairs.emplace_back(f1.d_a, f2.d_a);
      subPairs.emplace_back(f1.d_b, f2.d_b);
      break;
    }
    case REASON_REFLEXIVITY:
    {
      EqualityNodeId eqId =
          step.d_current == d_trueId ? step.d_edgeNode : step.d_current;
      const FunctionApplication& eq = d_applications[eqId].d_asCreated;
      subPairs.emplace_back(eq.d_a, eq.d_b);
      break;
    }
    case REASON_THEORY_CONSTANTS:
    {
      // Each argument against its (constant) representative.
      TNode application = isConstant(step.d_current)
                              ? d_nodes[step.d_edgeNode]
                              : d_nodes[step.d_current];
      for (const TNode& child : application)
      {
        EqualityNodeId childId = getNodeId(child);
        subPairs.emplace_back(childId, findOf(childId));
      }
      break;
    }
    default: break;
  }
}

void EqualityEngine::finishStep(const ExplainTask& task,
                                ExplainState& state,
                                std::vector<TNode>& equalities) const
{
  const EqualityEdge& edge = d_equalityEdges[task.d_edge];
  EqProof* stepProof = task.d_proof.get();
  TNode current = d_nodes[task.d_t1];
  TNode edgeTerm = d_nodes[task.d_t2];
  switch (edge.d_mergeType)
  {
    case REASON_CONGRUENCE:
      if (stepProof != nullptr && testKind(d_functionKinds, current.getKind()))
      {
        buildEqConclusion(task.d_t1, task.d_t2, stepProof);
      }
      break;
    case REASON_REFLEXIVITY: break;
    case REASON_THEORY_CONSTANTS:
      if (stepProof != nullptr)
      {
        stepProof->d_node = isConstant(task.d_t1) ? mkEq(edgeTerm, current)
                                                  : mkEq(current, edgeTerm);
      }
      break;
    default:
      // An asserted fact, or one of a caller's own kind.
      equalities.push_back(edge.d_reason);
      if (stepProof == nullptr)
      {
        break;
      }
      if (edge.d_mergeType == REASON_PURE_EQUALITY)
      {
        stepProof->d_node = mkEq(edgeTerm, current);
      }
      else if (task.d_t1 == d_falseId)
      {
        stepProof->d_node = edgeTerm.notNode();
      }
      else if (task.d_t2 == d_falseId)
      {
        stepProof->d_node = current.notNode();
      }
      else
      {
        stepProof->d_node = mkEq(edgeTerm, current);
      }
      break;
  }
  if (stepProof == nullptr)
  {
    return;
  }
  std::shared_ptr<EqProof> step = task.d_proof;
  if (step->d_id == REASON_REFLEXIVITY && step->d_node.isNull())
  {
    step = step->d_children[0];
  }
  state.d_paths[task.d_path].push_back(std::move(step));
}

void EqualityEngine::assembleExplanation(const ExplainTask& task,
                                         ExplainState& state) const
{
  EqProof* eqp = task.d_proof.get();
  std::vector<std::shared_ptr<EqProof>>& steps = state.d_paths[task.d_path];
  if (steps.size() == 1)
  {
    copyStep(eqp, *steps[0]);
  }
  else
  {
    eqp->d_id = REASON_TRANSITIVITY;
    eqp->d_children.insert(eqp->d_children.end(), steps.begin(), steps.end());
    buildEqConclusion(task.d_t1, task.d_t2, eqp);
  }
  std::vector<std::shared_ptr<EqProof>>().swap(steps);
}

void EqualityEngine::buildEqConclusion(EqualityNodeId id1,
                                       EqualityNodeId id2,
                                       EqProof* eqp) const
{
  Kind k = d_nodes[id1].getKind();
  if (isInternal(id1) || isInternal(id2))
  {
    // Partial applications have a term of their own only for n-ary kinds.
    if (d_nodes[id2].getKind() != k || k == kind::APPLY_UF
        || k == kind::APPLY_CONSTRUCTOR || k == kind::APPLY_SELECTOR
        || k == kind::APPLY_TESTER || !NodeManager::isNAryKind(k))
    {
      return;
    }
  }
  Node side1 = buildSide(id1, k);
  Node side2 = buildSide(id2, k);
  if (!side1.isNull() && !side2.isNull())
  {
    eqp->d_node = mkEq(side1, side2);
  }
}

Node EqualityEngine::buildSide(EqualityNodeId id, Kind k) const
{
  TNode term = d_nodes[id];
  if (!isInternal(id))
  {
    return term;
  }
  // The nodes after id that stand for the same term are the applications
  // to its remaining arguments.
  EqualityNodeId complete = getNodeId(term);
  uint32_t remaining = 0;
  for (EqualityNodeId j = id + 1; j <= complete; ++j)
  {
    if (d_nodes[j] == term)
    {
      ++remaining;
    }
  }
  uint32_t arguments = term.getNumChildren() - remaining;
  if (arguments < kind::metakind::getMinArityForKind(k))
  {
    return Node::null();
  }
  NodeBuilder builder(nodeManager(), k);
  if (term.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    builder << term.getOperator();
  }
  for (uint32_t i = 0; i < arguments; ++i)
  {
    builder << term[i];
  }
  return builder.constructNode();
}

}  // namespace tovra::internal::theory::eq
