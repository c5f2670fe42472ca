// The clause conversion with proofs: every clause that the SAT solver
// accepts is justified in the CNF proof, by a step recorded here or by what
// justifies the asserted formula it is.
#ifndef TOVRA__PROP__PROOF_CNF_STREAM_H
#define TOVRA__PROP__PROOF_CNF_STREAM_H

#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class LazyCDProof;
class ProofGenerator;

namespace prop {

class CnfStream;
class PropPfManager;

/**
 * The literals, their maps and the clauses themselves belong to the plain
 * CNF stream; this stream adds the steps and registers every clause with
 * the propositional proof manager. Definitional clauses are never
 * removable: their fresh literal is reused by later clauses.
 */
class ProofCnfStream : protected EnvObj
{
 public:
  ProofCnfStream(Env& env, CnfStream& cnfStream, PropPfManager* ppm);

  /**
   * Asserts node (its negation when negated) as an input formula or a
   * lemma; pg, when given, proves the asserted fact.
   */
  void convertAndAssert(TNode node,
                        bool negated,
                        bool removable,
                        bool input,
                        ProofGenerator* pg);
  /** Gives n a literal, with the definitions of its connectives. */
  void ensureLiteral(TNode n);

 private:
  using LocalLits = std::unordered_map<TNode, SatLiteral>;

  /** Asserts node along its clause-level structure. */
  void convertAndAssert(TNode node, bool negated);
  /**
   * Asserts a clause of an asserted formula: when the SAT solver adds it,
   * its step and its registration follow.
   */
  void assertClause(TNode source,
                    const SatClause& clause,
                    const Node& clauseNode,
                    ProofRule rule,
                    const Node& premise);
  /** The literal of node, with definitions for its new subformulas. */
  SatLiteral toCNF(TNode node, bool negated = false);
  /** The literal of a child converted by the running toCNF. */
  SatLiteral lit(TNode n, const LocalLits& local);
  /** The fresh literal of a connective and its definitional clauses. */
  SatLiteral handleConnective(TNode node, const LocalLits& local);
  /** Adds a definitional clause of node, with its step when added. */
  void assertDefinition(TNode node,
                        const SatClause& clause,
                        const Node& clauseNode,
                        ProofRule rule,
                        const std::vector<Node>& args);

  CnfStream& d_cnf;
  /** Whether the clauses come from an input formula or from a lemma. */
  bool d_input;
  PropPfManager* d_propPm;
  LazyCDProof* d_proof;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
