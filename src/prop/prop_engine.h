// The propositional engine: it converts formulas and lemmas to clauses,
// runs the SAT solver with the theory engine, and answers questions about
// the SAT assignment.
#ifndef TOVRA__PROP__PROP_ENGINE_H
#define TOVRA__PROP__PROP_ENGINE_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "proof/proof.h"
#include "proof/trust_node.h"
#include "prop/sat_solver_types.h"
#include "prop/skolem_def_manager.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "theory/skolem_lemma.h"
#include "util/resource_manager.h"
#include "util/result.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"
#include "util/unknown_explanation.h"

namespace tovra::modes {
enum class LearnedLitType;
enum class ProofComponent;
}  // namespace tovra::modes

namespace tovra::internal {

class ProofNode;
class TheoryEngine;

namespace prop {

class CDCLTSatSolver;
class CnfStream;
class PropPfManager;
class TheoryProxy;

class PropEngine : protected EnvObj
{
 public:
  PropEngine(Env& env, TheoryEngine* te);
  ~PropEngine() override;
  PropEngine(const PropEngine&) = delete;
  PropEngine& operator=(const PropEngine&) = delete;

  /** Called once the theory engine has finished its initialisation. */
  void finishInit();

  /**
   * Asserts the preprocessed input formulas of a check. skolemMap maps the
   * position of a formula to the skolem it defines.
   */
  void assertInputFormulas(const std::vector<Node>& assertions,
                           std::unordered_map<size_t, Node>& skolemMap);
  /**
   * Every later check solves with lit true, until the user level it is
   * assumed at is popped; lit is a Boolean variable.
   */
  void assumeLiteral(const Node& lit);
  /**
   * Asserts a lemma or, for a CONFLICT trust node, the negation of a
   * conflict. REMOVABLE, INPROCESS and LOCAL of p are looked at.
   */
  void assertLemma(theory::InferenceId id,
                   TrustNode lemma,
                   theory::LemmaProperty p);

  /**
   * Theory preprocessing of n: a REWRITE trust node, or null when n is
   * unchanged; a skolem lemma is appended per new skolem.
   */
  TrustNode preprocess(TNode n, std::vector<theory::SkolemLemma>& newLemmas);
  /** Term-formula removal alone, to a fixed point; as preprocess. */
  TrustNode removeItes(TNode n, std::vector<theory::SkolemLemma>& newLemmas);
  /** The preprocessed n; the lemmas preprocessing made are asserted. */
  Node getPreprocessedTerm(TNode n);
  /**
   * As above; also appends, transitively, the skolems the result depends
   * on (to sks) with their preprocessed definitions (to skAsserts).
   */
  Node getPreprocessedTerm(TNode n,
                           std::vector<Node>& skAsserts,
                           std::vector<Node>& sks);
  /** Preprocesses n, gives it a SAT literal, returns the preprocessed n. */
  Node ensureLiteral(TNode n);

  /** Tells the zero-level learner; prints it under the tag "subs". */
  void notifyTopLevelSubstitution(const Node& lhs, const Node& rhs) const;
  /** For the proof manager; nothing without proofs. */
  void notifyExplainedPropagation(TrustNode texp);
  bool isProofEnabled() const;
  void spendResource(Resource r);

  /** One satisfiability check over everything asserted so far. */
  Result checkSat();
  bool isRunning() const;
  /** Stops a running check; does nothing outside a check. */
  void interrupt();
  void push();
  void pop();
  /** Backtracks the SAT search to decision level 0. */
  void resetTrail();
  uint32_t getAssertionLevel() const;
  /** Writes the reason of an unknown answer under the tag "incomplete". */
  void outputIncompleteReason(UnknownExplanation uexp,
                              theory::IncompleteId iid
                              = theory::IncompleteId::UNKNOWN);

  /** The value of n's literal as a boolean constant; null if unassigned. */
  Node getValue(TNode node) const;
  /** Whether n's literal has a value, stored into value. */
  bool hasValue(TNode node, bool& value) const;
  bool isSatLiteral(TNode node) const;
  bool isDecision(Node lit) const;
  /** Whether lit is assigned at decision level 0. */
  bool isFixed(TNode lit) const;
  /** The SAT solver tries phase first when it decides n. */
  void preferPhase(TNode n, bool phase);
  /** The formulas of the current decisions, lowest level first. */
  std::vector<Node> getPropDecisions() const;
  /** The formulas in the SAT solver's decision order structure. */
  std::vector<Node> getPropOrderHeap() const;
  /** Appends the Boolean variables that have a SAT literal. */
  void getBooleanVariables(std::vector<Node>& outputVariables) const;
  /**
   * Whether every conjunct of explanation has a literal other than the
   * literal of node (and node has one).
   */
  bool properExplanation(TNode node, TNode explanation) const;

  /** Appends the unsat core of the last unsatisfiable check. */
  void getUnsatCore(std::vector<Node>& core);
  /** The theory lemmas that the last refutation uses. */
  std::vector<Node> getUnsatCoreLemmas();
  /** The refutation; null without SAT proofs. */
  std::shared_ptr<ProofNode> getProof(bool connectCnf = true);
  std::vector<std::shared_ptr<ProofNode>> getProofLeaves(
      modes::ProofComponent pc);
  void checkProof(const context::CDList<Node>* assertions);
  std::vector<Node> getLearnedZeroLevelLiterals(
      modes::LearnedLitType ltype) const;
  std::vector<Node> getLearnedZeroLevelLiteralsForRestart() const;
  modes::LearnedLitType getLiteralType(const Node& lit) const;

 private:
  void assertInternal(theory::InferenceId id,
                      TNode node,
                      bool negated,
                      bool removable,
                      bool input,
                      ProofGenerator* pg = nullptr);
  void assertLemmasInternal(theory::InferenceId id,
                            TrustNode trn,
                            const std::vector<theory::SkolemLemma>& ppLemmas,
                            bool removable,
                            bool inprocess,
                            bool local);
  void assertTrustedLemmaInternal(theory::InferenceId id,
                                  TrustNode trn,
                                  bool removable,
                                  bool local);
  /** The literal of a formula that has one. */
  SatLiteral literalOf(TNode node) const;
  /**
   * Deletes the CNF stream, the SAT solver, the theory proxy and the
   * proof manager.
   */
  void deleteComponents();

  // Members built from the environment alone are initialised here, so that
  // test doubles of the engine construct them too.
  bool d_inCheckSat = false;
  TheoryEngine* d_theoryEngine;
  std::unique_ptr<SkolemDefManager> d_skdm =
      std::make_unique<SkolemDefManager>(context(), userContext());
  /** Owned; deleted after the CNF stream and the SAT solver. */
  TheoryProxy* d_theoryProxy = nullptr;
  /** Owned. */
  CDCLTSatSolver* d_satSolver = nullptr;
  /** Owned. */
  CnfStream* d_cnfStream = nullptr;
  /**
   * The trusted steps of lemmas without a proof generator, while SAT-level
   * proofs are produced without theory proofs.
   */
  CDProof d_theoryLemmaPg{d_env, userContext(), "PropEngine::ThLemmaPg", true};
  /** Owned; exists exactly when proofs are produced. */
  PropPfManager* d_ppm = nullptr;
  /** The literals every check assumes (unsat-cores-mode assumptions). */
  context::CDList<Node> d_assumptions{userContext()};
  /** The LOCAL lemmas asserted at the current user levels. */
  context::CDHashSet<Node> d_localLemmas{userContext()};
  /**
   * A skolem's preprocessed definition with the skolems it mentions and
   * their definitions, as getPreprocessedTerm collects them. Kept per
   * skolem so that each lemma does not walk every definition again.
   */
  struct PreprocessedDefinition
  {
    Node d_definition;
    std::vector<Node> d_skAsserts;
    std::vector<Node> d_sks;
  };
  context::CDHashMap<Node, std::shared_ptr<const PreprocessedDefinition>>
      d_ppDefinitions{userContext()};
  IntStat d_numInputAtoms = statisticsRegistry().registerInt(
      "prop::PropEngine::numInputAtoms", true);
};

}  // namespace prop
}  // namespace tovra::internal

#endif
