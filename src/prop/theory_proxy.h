// The theory proxy: the one meeting point of the SAT search and everything
// beyond propositional logic. The SAT back ends hand it assigned literals,
// ask it for theory checks, propagations, explanations and decisions, and
// tell it of restarts, backtracks and learned clauses; the propositional
// engine preprocesses formulas and lemmas through it and registers them.
#ifndef TOVRA__PROP__THEORY_PROXY_H
#define TOVRA__PROP__THEORY_PROXY_H

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdo.h"
#include "context/cdqueue.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver_types.h"
#include "prop/theory_preregistrar.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/skolem_lemma.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace tovra::modes {
enum class LearnedLitType;
}  // namespace tovra::modes

namespace tovra::internal {

class RemoveTermFormulas;
class TheoryEngine;

namespace decision {
class DecisionEngine;
}

namespace theory {
class TheoryPreprocessor;
}

namespace prop {

class CDCLTSatSolver;
class LemmaInprocess;
class PropEngine;
class SkolemDefManager;
class ZeroLevelLearner;

class TheoryProxy : protected EnvObj, public Registrar
{
 public:
  TheoryProxy(Env& env,
              PropEngine* propEngine,
              TheoryEngine* theoryEngine,
              SkolemDefManager* skdm);
  ~TheoryProxy() override;
  TheoryProxy(const TheoryProxy&) = delete;
  TheoryProxy& operator=(const TheoryProxy&) = delete;

  /** Builds the decision engine, the preregistrar and the inprocessor. */
  void finishInit(CDCLTSatSolver* ss, CnfStream* cs);

  // For the propositional engine.
  void presolve();
  void postsolve(SatValue result);
  void notifyTopLevelSubstitution(const Node& lhs, const Node& rhs) const;
  /** skolemMap: position of an input formula -> the skolem it defines. */
  void notifyInputFormulas(const std::vector<Node>& assertions,
                           std::unordered_map<size_t, Node>& skolemMap);
  void notifySkolemDefinition(Node a, TNode skolem);
  /** A formula asserted as input or lemma; skolem: the one it defines. */
  void notifyAssertion(Node lem, TNode skolem, bool isLemma, bool local);
  TrustNode preprocessLemma(TrustNode trn,
                            std::vector<theory::SkolemLemma>& newLemmas);
  TrustNode preprocess(TNode node,
                       std::vector<theory::SkolemLemma>& newLemmas);
  TrustNode removeItes(TNode node,
                       std::vector<theory::SkolemLemma>& newLemmas);
  /** The skolems in node that have a definition, with their definitions. */
  void getSkolems(TNode node,
                  std::vector<Node>& skAsserts,
                  std::vector<Node>& sks);
  TrustNode inprocessLemma(TrustNode& trn);
  std::vector<Node> getLearnedZeroLevelLiterals(
      modes::LearnedLitType ltype) const;
  std::vector<Node> getLearnedZeroLevelLiteralsForRestart() const;
  modes::LearnedLitType getLiteralType(const Node& lit) const;
  bool isModelUnsound() const;
  theory::IncompleteId getModelUnsoundId() const;
  bool isRefutationUnsound() const;
  theory::IncompleteId getRefutationUnsoundId() const;

  // For the SAT back ends.
  /** Runs the theories at EFFORT_STANDARD or EFFORT_FULL. */
  void theoryCheck(theory::Theory::Effort effort);
  /** Appends the literals the theories propagated since the last call. */
  void theoryPropagate(std::vector<SatLiteral>& output);
  /**
   * Appends the reason clause of the propagated literal l: l first, then
   * the negations of the literals that explain it.
   */
  void explainPropagation(SatLiteral l, SatClause& explanation);
  /** l, a theory atom's literal, has just been assigned. */
  void enqueueTheoryLiteral(const SatLiteral& l);
  /**
   * The next decision, or undefSatLiteral; requirePhase: decide l in its
   * own polarity; stopSearch: make no further decision.
   */
  SatLiteral getNextDecisionRequest(bool& requirePhase, bool& stopSearch);
  /** Whether a theory asks for another full check. */
  bool theoryNeedCheck() const;
  /** Whether the decision engine needs no further decision. */
  bool isDecisionEngineDone();
  void notifyRestart();
  void notifyBacktrack();
  void spendResource(Resource r);
  /** The formula of the literal. */
  Node getNode(SatLiteral lit);
  CnfStream* getCnfStream() const;
  /** Passes a clause the SAT solver learned on to the plug-ins. */
  void notifySatClause(const SatClause& clause);

  /** For the CNF stream: a new theory atom. */
  void notifySatLiteral(Node n) override;

 private:
  // Every member has a default, so that test doubles of the proxy need
  // nothing but the environment. The owned components are deleted by the
  // destructor, in reverse order of construction.
  PropEngine* d_propEngine = nullptr;
  CnfStream* d_cnfStream = nullptr;
  /** Owned. */
  decision::DecisionEngine* d_decEngine = nullptr;
  /** Activate skolem definitions as literals mentioning them arrive. */
  bool d_trackActiveSkDefs = false;
  /** The decision engine receives definitions when they become active. */
  bool d_activeSkolemDefsToDecider = false;
  bool d_inSolve = false;
  TheoryEngine* d_theoryEngine = nullptr;
  /** Assigned theory literals (unreferenced) with their decision level. */
  context::CDQueue<std::pair<TNode, int32_t>> d_queue{context()};
  /** Owned. */
  theory::TheoryPreprocessor* d_tpp = nullptr;
  SkolemDefManager* d_skdm = nullptr;
  /** Owned; may be absent. */
  ZeroLevelLearner* d_zll = nullptr;
  /** Owned; may be absent. */
  LemmaInprocess* d_lemmaInprocess = nullptr;
  /** Owned. */
  TheoryPreregistrar* d_prr = nullptr;
  /** Set when the zero-level learner asks to stop the search. */
  context::CDO<bool> d_stopSearch{userContext(), false};
  /** Set by theoryCheck when it activated a skolem definition. */
  bool d_activatedSkDefs = false;
  /** Scratch space of theoryPropagate, reused at every call. */
  std::vector<TNode> d_propagatedNodes;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
