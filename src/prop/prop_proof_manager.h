// The hub of propositional proofs: the proof of the clause conversion, the
// clauses filed as input or lemma clauses, and the refutation joined to the
// conversion.
#ifndef TOVRA__PROP__PROP_PROOF_MANAGER_H
#define TOVRA__PROP__PROP_PROOF_MANAGER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "proof/lazy_proof.h"
#include "proof/trust_node.h"
#include "prop/proof_cnf_stream.h"
#include "prop/proof_post_processor.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"
#include "util/statistics_stats.h"

namespace tovra::modes {
enum class ProofComponent;
}

namespace tovra::internal {

class ProofLogger;

namespace prop {

class CDCLTSatSolver;
class CnfStream;
class SatProofManager;

/**
 * Everything it records follows the user context. The refutation is built
 * from the SAT solver's proof only when it is asked for.
 */
class PropPfManager : protected EnvObj
{
  friend class SatProofManager;

 public:
  /** assumptions: the formulas the engine asserts as SAT assumptions. */
  PropPfManager(Env& env,
                CDCLTSatSolver* satSolver,
                CnfStream& cnfStream,
                const context::CDList<Node>& assumptions);
  ~PropPfManager() override;

  /** Gives n a literal, with the definitions of its connectives. */
  void ensureLiteral(TNode n);
  /**
   * Clausifies and asserts node (its negation when negated); its clauses
   * are input clauses when input, else lemma clauses of the inference id.
   */
  void convertAndAssert(theory::InferenceId id,
                        TNode node,
                        bool negated,
                        bool removable,
                        bool input,
                        ProofGenerator* pg);
  /** A formula the refutation may rest on. */
  void registerAssertion(Node n);
  /**
   * Normalises the clause (with its steps in the CNF proof when asked),
   * files it and makes it an assumption of the SAT proof.
   */
  Node normalizeAndRegister(TNode clause, bool input, bool doNormalize);
  /** The clause of an explained propagation (=> e l), with its proof. */
  void notifyExplainedPropagation(TrustNode trn);
  Node getLastExplainedPropagation() const;
  void resetLastExplainedPropagation();
  LazyCDProof* getCnfProof();

  /** The proof-logging hooks of one check. */
  void presolve();
  void logPreprocessing();
  void postsolve(SatValue result);

  /**
   * The refutation; with connectCnf its clause leaves are replaced by their
   * CNF proofs (in a copy, so that the SAT solver's proof stays as it is).
   */
  std::shared_ptr<ProofNode> getProof(bool connectCnf);
  /** Checks that the connected refutation rests on the assertions. */
  void checkProof(const context::CDList<Node>& assertions);
  /** The lemma clauses that the refutation uses. */
  std::vector<Node> getUnsatCoreLemmas();
  /** The inference of a lemma clause; its timestamp goes to timestamp. */
  theory::InferenceId getInferenceIdFor(const Node& lemma,
                                        uint64_t& timestamp) const;
  /** The CNF proofs of the clauses of the component that the refutation
   * uses. */
  std::vector<std::shared_ptr<ProofNode>> getProofLeaves(
      modes::ProofComponent pc);
  std::vector<Node> getInputClauses();
  std::vector<Node> getLemmaClauses();
  std::vector<std::shared_ptr<ProofNode>> getInputClausesProofs();
  std::vector<std::shared_ptr<ProofNode>> getLemmaClausesProofs();
  /** The clauses the refutation rests on. */
  std::vector<Node> getUnsatCoreClauses();

 private:
  context::CDHashMap<bool, std::shared_ptr<ProofNode>> d_proofs;
  LazyCDProof d_cnfProof;
  std::unique_ptr<ProofPostprocess> d_postprocessor;
  ProofCnfStream d_proofCnfStream;
  ProofLogger* d_proofLogger;
  CDCLTSatSolver* d_satSolver;
  context::CDList<Node> d_assertions;
  CnfStream& d_cnfStream;
  const context::CDList<Node>& d_assumptions;
  context::CDHashSet<Node> d_inputClauses;
  context::CDHashSet<Node> d_lemmaClauses;
  bool d_trackLemmas;
  context::CDHashMap<Node, theory::InferenceId> d_lemmaClauseIds;
  context::CDHashMap<Node, uint64_t> d_lemmaClauseTimestamps;
  theory::InferenceId d_currLemmaId;
  Node d_lastExplainedPropagation;
  /** Set by the SAT proof manager itself; null for other back ends. */
  SatProofManager* d_satProofManager;
  HistogramStat<theory::InferenceId> d_unsatCoreLemmaIds;
  IntStat d_unsatCoreLemmaSize;
  IntStat d_unsatCoreLemmaCalls;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
