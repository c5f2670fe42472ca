// Which atoms does the current SAT assignment need to satisfy the input
// formulas? Each input is evaluated under the assignment from left to
// right, stopping at the first child that decides a connective; the atoms
// met with a value that agrees with their polarity are relevant. Theories
// may skip work on irrelevant literals; the engine filters model checks by
// the relevant set. Also owns the difficulty manager.
#ifndef TOVRA__THEORY__ENGINE__RELEVANCE_MANAGER_H
#define TOVRA__THEORY__ENGINE__RELEVANCE_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "theory/engine/difficulty_manager.h"
#include "theory/engine/theory_engine_module.h"
#include "theory/term_context.h"
#include "util/hash.h"

namespace tovra::internal::theory {

class RelevanceManager : public TheoryEngineModule
{
  using NodeList = context::CDList<Node>;
  /** A formula occurrence: the formula and its polarity context value. */
  using Occurrence = std::pair<Node, uint32_t>;
  using OccurrenceHash = PairHashFunction<Node, uint32_t>;

 public:
  RelevanceManager(Env& env, TheoryEngine* engine);
  ~RelevanceManager() override;

  /**
   * Adds inputs to justify; top-level conjunctions are split unless
   * difficulty is measured. Input assertions also go to the difficulty
   * manager, unsplit.
   */
  void notifyPreprocessedAssertions(const std::vector<Node>& assertions,
                                    bool isInput);
  void notifyPreprocessedAssertion(const Node& n, bool isInput);
  void check(Theory::Effort effort) override;
  void postCheck(Theory::Effort effort) override;
  /**
   * Justifies every input; false when some input is false under a
   * complete assignment (the relevant set is then not trusted).
   */
  bool computeRelevance();
  /** True for every literal when relevance cannot be computed. */
  bool isRelevant(TNode lit);
  /** The input whose justification made the atom of lit relevant. */
  Node getExplanationForRelevant(TNode lit);
  /** The relevant atoms; empty with success false on failure. */
  std::unordered_set<TNode> getRelevantAssertions(bool& success);
  /**
   * With "relevance-filter", a lemma that needs justifying and its skolem
   * definitions become inputs; the difficulty manager hears of every lemma.
   */
  void notifyLemma(TNode lemma,
                   InferenceId id,
                   LemmaProperty p,
                   const std::vector<Node>& skAsserts,
                   const std::vector<Node>& sks) override;
  bool needsCandidateModel() override;
  void notifyCandidateModel(TheoryModel* m) override;
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas);

 private:
  void addInput(const Node& input);
  NodeList* getInputListFor(TNode atom, bool doCreate);
  /** False when input is false during a full-effort check. */
  bool computeRelevanceFor(TNode input);
  /** 1 true, -1 false, 0 undetermined; records relevant atoms. */
  int32_t justify(TNode input);
  /**
   * Folds the value of the child finished last into the connective of x,
   * with the values of its earlier children in childValues; whether
   * another child must be visited (the next one is childValues' size).
   */
  bool updateJustifyLastChild(const Occurrence& x,
                              std::vector<int32_t>& childValues);

  TheoryEngine* d_engine;
  NodeList d_inputs;
  context::CDHashMap<Node, std::shared_ptr<NodeList>> d_atomToInputs;
  context::CDHashSet<Node> d_relevantSet;
  bool d_inFullCheck;
  bool d_fullCheckFailed;
  bool d_computed;
  bool d_trackExplanations;
  bool d_splitTopLevelAnd;
  context::CDHashMap<Node, Node> d_relevanceExp;
  PolarityTermContext d_polarityContext;
  context::CDHashMap<Occurrence, int32_t, OccurrenceHash> d_justifyCache;
  std::unique_ptr<DifficultyManager> d_difficultyManager;
};

}  // namespace tovra::internal::theory

#endif
