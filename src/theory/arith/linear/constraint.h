// Constraints: one fact about one arithmetic variable (at least, at most,
// equal to or different from a delta-rational value), made together with
// its negation and owned by the constraint database. Asserted literals,
// variable bounds, conflicts and propagations are all constraints. Each
// constraint carries context-dependent state (its reason, whether it is
// asserted, propagatable or split) that the database's watch lists reset
// when the context pops. The database maps literals to constraints, keeps
// each variable's constraints ordered by value and records the reasons
// (rules with antecedents and, with proofs, Farkas coefficients) from
// which constraints are explained as conjunctions of asserted literals.
#ifndef TOVRA__THEORY__ARITH__LINEAR__CONSTRAINT_H
#define TOVRA__THEORY__ARITH__LINEAR__CONSTRAINT_H

#include <iosfwd>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/cdqueue.h"
#include "context/dense_map.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/delta_rational.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class EagerProofGenerator;
class NodeBuilder;
class ProofNode;
class ProofNodeManager;

namespace theory::arith::linear {

class ArithVariables;
class Comparison;

enum ConstraintType
{
  LowerBound = 0,
  Equality = 1,
  UpperBound = 2,
  Disequality = 3
};

enum ArithProofType
{
  NoAP = 0,
  AssumeAP,
  InternalAssumeAP,
  FarkasAP,
  TrichotomyAP,
  EqualityEngineAP,
  IntTightenAP,
  IntHoleAP
};

using AssertionOrder = uint64_t;
constexpr AssertionOrder ASSERTION_ORDER_SENTINEL = ~uint64_t{0};
using ConstraintRuleID = uint64_t;
constexpr ConstraintRuleID ConstraintRuleIdSentinel = ~uint64_t{0};
using AntecedentId = uint64_t;
constexpr AntecedentId AntecedentIdSentinel = ~uint64_t{0};

/** One entry of the database's rule list: why a constraint holds. */
class ConstraintRule
{
 public:
  ConstraintRule() = default;
  ConstraintRule(ConstraintP con,
                 ArithProofType pt,
                 AntecedentId antecedentEnd = AntecedentIdSentinel,
                 RationalVectorP coeffs = nullptr)
      : d_constraint(con),
        d_proofType(pt),
        d_antecedentEnd(antecedentEnd),
        d_farkasCoefficients(coeffs)
  {
  }

  void print(std::ostream& out, bool produceProofs) const;

  ConstraintP d_constraint = NullConstraint;
  ArithProofType d_proofType = NoAP;
  AntecedentId d_antecedentEnd = AntecedentIdSentinel;
  /** Owned when the constraint produces proofs; freed by the clean-up. */
  RationalVectorP d_farkasCoefficients = nullptr;
};

/** The constraints of one variable at one value, at most one per type. */
class ValueCollection
{
 public:
  ValueCollection() = default;

  static ValueCollection mkFromConstraint(ConstraintP c);

  bool hasLowerBound() const { return d_lowerBound != NullConstraint; }
  bool hasUpperBound() const { return d_upperBound != NullConstraint; }
  bool hasEquality() const { return d_equality != NullConstraint; }
  bool hasDisequality() const { return d_disequality != NullConstraint; }
  ConstraintP getLowerBound() const { return d_lowerBound; }
  ConstraintP getUpperBound() const { return d_upperBound; }
  ConstraintP getEquality() const { return d_equality; }
  ConstraintP getDisequality() const { return d_disequality; }
  bool hasConstraintOfType(ConstraintType t) const;
  ConstraintP getConstraintOfType(ConstraintType t) const;

  void add(ConstraintP c);
  void remove(ConstraintType t);

  ConstraintP nonNull() const;
  ArithVar getVariable() const;
  const DeltaRational& getValue() const;
  bool empty() const;
  /** Equality, lower bound, upper bound, disequality. */
  void push_into(std::vector<ConstraintP>& vec) const;

 private:
  ConstraintP d_lowerBound = NullConstraint;
  ConstraintP d_upperBound = NullConstraint;
  ConstraintP d_equality = NullConstraint;
  ConstraintP d_disequality = NullConstraint;
};

using SortedConstraintMap = std::map<DeltaRational, ValueCollection>;
using SortedConstraintMapIterator = SortedConstraintMap::iterator;
using SortedConstraintMapConstIterator = SortedConstraintMap::const_iterator;

class Constraint
{
 public:
  Constraint(ArithVar x,
             ConstraintType t,
             const DeltaRational& v,
             bool produceProofs);
  ~Constraint();
  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  ArithVar getVariable() const { return d_variable; }
  ConstraintType getType() const { return d_type; }
  const DeltaRational& getValue() const { return d_value; }
  ConstraintP getNegation() const { return d_negation; }
  Node getLiteral() const { return d_literal; }
  bool hasLiteral() const { return !d_literal.isNull(); }
  TNode getWitness() const { return d_witness; }
  AssertionOrder getAssertionOrder() const { return d_assertionOrder; }
  bool assertedToTheTheory() const
  {
    return d_assertionOrder != ASSERTION_ORDER_SENTINEL;
  }
  bool assertedBefore(AssertionOrder time) const
  {
    return d_assertionOrder < time;
  }
  bool canBePropagated() const { return d_canBePropagated; }
  bool isSplit() const { return d_split; }
  bool hasProof() const { return d_ruleId != ConstraintRuleIdSentinel; }
  bool isLowerBound() const { return d_type == LowerBound; }
  bool isUpperBound() const { return d_type == UpperBound; }
  bool isEquality() const { return d_type == Equality; }
  bool isDisequality() const { return d_type == Disequality; }
  bool produceProofs() const { return d_produceProofs; }

  void initialize(ConstraintDatabase* db,
                  SortedConstraintMapIterator v,
                  ConstraintP negation);
  bool initialized() const { return d_database != nullptr; }
  ConstraintDatabase* getDatabase() const { return d_database; }
  const ValueCollection& getValueCollection() const;
  SortedConstraintMap& constraintSet() const;
  void setLiteral(Node n);

  void setAssertedToTheTheory(TNode witness, bool nowInConflict);
  void setCanBePropagated();
  void setAssumption(bool nowInConflict);
  /** Queues the constraint for propagation when it qualifies. */
  void tryToPropagate();
  void propagate();
  bool contextDependentDataIsSet() const;
  bool safeToGarbageCollect() const;
  bool satisfiedBy(const DeltaRational& dr) const;
  ConstraintP getCeiling();
  ConstraintP getFloor();
  ConstraintP getStrictlyWeakerLowerBound(bool hasLiteral,
                                          bool asserted) const;
  ConstraintP getStrictlyWeakerUpperBound(bool hasLiteral,
                                          bool asserted) const;
  static ConstraintType constraintTypeOfComparison(const Comparison& cmp);
  /** The split lemma of an equality or disequality with a literal. */
  TrustNode split();

  // Reasons.
  const ConstraintRule& getConstraintRule() const;
  void setInternalAssumption(bool nowInConflict);
  void setEqualityEngineProof();
  void impliedByUnate(NodeManager* nm, ConstraintCP imp, bool nowInConflict);
  void impliedByTrichotomy(ConstraintCP a, ConstraintCP b, bool nowInConflict);
  void impliedByIntTighten(ConstraintCP a, bool nowInConflict);
  void impliedByIntHole(ConstraintCP a, bool nowInConflict);
  void impliedByIntHole(const ConstraintCPVec& b, bool nowInConflict);
  void impliedByFarkas(NodeManager* nm,
                       const ConstraintCPVec& b,
                       RationalVectorCP coeffs,
                       bool nowInConflict);

  bool isAssumption() const;
  bool isInternalAssumption() const;
  bool hasFarkasProof() const;
  bool hasTrichotomyProof() const;
  bool hasEqualityEngineProof() const;
  bool hasIntTightenProof() const;
  bool hasIntHoleProof() const;
  bool isPossiblyTightenedAssumption() const;
  bool hasSimpleFarkasProof() const;
  bool antecentListIsEmpty() const;
  bool antecedentListLengthIsOne() const;
  static bool allHaveProof(const ConstraintCPVec& vec);
  /** The Farkas coefficients certifying that cb implies not ca. */
  static std::pair<int32_t, int32_t> unateFarkasSigns(ConstraintCP ca,
                                                      ConstraintCP cb);
  bool wellFormedFarkasProof(NodeManager* nm) const;
  bool sanityChecking(Node n) const;
  /** The relation of the constraint over its variable's term. */
  Node getProofLiteral() const;

  // Explanations.
  /**
   * Appends the asserted literals that the constraint rests on (those
   * asserted before limit stand for themselves) to nb; with proofs, the
   * proof of the proof literal from them.
   */
  std::shared_ptr<ProofNode> externalExplain(NodeBuilder& nb,
                                             AssertionOrder limit) const;
  static Node externalExplain(NodeManager* nm,
                              const ConstraintCPVec& v,
                              AssertionOrder order);
  static Node externalExplainByAssertions(NodeManager* nm,
                                          const ConstraintCPVec& b);
  static Node externalExplainByAssertions(NodeManager* nm,
                                          ConstraintCP a,
                                          ConstraintCP b);
  static Node externalExplainByAssertions(NodeManager* nm,
                                          ConstraintCP a,
                                          ConstraintCP b,
                                          ConstraintCP c);
  TrustNode externalExplainByAssertions() const;
  TrustNode externalExplainForPropagation(TNode lit) const;
  TrustNode externalExplainConflict() const;
  Node externalImplication(NodeManager* nm, const ConstraintCPVec& b) const;
  static void assertionFringe(ConstraintCPVec& v);
  static void assertionFringe(ConstraintCPVec& out, const ConstraintCPVec& in);

  void printProofTree(std::ostream& out, uint64_t depth = 0) const;

  /** The clean-ups of the database's watch lists. */
  class ConstraintRuleCleanup
  {
   public:
    void operator()(ConstraintRule& crp);
  };
  class CanBePropagatedCleanup
  {
   public:
    void operator()(ConstraintP& p) { p->d_canBePropagated = false; }
  };
  class AssertionOrderCleanup
  {
   public:
    void operator()(ConstraintP& p)
    {
      p->d_assertionOrder = ASSERTION_ORDER_SENTINEL;
      p->d_witness = TNode::null();
    }
  };
  class SplitCleanup
  {
   public:
    void operator()(ConstraintP& p) { p->d_split = false; }
  };

  static ConstraintP makeNegation(ArithVar v,
                                  ConstraintType t,
                                  const DeltaRational& r,
                                  bool produceProofs);

 private:
  friend class ConstraintDatabase;

  ConstraintRuleID getConstraintRuleID() const { return d_ruleId; }
  AntecedentId getEndAntecedent() const;
  RationalVectorCP getFarkasCoefficients() const;
  ArithProofType getProofType() const;
  /** Appends the rule and makes it the constraint's reason. */
  void pushRule(ArithProofType pt,
                AntecedentId end = AntecedentIdSentinel,
                RationalVectorP coeffs = nullptr);
  TrustNode externalExplainForPropagation(TNode lit,
                                          AssertionOrder limit) const;

  ArithVar d_variable;
  ConstraintType d_type;
  DeltaRational d_value;
  ConstraintDatabase* d_database;
  Node d_literal;
  ConstraintP d_negation;
  bool d_canBePropagated;
  AssertionOrder d_assertionOrder;
  TNode d_witness;
  ConstraintRuleID d_ruleId;
  bool d_split;
  SortedConstraintMapIterator d_variablePosition;
  bool d_produceProofs;
};

std::ostream& operator<<(std::ostream& o, const Constraint& c);
std::ostream& operator<<(std::ostream& o, ConstraintP c);
std::ostream& operator<<(std::ostream& o, ConstraintCP c);
std::ostream& operator<<(std::ostream& o, ConstraintType t);
std::ostream& operator<<(std::ostream& o, ArithProofType t);
std::ostream& operator<<(std::ostream& o, const ValueCollection& c);
std::ostream& operator<<(std::ostream& o, const std::vector<ConstraintP>& v);
std::ostream& operator<<(std::ostream& o, const ConstraintCPVec& v);

class ConstraintDatabase : protected EnvObj
{
 public:
  ConstraintDatabase(Env& env,
                     const ArithVariables& variables,
                     RaiseConflict conflictCallBack,
                     EagerProofGenerator* pfGen);
  ~ConstraintDatabase() override;

  void addVariable(ArithVar v);
  void removeVariable(ArithVar v);
  bool variableDatabaseIsSetup(ArithVar v) const
  {
    return v < d_varDatabases.size();
  }
  SortedConstraintMap& getVariableSCM(ArithVar v) const;

  ConstraintP getConstraint(ArithVar v,
                            ConstraintType t,
                            const DeltaRational& r);
  ConstraintP ensureConstraint(ValueCollection& vc, ConstraintType t);
  ConstraintP getBestImpliedBound(ArithVar v,
                                  ConstraintType t,
                                  const DeltaRational& r) const;
  void deleteConstraintAndNegation(ConstraintP c);

  ConstraintP lookup(TNode literal) const;
  bool hasLiteral(TNode literal) const { return lookup(literal) != nullptr; }
  ConstraintP addLiteral(TNode lit);

  void pushSplitWatch(ConstraintP c);
  void pushCanBePropagatedWatch(ConstraintP c);
  void pushAssertionOrderWatch(ConstraintP c, TNode witness);
  void pushConstraintRule(const ConstraintRule& crp);

  ConstraintCP getAntecedent(AntecedentId p) const
  {
    return d_antecedents[p];
  }

  bool hasMorePropagations() const { return !d_toPropagate.empty(); }
  ConstraintCP nextPropagation()
  {
    ConstraintCP p = d_toPropagate.front();
    d_toPropagate.pop();
    return p;
  }

  // Unate propagation and unate lemmas.
  void unatePropLowerBound(ConstraintP curr, ConstraintP prev);
  void unatePropUpperBound(ConstraintP curr, ConstraintP prev);
  void unatePropEquality(ConstraintP curr, ConstraintP prevLB, ConstraintP prevUB);
  bool handleUnateProp(ConstraintP ant, ConstraintP c);
  void proveOr(std::vector<TrustNode>& out,
               ConstraintP a,
               ConstraintP b,
               bool negateSecond) const;
  void implies(std::vector<TrustNode>& out, ConstraintP a, ConstraintP b) const;
  void mutuallyExclusive(std::vector<TrustNode>& out,
                         ConstraintP a,
                         ConstraintP b) const;
  void outputUnateInequalityLemmas(std::vector<TrustNode>& out,
                                   ArithVar v) const;
  void outputUnateInequalityLemmas(std::vector<TrustNode>& out) const;
  void outputUnateEqualityLemmas(std::vector<TrustNode>& out, ArithVar v) const;
  void outputUnateEqualityLemmas(std::vector<TrustNode>& out) const;

  bool isProofEnabled() const { return d_pnm != nullptr; }
  ProofNodeManager* getProofNodeManager() const { return d_pnm; }
  EagerProofGenerator* getProofGenerator() const { return d_pfGen; }
  const ArithVariables& getVariables() const { return d_avariables; }
  /** An asserted constraint the current assignment violates, if any. */
  ConstraintCP assertedConstraintViolated() const;

 private:
  friend class Constraint;

  struct PerVariableDatabase
  {
    explicit PerVariableDatabase(ArithVar v) : d_var(v) {}
    ArithVar d_var;
    SortedConstraintMap d_constraints;
  };

  struct Watches
  {
    explicit Watches(context::Context* satContext,
                     context::Context* userContext);
    context::CDList<ConstraintRule, Constraint::ConstraintRuleCleanup>
        d_constraintProofs;
    context::CDList<ConstraintP, Constraint::CanBePropagatedCleanup>
        d_canBePropagatedWatches;
    context::CDList<ConstraintP, Constraint::AssertionOrderCleanup>
        d_assertionOrderWatches;
    context::CDList<ConstraintP, Constraint::SplitCleanup> d_splitWatches;
  };

  void deleteConstraintsOf(PerVariableDatabase& vdb);
  /** Appends the null separator and then the run; returns its end. */
  AntecedentId pushAntecedents(const ConstraintCPVec& run);

  std::vector<std::unique_ptr<PerVariableDatabase>> d_varDatabases;
  std::unordered_map<Node, ConstraintP> d_nodetoConstraintMap;
  context::CDQueue<ConstraintCP> d_toPropagate;
  context::CDList<ConstraintCP> d_antecedents;
  std::unique_ptr<Watches> d_watches;
  const ArithVariables& d_avariables;
  EagerProofGenerator* d_pfGen;
  ProofNodeManager* d_pnm;
  RaiseConflict d_raiseConflict;
  DenseSet d_reclaimable;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_unatePropagateCalls;
    IntStat d_unatePropagateImplications;
  } d_statistics;
};

}  // namespace theory::arith::linear
}  // namespace tovra::internal

#endif
