// The owner of the theory solvers of one solver engine: it routes the
// literals the SAT solver assigns to the theories that own them, runs the
// theories' checks, combines the theories through their care pairs, and
// hands conflicts, propagations, explanations and lemmas back to the
// propositional engine.
//
// The members are split by concern:
// - theory_engine.cpp: construction, finishInit and the engine's parts;
// - theory_engine_routing.cpp: preRegister, assertFact and the routing of
//   facts between the theories and the SAT solver;
// - theory_engine_check.cpp: check, propagate, decisions, presolve,
//   postsolve and restarts;
// - theory_engine_conflicts.cpp: conflict and lemma;
// - theory_engine_explain.cpp: propagations bound for the SAT solver and
//   their explanations;
// - theory_engine_atoms.cpp: ensureLemmaAtoms;
// - theory_engine_model.cpp: models, unsoundness marks, entailment checks;
// - theory_engine_preprocess.cpp: the services of the preprocessing passes.
// theory_engine_module.h, theory_engine_proof_generator.h and
// theory_engine_statistics.h hold classes of their own.
#ifndef TOVRA__THEORY__ENGINE__THEORY_ENGINE_H
#define TOVRA__THEORY__ENGINE__THEORY_ENGINE_H

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "options/theory_of_mode.h"
#include "proof/trust_node.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"
#include "theory/engine/atom_requests.h"
#include "theory/equality_status.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "theory/node_theory_pair.h"
#include "theory/output_channel.h"
#include "theory/rewriter.h"
#include "theory/skolem_lemma.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine_statistics.h"
#include "theory/theory_id.h"
#include "theory/valuation.h"
#include "util/resource_manager.h"

namespace tovra::internal {

class LazyCDProof;
class ProofChecker;
class TheoryEngineProofGenerator;

namespace prop {
class PropEngine;
}

namespace theory {
class CombinationEngine;
class ConflictProcessor;
class DecisionManager;
class PartitionGenerator;
class PluginModule;
class RelevanceManager;
class SharedSolver;
class SortInference;
class TheoryEngineModule;
class TheoryModel;
class TrustSubstitutionMap;
namespace quantifiers {
class QuantifiersEngine;
}
}  // namespace theory

/**
 * Built by the SMT solver in a fixed order: the engine, every theory from
 * THEORY_BUILTIN to THEORY_QUANTIFIERS (TheoryConstructor::addTheory),
 * the proof checkers, the propositional engine (setPropEngine), then
 * finishInit. The logic decides which theories are checked, routed to and
 * combined, not which exist.
 */
class TheoryEngine : protected EnvObj
{
 public:
  explicit TheoryEngine(Env& env);
  ~TheoryEngine() override;
  TheoryEngine(const TheoryEngine&) = delete;
  TheoryEngine& operator=(const TheoryEngine&) = delete;

  /* Set-up. */

  /**
   * Creates the theory of id as a TheoryClass built from the environment,
   * its output channel, a valuation over this engine and args, and
   * registers its rewriter.
   */
  template <class TheoryClass, class... Args>
  void addTheory(theory::TheoryId id, Args&&... args);
  /** Not owned; null until set. */
  prop::PropEngine* getPropEngine() const { return d_propEngine; }
  void setPropEngine(prop::PropEngine* propEngine)
  {
    d_propEngine = propEngine;
  }
  /**
   * Completes the set-up once the propositional engine exists: the
   * combination engine, the relevance manager, the theories, the partition
   * generator and the plug-in modules.
   */
  void finishInit();
  /** Lets every theory register its proof rules with pc. */
  void initializeProofChecker(ProofChecker* pc);
  /** The theory solver of id; null until it is made. */
  theory::Theory* theoryOf(theory::TheoryId id) const
  {
    return d_theoryTable[id].get();
  }
  theory::DecisionManager* getDecisionManager() const
  {
    return d_decManager.get();
  }
  theory::quantifiers::QuantifiersEngine* getQuantifiersEngine() const
  {
    return d_quantEngine;
  }
  theory::SharedSolver* getSharedSolver() const { return d_sharedSolver; }
  /** Null unless the option sort-inference is on. */
  theory::SortInference* getSortInference() const { return d_sortInfer.get(); }
  bool isTheoryEnabled(theory::TheoryId id) const;
  theory::Rewriter* getRewriter();
  bool isProofEnabled() const;

  /* The check loop. */

  /** One theory check at EFFORT_STANDARD or EFFORT_FULL. */
  void check(theory::Theory::Effort effort);
  /** Propagation at an effort, by arithmetic and bit-vectors. */
  void propagate(theory::Theory::Effort effort);
  /** Before a search; true when a theory is in conflict. */
  bool presolve();
  void postsolve(prop::SatValue result);
  void notifyRestart();
  /** The next decision the theories ask for; null for none. */
  Node getNextDecisionRequest();
  /** Makes the next safe point of every output channel throw. */
  void interrupt() { d_interrupted = true; }
  bool isInterrupted() const { return d_interrupted; }
  void spendResource(Resource r);
  /** Called by the output channels on every conflict, propagation, lemma. */
  void markOutputChannelUsed() { d_outputChannelUsed = true; }
  /** Whether the last check sent anything, so that another is needed. */
  bool needCheck() const { return d_outputChannelUsed || d_lemmasAdded; }
  bool isInConflict() const { return d_inConflict; }

  /* Facts and preregistration. */

  /** Preregisters a term and everything queued behind it. */
  void preRegister(TNode preprocessed);
  /** A literal the SAT solver assigned. */
  void assertFact(TNode literal);
  /**
   * Routes assertion, which stems from originalAssertion, from theory
   * fromTheory to toTheory: THEORY_SAT_SOLVER receiving is a propagation,
   * sending an assignment; THEORY_BUILTIN receiving is the shared solver.
   * Throws LogicException when the logic does not enable toTheory.
   */
  void assertToTheory(TNode assertion,
                      TNode originalAssertion,
                      theory::TheoryId toTheory,
                      theory::TheoryId fromTheory);
  /** Appends the propagations queued for the SAT solver since last time. */
  void getPropagatedLiterals(std::vector<TNode>& literals);
  /** False unless n has a SAT literal with a value, stored into value. */
  bool hasSatValue(TNode n, bool& value) const;
  bool hasSatValue(TNode n) const;
  bool isRelevant(Node lit) const;
  theory::RelevanceManager* getRelevanceManager() const
  {
    return d_relManager.get();
  }

  /* Preprocessing. */

  /**
   * The owning theory's preprocessing rewrite of term, null for none; its
   * lemmas are appended to lems. Throws LogicException for a term of a
   * theory outside the logic.
   */
  TrustNode ppRewrite(TNode term, std::vector<theory::SkolemLemma>& lems);
  /** The owning theory's static rewrite; null for none. */
  TrustNode ppStaticRewrite(TNode term);
  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned);
  /** Solves a literal into substitutions; UNSOLVED when it cannot. */
  theory::PreprocessAssertStatus solve(TrustNode tliteral,
                                       theory::TrustSubstitutionMap& subs);
  /** Whether x may be replaced by t everywhere. */
  bool isLegalElimination(TNode x, TNode t);
  void notifyPreprocessedAssertions(const std::vector<Node>& assertions);

  /* Models, incompleteness, entailment. */

  /** The model, built or not. */
  theory::TheoryModel* getModel();
  /** Builds the model at most once per reset; whether that succeeded. */
  bool buildModel();
  /** Needs produce-models; the built model, or null when building failed. */
  theory::TheoryModel* getBuiltModel();
  Node getCandidateModelValue(TNode var);
  theory::EqualityStatus getEqualityStatus(TNode a, TNode b);
  /** The relevance manager's difficulty of each preprocessed formula. */
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas);
  /** The relevant atoms; without a relevance manager empty, failing. */
  std::unordered_set<Node> getRelevantAssertions(bool& success);
  void setModelUnsound(theory::TheoryId theory, theory::IncompleteId id);
  /** With no theory named. */
  void setModelUnsound(theory::IncompleteId id);
  void setRefutationUnsound(theory::TheoryId theory, theory::IncompleteId id);
  void setRefutationUnsound(theory::IncompleteId id);
  bool isModelUnsound() const { return d_modelUnsound; }
  bool isRefutationUnsound() const { return d_refutationUnsound; }
  theory::IncompleteId getModelUnsoundId() const { return d_modelUnsoundId; }
  theory::IncompleteId getRefutationUnsoundId() const
  {
    return d_refutationUnsoundId;
  }
  /**
   * Checks every fact of the enabled theories against the model. With
   * hardFailure, a fact that is false in the model throws an Exception
   * whose message holds the report; other doubts are warnings.
   */
  void checkTheoryAssertionsWithModel(bool hardFailure);
  /** Whether lit is entailed, with an explanation when it is. */
  std::pair<bool, Node> entailmentCheck(options::TheoryOfMode mode, TNode lit);

  /* Conflicts, lemmas, propagations, explanations. */

  /** A conflict raised by the theory (or module) from. */
  void conflict(TrustNode conflict,
                theory::InferenceId id,
                theory::TheoryId from);
  /** Sends a lemma to the propositional engine and the modules. */
  void lemma(TrustNode lemma,
             theory::InferenceId id,
             theory::LemmaProperty p,
             theory::TheoryId from);
  /**
   * Whether every literal of the conflict is assigned true by the SAT
   * solver and in rewritten form.
   */
  bool properConflict(TNode conflict) const;
  /** False when the engine is in conflict afterwards. */
  bool propagate(TNode literal, theory::TheoryId from);
  /** The explanation of a literal propagated to the SAT solver. */
  TrustNode getExplanation(TNode literal);
  /** Makes the equality atoms of a lemma known to theory from. */
  void ensureLemmaAtoms(TNode n, theory::TheoryId from);
  void ensureLemmaAtoms(const std::vector<TNode>& atoms,
                        theory::TheoryId from);

 private:
  /** Raises the conflict flag after telling every theory. */
  void markInConflict();
  /**
   * Records that assertion (from originalAssertion) went from
   * fromTheory to toTheory; false when (assertion, toTheory) is recorded.
   */
  bool markPropagation(TNode assertion,
                       TNode originalAssertion,
                       theory::TheoryId toTheory,
                       theory::TheoryId fromTheory);
  /** The theory recorded as receiver, and asked to explain, for id. */
  theory::TheoryId theoryExpPropagation(theory::TheoryId id) const;
  /** Explains explanationVector[0] down to SAT literals. */
  TrustNode getExplanation(
      std::vector<theory::NodeTheoryPair>& explanationVector);
  /** Delivers a fact to a theory solver. */
  void deliverFact(TNode assertion, theory::TheoryId toTheory);
  /** The message start of a refused term or fact. */
  std::string logicRefusal(theory::TheoryId id) const;

  prop::PropEngine* d_propEngine;
  std::array<std::unique_ptr<theory::Theory>, theory::THEORY_SAT_SOLVER>
      d_theoryTable;
  /** Null unless the theories produce proofs. */
  std::shared_ptr<LazyCDProof> d_lazyProof;
  std::shared_ptr<TheoryEngineProofGenerator> d_tepg;
  std::unique_ptr<theory::CombinationEngine> d_tc;
  /** Owned by d_tc. */
  theory::SharedSolver* d_sharedSolver;
  theory::quantifiers::QuantifiersEngine* d_quantEngine;
  std::unique_ptr<theory::DecisionManager> d_decManager;
  /** Made when relevance is filtered or difficulty measured. */
  std::unique_ptr<theory::RelevanceManager> d_relManager;
  std::array<std::unique_ptr<theory::OutputChannel>, theory::THEORY_SAT_SOLVER>
      d_theoryOut;
  context::CDO<bool> d_inConflict;
  context::CDO<bool> d_modelUnsound;
  context::CDO<theory::TheoryId> d_modelUnsoundTheory;
  context::CDO<theory::IncompleteId> d_modelUnsoundId;
  context::CDO<bool> d_refutationUnsound;
  context::CDO<theory::TheoryId> d_refutationUnsoundTheory;
  context::CDO<theory::IncompleteId> d_refutationUnsoundId;
  /** From (literal, receiver) to (source literal, sender), timestamped. */
  context::CDHashMap<theory::NodeTheoryPair,
                     theory::NodeTheoryPair,
                     theory::NodeTheoryPairHashFunction>
      d_propagationMap;
  context::CDO<uint64_t> d_propagationMapTimestamp;
  /** Waiting for the SAT solver; held so that none can dangle. */
  context::CDList<Node> d_propagatedLiterals;
  context::CDO<uint32_t> d_propagatedLiteralsIndex;
  bool d_lemmasAdded;
  bool d_outputChannelUsed;
  theory::AtomRequests d_atomRequests;
  /** Made when sort inference is on; the sort-inference pass drives it. */
  std::unique_ptr<theory::SortInference> d_sortInfer;
  theory::TheoryEngineStatistics d_stats;
  Node d_true;
  Node d_false;
  bool d_interrupted;
  std::deque<Node> d_preregisterQueue;
  bool d_inPreregister;
  context::CDO<bool> d_factsAsserted;
  /** Made when partitions are computed. */
  std::unique_ptr<theory::PartitionGenerator> d_partitionGen;
  /** The modules in the order every module loop runs; not owned. */
  std::vector<theory::TheoryEngineModule*> d_modules;
  /** Made when conflicts are processed; sees every lemma first. */
  std::unique_ptr<theory::ConflictProcessor> d_cp;
  std::vector<std::unique_ptr<theory::PluginModule>> d_userPlugins;
};

/** "THEORY_SAT_SOLVER" for 14, else the printed TheoryId. */
std::string getTheoryString(theory::TheoryId id);

template <class TheoryClass, class... Args>
void TheoryEngine::addTheory(theory::TheoryId id, Args&&... args)
{
  d_theoryOut[id] = std::make_unique<theory::OutputChannel>(
      statisticsRegistry(), this, id);
  d_theoryTable[id] = std::make_unique<TheoryClass>(
      d_env, *d_theoryOut[id], theory::Valuation(this),
      std::forward<Args>(args)...);
  getRewriter()->registerTheoryRewriter(
      id, d_theoryTable[id]->getTheoryRewriter());
}

}  // namespace tovra::internal

#endif
