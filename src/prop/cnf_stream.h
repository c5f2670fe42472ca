// The CNF stream: gives every Boolean formula that reaches the SAT level a
// SAT literal, keeps the maps between formulas and literals, creates the
// SAT variables, announces new theory atoms, and converts formulas to
// clauses (Tseitin encoding below the clause-level structure).
#ifndef TOVRA__PROP__CNF_STREAM_H
#define TOVRA__PROP__CNF_STREAM_H

#include <cstdint>
#include <string>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace tovra::internal::prop {

class SatSolver;

/** Which formulas are recorded in the literal-to-formula map. */
enum class FormulaLitPolicy : uint32_t
{
  /** Every formula is a theory atom for the SAT solver; all are mapped. */
  MAP_AND_NOTIFY_ALL,
  /** Boolean variables get theory-atom variables; all are mapped. */
  MAP_ALL_VARS_AS_ATOMS,
  /** Every literal is mapped. */
  MAP_ALL,
  /** Only theory atoms are mapped. */
  MAP_ATOMS_ONLY,
};

/** What the stream tells of every new theory atom. */
class Registrar
{
 public:
  virtual ~Registrar() {}
  virtual void notifySatLiteral(Node n) = 0;
};

class CnfStream : protected EnvObj
{
 public:
  using NodeToLiteralMap = context::CDInsertHashMap<Node, SatLiteral>;
  using LiteralToNodeMap =
      context::CDInsertHashMap<SatLiteral, Node, SatLiteralHashFunction>;

  /**
   * The maps live in context c; statistics are registered under
   * "<name>::CnfStream::".
   */
  CnfStream(Env& env,
            SatSolver* satSolver,
            Registrar* registrar,
            context::Context* c,
            FormulaLitPolicy flpol = FormulaLitPolicy::MAP_ALL,
            std::string name = "");
  ~CnfStream() override;
  CnfStream(const CnfStream&) = delete;
  CnfStream& operator=(const CnfStream&) = delete;

  /**
   * Asserts node (its negation when negated); the clauses of the top-level
   * structure may be deleted again by the SAT solver when removable.
   */
  void convertAndAssert(TNode node, bool removable, bool negated);
  /** Gives n and its Boolean subformulas literals; n's literal. */
  SatLiteral toCNF(TNode node, bool negated = false);
  /**
   * While set, a conversion stops with theory::Interrupted once the budget
   * of the running check is spent. Only the input formulas of a check may
   * be cut short (they are sent again); lemmas never are.
   */
  void setStopOnBudget(bool stop) { d_stopOnBudget = stop; }
  /** Makes sure n has a literal, asserting nothing but its definition. */
  void ensureLiteral(TNode n);
  /** Makes sure the literal of n maps back to n. */
  void ensureMappingForLiteral(TNode n);

  bool hasLiteral(TNode node) const;
  SatLiteral getLiteral(TNode node);
  Node getNode(const SatLiteral& literal);
  const NodeToLiteralMap& getTranslationCache() const;
  const LiteralToNodeMap& getNodeCache() const;
  void getBooleanVariables(std::vector<Node>& outputVariables) const;
  bool isNotifyFormula(TNode node) const;
  /** The number of SAT variables made so far (the "numAtoms" count). */
  uint64_t getNumAtoms() const;

  /** The literal of node, made when new (see the flags of SatSolver). */
  SatLiteral newLiteral(TNode node,
                        bool isTheoryAtom = false,
                        bool preRegister = false,
                        bool canEliminate = true);
  /** The literal of a theory atom or a Boolean variable. */
  SatLiteral convertAtom(TNode node);
  /** The removable flag of the clauses that assertClause adds. */
  bool isRemovable() const { return d_removable; }
  void setRemovable(bool removable) { d_removable = removable; }

  /**
   * Adds the clause (without repeated literals) with the removable flag
   * of the running conversion; false when the SAT solver refused it.
   */
  bool assertClause(TNode node, SatClause& clause);
  bool assertClause(TNode node, SatLiteral a);
  bool assertClause(TNode node, SatLiteral a, SatLiteral b);
  bool assertClause(TNode node, SatLiteral a, SatLiteral b, SatLiteral c);

 private:
  /** The Tseitin handlers: a fresh literal equivalent to the connective. */
  SatLiteral handleXor(TNode node);
  SatLiteral handleOr(TNode node);
  SatLiteral handleAnd(TNode node);
  SatLiteral handleImplies(TNode node);
  SatLiteral handleIff(TNode node);
  SatLiteral handleIte(TNode node);
  /** Gives a NOT over a NOT the negated literal of its child. */
  void handleNestedNot(TNode node);

  /** Asserts node along its clause-level structure. */
  void convertAndAssert(TNode node, bool negated);
  /** One clause of the children (AND negated, OR not negated). */
  void convertAndAssertClause(TNode node, bool negated);
  void convertAndAssertXor(TNode node, bool negated);
  void convertAndAssertIff(TNode node, bool negated);
  /** Not negated only: a negated implication splits into two parts. */
  void convertAndAssertImplies(TNode node);
  void convertAndAssertIte(TNode node, bool negated);
  /**
   * A definitional clause: always permanent. Its variable is cached and
   * reused by later clauses, so deleting the definition together with a
   * removable lemma would let the variable take any value.
   */
  void assertDefinition(SatClause clause);
  bool addClause(SatClause& clause, bool removable);
  void addNodeMapping(SatLiteral lit, TNode node);

  /** Charges one step of conversion, and stops as setStopOnBudget says. */
  void spendStep();

  SatSolver* d_satSolver;
  context::CDList<Node> d_booleanVariables;
  context::CDHashSet<Node> d_notifyFormulas;
  NodeToLiteralMap d_nodeToLiteralMap;
  LiteralToNodeMap d_literalToNodeMap;
  FormulaLitPolicy d_flitPolicy;
  Registrar* d_registrar;
  std::string d_name;
  bool d_removable;
  bool d_stopOnBudget = false;
  uint64_t d_numAtoms;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& name);
    TimerStat d_cnfConversionTime;
    IntStat d_numAtoms;
  };
  Statistics d_stats;
};

}  // namespace tovra::internal::prop

#endif
