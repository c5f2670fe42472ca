// The context-dependent congruence-closure engine shared by the theory
// solvers, theory combination, quantifiers and the model: terms are
// registered, facts asserted with their reasons, classes merged by
// congruence and by evaluation of interpreted applications, listeners told
// of the changes, every derived fact explained, and all of it undone on pop.
//
// The members are split over three files:
// - equality_engine.cpp: construction, the term store (addTerm, function
//   kinds, lookups), trigger terms and trigger predicates;
// - equality_engine_merge.cpp: assertions, the queries (getRepresentative,
//   areEqual, areDisequal), the propagation loop, merge and its phases,
//   evaluation of interpreted applications, the disequality store,
//   backtrack;
// - equality_engine_explain.cpp: explain, explainLit and the explanation
//   search with its proofs.
// The class iterators live in equality_engine_iterator.h.
#ifndef TOVRA__THEORY__EE__EQUALITY_ENGINE_H
#define TOVRA__THEORY__EE__EQUALITY_ENGINE_H

#include <array>
#include <bitset>
#include <cstdlib>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "context/cdo.h"
#include "context/context.h"
#include "context/dense_map.h"
#include "context/fifo.h"
#include "context/undo_hash_map.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory_id.h"
#include "theory/ee/eq_proof.h"
#include "theory/ee/equality_engine_notify.h"
#include "theory/ee/equality_engine_types.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::eq {

class EqClassesIterator;
class EqClassIterator;
class ProofEqEngine;

/**
 * Backtracking works by logs: every table only grows while a level is
 * open, a context-dependent counter per table records its valid length,
 * and the post-pop hook cuts each table back to its counter. Nothing is
 * copied per level.
 *
 * Terms are referenced without ownership in the congruence table, merge
 * candidates and edges; reasons are kept alive by their asserters.
 */
class EqualityEngine : public context::ContextNotifyObj, protected EnvObj
{
  friend class EqClassesIterator;
  friend class EqClassIterator;

 public:
  /**
   * The trigger terms of one class, at most one per theory. A copy of the
   * stored set: listeners may grow the buffer while one is in use.
   */
  class TriggerTermSet
  {
   public:
    bool hasTrigger(TheoryId tag) const
    {
      return TheoryIdSetUtil::setContains(tag, d_tags);
    }
    /** The trigger of a member theory tag. */
    EqualityNodeId getTrigger(TheoryId tag) const
    {
      return d_triggers[TheoryIdSetUtil::setIndex(tag, d_tags)];
    }

    TheoryIdSet d_tags = 0;
    /** One id per member of d_tags, in increasing theory order. */
    std::array<EqualityNodeId, THEORY_SAT_SOLVER> d_triggers;
  };

  /** With listener notify (not owned). */
  EqualityEngine(Env& env,
                 context::Context* context,
                 EqualityEngineNotify& notify,
                 std::string name,
                 bool constantsAreTriggers,
                 bool anyTermsAreTriggers = true);
  /** With a listener that ignores everything. */
  EqualityEngine(Env& env,
                 context::Context* context,
                 std::string name,
                 bool constantsAreTriggers,
                 bool anyTermsAreTriggers = true);
  ~EqualityEngine() override;
  EqualityEngine(const EqualityEngine&) = delete;
  EqualityEngine& operator=(const EqualityEngine&) = delete;

  /* Term store. */

  /**
   * Registers t, its subterms and the operators of its applications, and
   * propagates what follows. Does nothing while in conflict: callers that
   * need the term check consistent() or hasTerm().
   */
  void addTerm(TNode t);
  /**
   * Applications of kind are then curried applications; interpreted ones
   * are evaluated once their arguments are constants. Permanent. Throws
   * std::out_of_range for a value that is no kind.
   */
  void addFunctionKind(Kind kind,
                       bool interpreted = false,
                       bool extOperator = false);
  bool hasTerm(TNode t) const;
  /** The id of a registered term (fatal for others). */
  EqualityNodeId getNodeId(TNode t) const;
  const EqualityNode& getEqualityNode(TNode t) const;
  EqualityNode& getEqualityNode(TNode t);
  const EqualityNode& getEqualityNode(EqualityNodeId id) const;
  EqualityNode& getEqualityNode(EqualityNodeId id);
  void setMasterEqualityEngine(EqualityEngine* master)
  {
    d_masterEqualityEngine = master;
  }
  void setProofEqualityEngine(ProofEqEngine* pfee)
  {
    d_proofEqualityEngine = pfee;
  }
  ProofEqEngine* getProofEqualityEngine() const
  {
    return d_proofEqualityEngine;
  }
  bool consistent() const { return !d_inConflict; }

  /* Assertion and queries. */

  /**
   * Asserts eq (polarity true) or its negation with the given reason and
   * propagates; false when the fact was already known.
   */
  bool assertEquality(TNode eq,
                      bool polarity,
                      TNode reason,
                      uint32_t pid = REASON_PURE_EQUALITY);
  /** Asserts p = true or p = false; false when already known. */
  bool assertPredicate(TNode p,
                       bool polarity,
                       TNode reason,
                       uint32_t pid = REASON_PURE_EQUALITY);
  /** Both terms registered. */
  bool areEqual(TNode t1, TNode t2) const;
  /**
   * Both terms registered. With ensure, a disequality that was only
   * derivable is recorded with its reasons so that it can be explained.
   */
  bool areDisequal(TNode t1, TNode t2, bool ensure) const;
  Node getRepresentative(TNode t) const;
  bool hasPropagatedDisequality(TheoryId tag,
                                EqualityNodeId x,
                                EqualityNodeId y) const;
  bool hasPropagatedDisequality(EqualityNodeId x, EqualityNodeId y) const;

  /* Explanations: the asserted literals behind a fact. */

  /**
   * Appends the literals implying t1 = t2 (polarity true) or t1 != t2;
   * fills eqp when it is non-null. The fact must hold.
   */
  void explainEquality(TNode t1,
                       TNode t2,
                       bool polarity,
                       std::vector<TNode>& equalities,
                       EqProof* eqp = nullptr) const;
  /** Appends the literals implying p = true (polarity true) or p = false. */
  void explainPredicate(TNode p,
                        bool polarity,
                        std::vector<TNode>& assumptions,
                        EqProof* eqp = nullptr) const;
  /** Appends, without repeating one, the literals implying lit. */
  void explainLit(TNode lit, std::vector<TNode>& assumptions) const;
  /** The explanation of lit as one formula: true, a literal or an AND. */
  Node mkExplainLit(TNode lit) const;
  void debugPrintGraph() const {}

  /* Trigger terms and predicates. */

  /** Makes t the trigger term of theory tag in its class. */
  void addTriggerTerm(TNode t, TheoryId tag);
  bool isTriggerTerm(TNode t, TheoryId tag) const;
  /** The trigger term of tag in t's class; isTriggerTerm must hold. */
  TNode getTriggerTermRepresentative(TNode t, TheoryId tag) const;
  /** Watches an equality; notifies at once when it is already decided. */
  void addTriggerEquality(TNode eq);
  /** Watches a predicate or an equality. */
  void addTriggerPredicate(TNode predicate);
  /** Adds t if needed; the number of terms in its class. */
  uint32_t getSize(TNode t);
  std::string identify() const { return d_name; }
  /** The classes as text, one line each. */
  std::string debugPrintEqc() const;

 protected:
  /** Runs after the context restored its values: cuts the logs back. */
  void contextNotifyPop() override { backtrack(); }

 private:
  /** One processed merge; both NULL_NODE_ID for a conflict of constants. */
  struct Equality
  {
    EqualityNodeId d_lhs;
    EqualityNodeId d_rhs;
  };

  /** One directed arc of an edge; the partner of arc e is e xor 1. */
  struct EqualityEdge
  {
    EqualityNodeId d_nodeId;
    EqualityEdgeId d_nextId;
    uint32_t d_mergeType;
    TNode d_reason;
  };

  /** One side of a trigger equality; 2k and 2k+1 are the two sides. */
  struct Trigger
  {
    EqualityNodeId d_classId;
    TriggerId d_nextTrigger;
  };

  /** Undo record of a change of a class's trigger-term set. */
  struct TriggerSetUpdate
  {
    EqualityNodeId d_classId;
    TriggerTermSetRef d_oldValue;
  };

  /**
   * A false equality met while merging: its id, the trigger-term set of
   * the class on its other side, and whether the merged class holds its
   * right side.
   */
  struct TaggedEquality
  {
    EqualityNodeId d_equalityId;
    TriggerTermSetRef d_triggerSetRef;
    bool d_classIsRhs;
  };

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& name);
    IntStat d_mergesCount;
    IntStat d_termsCount;
    IntStat d_functionTermsCount;
    IntStat d_constantTermsCount;
  };

  /**
   * Pairs already explained in one call, with their proofs when asked: the
   * map gives the pair's place in d_proofs. Emptied at the start of every
   * call and reused, so that an explanation without a proof allocates
   * nothing once the engine has warmed up.
   */
  struct ExplanationCache
  {
    void clear()
    {
      d_pairs.clear();
      d_proofs.clear();
    }
    /** The place of a pair explained without a proof. */
    static constexpr uint32_t s_noProof = UINT32_MAX;
    context::UndoHashMap<EqualityPair, uint32_t, PairHashFunction> d_pairs;
    std::vector<std::shared_ptr<EqProof>> d_proofs;
  };
  /** One pending piece of an explanation search. */
  struct ExplainTask
  {
    enum Kind
    {
      /** Explain the pair (d_t1, d_t2) into d_proof. */
      EXPLAIN,
      /** Finish the step from d_t1 to d_t2 over d_edge; d_proof is its own. */
      STEP,
      /** Build d_proof for (d_t1, d_t2) from its path d_path. */
      ASSEMBLE,
    };
    Kind d_kind;
    EqualityNodeId d_t1;
    EqualityNodeId d_t2;
    EqualityEdgeId d_edge;
    std::shared_ptr<EqProof> d_proof;
    size_t d_path;
  };
  /** One arc of an explanation path: node left, node reached, the arc. */
  struct PathStep
  {
    EqualityNodeId d_current;
    EqualityNodeId d_edgeNode;
    EqualityEdgeId d_edge;
  };
  struct ExplainState
  {
    /** Empties the state for a new top-level explanation. */
    void clear();
    std::vector<ExplainTask> d_tasks;
    /** The path found by the last findPath. */
    std::vector<PathStep> d_path;
    /** The t1 half of the last path, from t1 up to where the halves meet. */
    std::vector<PathStep> d_pathFromT1;
    /** Per search with a proof, the steps of its path so far. */
    std::vector<std::vector<std::shared_ptr<EqProof>>> d_paths;
    /** The pairs a step of a path rests on. */
    std::vector<EqualityPair> d_subPairs;
    ExplanationCache d_cache;
  };

  /**
   * A stored disequality: the theories that were told (THEORY_SAT_SOLVER
   * for those the engine records for itself) and the range of
   * d_disequalityReasons whose equalities imply it.
   */
  struct DisequalityRecord
  {
    bool operator==(const DisequalityRecord& other) const
    {
      return d_tags == other.d_tags
             && d_reasons.d_mergesStart == other.d_reasons.d_mergesStart
             && d_reasons.d_mergesEnd == other.d_reasons.d_mergesEnd;
    }
    TheoryIdSet d_tags;
    DisequalityReasonRef d_reasons;
  };

  /** One term being registered, with the subterms done so far. */
  struct RegistrationFrame
  {
    RegistrationFrame(TNode term, bool isOperator)
        : d_term(term), d_isOperator(isOperator)
    {
    }
    enum Shape
    {
      OPAQUE,
      EQUALITY,
      /** An application of a function kind: operator, then arguments. */
      APPLICATION,
    };
    TNode d_term;
    bool d_isOperator;
    Shape d_shape = OPAQUE;
    FunctionApplicationType d_type = APP_UNINTERPRETED;
    uint32_t d_subterms = 0;
    /** Subterms pushed so far. */
    uint32_t d_step = 0;
    /** The application node built so far. */
    EqualityNodeId d_cur = NULL_NODE_ID;
  };

  struct FreeDeleter
  {
    void operator()(char* p) const { std::free(p); }
  };

  using KindSet = std::bitset<kind::LAST_KIND>;
  /** Bounds-checked bit operations with the system's own texts. */
  static void setKind(KindSet& set, Kind kind);
  static bool testKind(const KindSet& set, Kind kind);

  void init();

  /* Term store. */
  /** Registers a term whose subterms are registered. */
  void finishRegistration(const RegistrationFrame& frame);
  /** Unwinds a registration that met a conflict. */
  void abortRegistration(const std::vector<RegistrationFrame>& stack);
  EqualityNodeId newNode(TNode t);
  EqualityNodeId newApplicationNode(TNode original,
                                    EqualityNodeId t1,
                                    EqualityNodeId t2,
                                    FunctionApplicationType type);
  void storeApplicationLookup(const FunctionApplication& funNormalized,
                              EqualityNodeId funId);
  /** Adds appId at the front of the use list of nodeId. */
  void usedIn(EqualityNodeId nodeId, EqualityNodeId appId);

  /* Merging. */
  void assertEqualityInternal(TNode t1, TNode t2, TNode reason, uint32_t pid);
  /** The same over registered terms. */
  void assertEqualityInternal(EqualityNodeId t1Id,
                              EqualityNodeId t2Id,
                              TNode reason,
                              uint32_t pid);
  void enqueue(const MergeCandidate& candidate, bool back = true);
  void propagate();
  /**
   * Merges class2 into class1; false when a listener refused. The phases:
   * relabelMembers, reinsertApplications, spliceClasses, the merge
   * notification, the trigger-term disequalities, mergeTriggerTermSets.
   */
  bool merge(EqualityNodeId class1Id,
             EqualityNodeId class2Id,
             std::vector<TriggerId>& triggersFired);
  /** Points class2's members at class1; collects the triggers that fire. */
  void relabelMembers(EqualityNodeId class1Id,
                      EqualityNodeId class2Id,
                      std::vector<TriggerId>& triggersFired);
  /**
   * Renormalises the applications that use class2's members: congruent
   * ones are queued for merging, the others stored under their new form.
   */
  void reinsertApplications(EqualityNodeId class1Id, EqualityNodeId class2Id);
  /** Joins the circular member lists; class1 counts both sizes. */
  void spliceClasses(EqualityNodeId class1Id, EqualityNodeId class2Id);
  /**
   * Gives class1 the union of both trigger-term sets, telling each theory
   * with a trigger term on both sides that they are now equal; false when
   * a listener refused.
   */
  bool mergeTriggerTermSets(EqualityNodeId class1Id,
                            TriggerTermSetRef class1SetRef,
                            TriggerTermSetRef class2SetRef);
  void undoMerge(EqualityNodeId class1Id, EqualityNodeId class2Id);
  void backtrack();
  /** Tells the listener about the fired triggers of one merge. */
  void processFiredTriggers(const std::vector<TriggerId>& triggersFired);
  void getDisequalities(bool allowConstants,
                        EqualityNodeId classId,
                        TheoryIdSet inputTags,
                        std::vector<TaggedEquality>& out);
  bool propagateTriggerTermDisequalities(
      TheoryIdSet tags,
      TriggerTermSetRef triggerSetRef,
      const std::vector<TaggedEquality>& disequalitiesToNotify);
  void storePropagatedDisequality(TheoryId tag,
                                  EqualityNodeId x,
                                  EqualityNodeId y);
  /** Records x != y under THEORY_SAT_SOLVER for areDisequal with ensure. */
  void storeDerivedDisequality(EqualityNodeId x,
                               EqualityNodeId y,
                               std::initializer_list<EqualityPair> reasons);
  /** Calls the listener with the term of smaller node id first. */
  bool notifyTriggerTermEquality(TheoryId tag, TNode t1, TNode t2, bool value);
  void subtermEvaluates(EqualityNodeId id);
  Node evaluateTerm(TNode node);
  void processEvaluationQueue();
  void addGraphEdge(EqualityNodeId t1,
                    EqualityNodeId t2,
                    uint32_t type,
                    TNode reason);
  /** Makes id the root of its tree in the rooted equality forest. */
  void reroot(EqualityNodeId id);
  /** Sets the arc to the parent of id, logging the old one. */
  void setParentArc(EqualityNodeId id, EqualityEdgeId arc);

  /* Trigger-term sets. */
  TriggerTermSetRef newTriggerTermSet(TheoryIdSet newSetTags,
                                      const EqualityNodeId* newSetTriggers,
                                      uint32_t newSetTriggersSize);
  TriggerTermSet getTriggerTermSet(TriggerTermSetRef ref) const;
  /** Grows the buffer to hold size more bytes; throws std::bad_alloc. */
  void growTriggerDatabase(uint64_t size);
  /** Makes a new set for class classId and logs the old one. */
  void setTriggerTermSet(EqualityNodeId classId,
                         TheoryIdSet tags,
                         const EqualityNodeId* triggers,
                         uint32_t count);
  void addTriggerEqualityInternal(TNode t1,
                                  TNode t2,
                                  TNode trigger,
                                  bool polarity);

  /* Explanations. */
  /**
   * Explains t1 = t2 into equalities; the pairs cached by earlier calls
   * since the cache was last emptied are not explained again.
   */
  void getExplanation(EqualityNodeId t1Id,
                      EqualityNodeId t2Id,
                      std::vector<TNode>& equalities,
                      EqProof* eqp) const;
  /**
   * Explains the pair of an EXPLAIN task in three phases: explainedBefore,
   * findPath, pushPathTasks.
   */
  void startExplanation(const ExplainTask& task, ExplainState& state) const;
  /**
   * True when nothing is left to do for the pair: it was explained earlier
   * in this call (its proof is copied) or its two sides are one node.
   * Otherwise caches the pair.
   */
  bool explainedBefore(const ExplainTask& task, ExplanationCache& cache) const;
  /** The record of the disequality of x and y, or null. */
  const DisequalityRecord* findDisequality(EqualityNodeId x,
                                           EqualityNodeId y) const
  {
    return d_disequalities.find(
        x < y ? EqualityPair(x, y) : EqualityPair(y, x));
  }
  /**
   * Fills state.d_path with the unique path of the equality forest between
   * t1 and t2, from the t2 end back to t1; fatal when there is none.
   */
  void findPath(EqualityNodeId t1Id,
                EqualityNodeId t2Id,
                ExplainState& state) const;
  /**
   * Pushes the tasks of the path's steps with the pairs each step needs
   * explained, and for a proof the task that assembles it.
   */
  void pushPathTasks(const ExplainTask& task, ExplainState& state) const;
  /** The pairs whose equality a step of a path rests on. */
  void stepPairs(const PathStep& step,
                 std::vector<EqualityPair>& subPairs) const;
  /** One step after its sub-explanations: literal, conclusion, path entry. */
  void finishStep(const ExplainTask& task,
                  ExplainState& state,
                  std::vector<TNode>& equalities) const;
  /** Makes the proof of a pair from the steps of its path. */
  void assembleExplanation(const ExplainTask& task, ExplainState& state) const;
  void buildEqConclusion(EqualityNodeId id1,
                         EqualityNodeId id2,
                         EqProof* eqp) const;
  /** The term a node stands for in a proof; null when it cannot be built. */
  Node buildSide(EqualityNodeId id, Kind k) const;
  /** Explains a stored disequality through its reasons. */
  void explainDisequality(EqualityNodeId t1Id,
                          EqualityNodeId t2Id,
                          TNode t1,
                          TNode t2,
                          std::vector<TNode>& equalities,
                          EqProof* eqp) const;

  /** areDisequal over registered ids. */
  bool areDisequalIds(EqualityNodeId t1Id,
                      EqualityNodeId t2Id,
                      bool ensure) const;
  /** The id of t, or NULL_NODE_ID when t is not registered. */
  EqualityNodeId findNodeId(TNode t) const
  {
    const EqualityNodeId* id = d_nodeIds.find(t);
    return id == nullptr ? NULL_NODE_ID : *id;
  }
  bool isConstant(EqualityNodeId id) const { return d_isConstant[id]; }
  bool isInternal(EqualityNodeId id) const { return d_isInternal[id]; }
  EqualityNodeId findOf(EqualityNodeId id) const
  {
    return d_equalityNodes[id].d_findId;
  }

  EqualityEngine* d_masterEqualityEngine;
  ProofEqEngine* d_proofEqualityEngine;
  context::Context* d_context;
  context::CDO<bool> d_inConflict;
  EqualityEngineNotify* d_notify;
  KindSet d_functionKinds;
  KindSet d_interpretedKinds;
  KindSet d_extOperatorKinds;
  /**
   * Backtracked by its log to d_nodeIdsLogSize. A term unregistered by a
   * failed registration maps to NULL_NODE_ID.
   */
  context::UndoHashMap<TNode, EqualityNodeId, std::hash<TNode>> d_nodeIds;
  context::CDO<uint32_t> d_nodeIdsLogSize;
  /** The congruence table; its log holds the keys in insertion order. */
  context::UndoHashMap<FunctionApplication,
                       EqualityNodeId,
                       FunctionApplicationHashFunction>
      d_applicationLookup;
  context::CDO<uint32_t> d_applicationLookupsCount;
  std::vector<Node> d_nodes;
  context::CDO<uint32_t> d_nodesCount;
  std::vector<FunctionApplicationPair> d_applications;
  std::vector<EqualityNode> d_equalityNodes;
  context::CDO<uint32_t> d_mergeLogSize;
  std::vector<UseListNode> d_useListNodes;
  std::vector<Equality> d_mergeLog;
  std::vector<EqualityEdge> d_equalityEdges;
  std::vector<EqualityEdgeId> d_equalityGraph;
  /**
   * The equality forest kept rooted: per node id, the arc from the node to
   * its parent in its tree (NULL_EDGE_ID at a root). An edge hangs the
   * tree of the smaller class from the other end, re-rooted at its own end,
   * so that the path between two nodes of a tree runs up from both to
   * where they meet: an explanation costs the length of its path, not the
   * size of the class. Changes are logged and undone with the edges.
   */
  std::vector<EqualityEdgeId> d_parentArc;
  std::vector<std::pair<EqualityNodeId, EqualityEdgeId>> d_parentArcLog;
  context::CDO<uint32_t> d_parentArcLogSize;
  std::vector<Trigger> d_equalityTriggers;
  std::vector<TriggerInfo> d_triggerInfos;
  context::CDO<uint32_t> d_equalityTriggersCount;
  std::vector<TriggerId> d_nodeTriggers;
  std::vector<bool> d_isConstant;
  std::vector<uint32_t> d_subtermsToEvaluate;
  context::Fifo<EqualityNodeId> d_evaluationQueue;
  std::vector<EqualityNodeId> d_subtermEvaluates;
  context::CDO<uint32_t> d_subtermEvaluatesSize;
  std::vector<bool> d_isEquality;
  std::vector<bool> d_isInternal;
  Statistics d_stats;
  context::Fifo<MergeCandidate> d_propagationQueue;
  bool d_inPropagate;
  Node d_true;
  EqualityNodeId d_trueId;
  Node d_false;
  EqualityNodeId d_falseId;
  bool d_constantsAreTriggers;
  bool d_anyTermsAreTriggers;
  /** The trigger-term sets, from the C allocator so that it can grow in place.
   */
  std::unique_ptr<char, FreeDeleter> d_triggerDatabase;
  uint32_t d_triggerDatabaseAllocatedSize;
  context::CDO<uint32_t> d_triggerDatabaseSize;
  std::vector<TriggerSetUpdate> d_triggerTermSetUpdates;
  context::CDO<uint32_t> d_triggerTermSetUpdatesSize;
  std::vector<TriggerTermSetRef> d_nodeTriggerSet;
  std::vector<EqualityPair> d_disequalityReasons;
  context::CDO<uint64_t> d_disequalityReasonsSize;
  /**
   * The stored disequalities, under the pair of their node ids with the
   * smaller first; backtracked by its log to d_disequalitiesLogSize.
   */
  context::UndoHashMap<EqualityPair, DisequalityRecord, PairHashFunction>
      d_disequalities;
  context::CDO<uint64_t> d_disequalitiesLogSize;
  std::string d_name;
  /* Scratch space of merging, reused so that a merge allocates nothing. */
  std::vector<TriggerId> d_triggersFired;
  /** The false equalities of the two merged classes. */
  std::array<std::vector<TaggedEquality>, 2> d_mergeDisequalities;
  /** The classes getDisequalities has met. */
  DenseSet d_visitedClasses;
  /* Scratch space of explanations. */
  mutable ExplainState d_explainState;
  /** Literals of explainLit and of mkExplainLit, and the set that keeps
   * out repeats. */
  mutable std::vector<TNode> d_explainLiterals;
  mutable std::vector<TNode> d_explainResult;
  mutable context::UndoHashMap<TNode, bool, std::hash<TNode>>
      d_explainPresent;
  /**
   * Scratch of the explanation path search, by node: the search that
   * reached it, and whether from the t2 end (bit 0). Only entries of the
   * current search count.
   */
  mutable std::vector<uint64_t> d_searchMarks;
  mutable uint64_t d_searchGeneration = 0;

  static EqualityEngineNotifyNone s_notifyNone;
};

}  // namespace tovra::internal::theory::eq

#endif
