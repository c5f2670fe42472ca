// The default bit-blasting sub-solver: it bit-blasts the asserted facts
// into a private SAT solver (CaDiCaL) through a CNF stream of its own and,
// at full effort (or propagating only, below it), solves under the facts'
// literals as assumptions. The facts behind the failed assumptions form
// the conflict. Model values come from the private SAT solver's model.
#ifndef TOVRA__THEORY__BV__BV_SOLVER_BITBLAST_H
#define TOVRA__THEORY__BV__BV_SOLVER_BITBLAST_H

#include <memory>
#include <unordered_set>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdqueue.h"
#include "context/context.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver_types.h"
#include "theory/bv/bitblast/node_bitblaster.h"
#include "theory/bv/bv_solver.h"
#include "theory/bv/proof_checker.h"

namespace tovra::internal {

class EagerProofGenerator;

namespace prop {
class SatSolver;
}

namespace theory::bv {

/** Bit-blasts the bit-vector atoms that the private CNF stream meets. */
class BBRegistrar : public prop::Registrar
{
 public:
  explicit BBRegistrar(NodeBitblaster* bb) : d_bitblaster(bb) {}
  void notifySatLiteral(Node n) override;
  /** The atoms bit-blasted since the set was last emptied. */
  std::unordered_set<TNode>& getRegisteredAtoms() { return d_atoms; }

 private:
  NodeBitblaster* d_bitblaster;
  std::unordered_set<TNode> d_atoms;
};

/** Notices that the user context fell back to level 0. */
class NotifyResetAssertions : public context::ContextNotifyObj
{
 public:
  explicit NotifyResetAssertions(context::Context* c)
      : context::ContextNotifyObj(c, false), d_context(c), d_resetSeen(false)
  {
  }
  bool resetSeen() const { return d_resetSeen; }
  void clearResetSeen() { d_resetSeen = false; }

 protected:
  void contextNotifyPop() override
  {
    if (d_context->getLevel() == 0)
    {
      d_resetSeen = true;
    }
  }

 private:
  context::Context* d_context;
  bool d_resetSeen;
};

class BVSolverBitblast : public BVSolver
{
 public:
  BVSolverBitblast(Env& env, TheoryState& state, TheoryInferenceManager& im);
  ~BVSolverBitblast() override;

  /** With theory sharing or the option bv-eq-engine. */
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void preRegisterTerm(TNode node) override {}
  void postCheck(Theory::Effort level) override;
  /** Queues the fact; true when no equality engine needs it. */
  bool preNotifyFact(TNode atom,
                     bool pol,
                     TNode fact,
                     bool isPrereg,
                     bool isInternal) override;
  TrustNode explain(TNode n) override;
  void computeRelevantTerms(std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;
  std::string identify() const override { return "BVSolverBitblast"; }
  Node getValue(TNode node, bool useDefault) override;

  /**
   * Converts the child of an eager atom, asserting it when assertFact,
   * and ties each new bit-vector atom in it to its definition.
   */
  void handleEagerAtom(TNode fact, bool assertFact);

 private:
  /** Makes a new private SAT solver and CNF stream. */
  void initSatSolver();

  std::unique_ptr<NodeBitblaster> d_bitblaster;
  std::unique_ptr<BBRegistrar> d_registrar;
  /** Never pushed: the literals of formulas are never forgotten. */
  std::unique_ptr<context::Context> d_privateContext;
  std::unique_ptr<prop::SatSolver> d_satSolver;
  std::unique_ptr<prop::CnfStream> d_cnfStream;
  /** Facts still to be bit-blasted and assumed. */
  context::CDQueue<Node> d_assumptionFacts;
  /** Facts fixed at level zero, to be asserted for good. */
  context::CDQueue<Node> d_inputFacts;
  /** The literals assumed at every solve, one per processed fact. */
  context::CDList<prop::SatLiteral> d_assumptions;
  context::CDList<Node> d_inputAssertions;
  /** Null unless the theories produce proofs. */
  std::unique_ptr<EagerProofGenerator> d_conflictProofGenerator;
  BVProofRuleChecker d_bvProofChecker;
  context::CDHashMap<Node, prop::SatLiteral> d_factToLiteral;
  context::CDHashMap<prop::SatLiteral, Node, prop::SatLiteralHashFunction>
      d_literalToFact;
  bool d_bitPropagation;
  std::unique_ptr<NotifyResetAssertions> d_resetListener;
};

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
