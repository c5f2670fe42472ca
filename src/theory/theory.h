// The base class of every theory solver. The theory engine pushes facts
// with assertFact and calls check at an effort; the default check feeds the
// facts to the theory's equality engine and lets the theory take part
// through four hooks. The class also decides which theory owns a term,
// solves equalities into substitutions during preprocessing, copies the
// theory's classes into models and computes the theory's care graph.
#ifndef TOVRA__THEORY__THEORY_H
#define TOVRA__THEORY__THEORY_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "options/theory_of_mode.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/assertion.h"
#include "theory/care_graph.h"
#include "theory/ee_setup_info.h"
#include "theory/equality_status.h"
#include "theory/skolem_lemma.h"
#include "theory/theory_id.h"
#include "theory/valuation.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class ProofNodeManager;
class ProofRuleChecker;

namespace theory {

class CarePairArgumentCallback;
class DecisionManager;
class OutputChannel;
class TheoryInferenceManager;
class TheoryModel;
class TheoryRewriter;
class TheoryState;
class TrustSubstitutionMap;

namespace eq {
class EqualityEngine;
}
namespace quantifiers {
class QuantifiersEngine;
}

/** The result of solving a fact during preprocessing. */
enum class PreprocessAssertStatus : uint32_t
{
  /** The fact stays an assertion. */
  UNSOLVED,
  /** A substitution was recorded. */
  SOLVED,
};

class Theory : protected EnvObj
{
  friend class CarePairArgumentCallback;
  friend class TheoryInferenceManager;

 public:
  /** Compared numerically: below EFFORT_FULL means EFFORT_STANDARD. */
  enum Effort : uint32_t
  {
    /** After boolean propagation; may be incomplete. */
    EFFORT_STANDARD = 50,
    /** Of a complete propositional assignment. */
    EFFORT_FULL = 100,
    /** After every theory was satisfied at full effort. */
    EFFORT_LAST_CALL = 200,
  };

  ~Theory() override;
  Theory(const Theory&) = delete;
  Theory& operator=(const Theory&) = delete;

  /**
   * The owner of a type: that of its type constant or kind, with usortOwner
   * for the builtin ones (uninterpreted sorts among them).
   */
  static TheoryId theoryOf(TypeNode typeNode, TheoryId usortOwner);
  /**
   * The owner of a term: in mode Type, variables and equalities go by
   * type; in mode Term, variables go to UF (booleans to BOOL) and
   * equalities to the theory of their sides that is not the type's owner.
   * Other terms go by kind.
   */
  static TheoryId theoryOf(TNode node,
                           options::TheoryOfMode mode,
                           TheoryId usortOwner);
  /** Whether the explanations of theory id use the central equality engine. */
  static bool expUsingCentralEqualityEngine(TheoryId id);

  TheoryId getId() const { return d_id; }
  OutputChannel& getOutputChannel() { return d_out; }
  Valuation& getValuation() { return d_valuation; }
  /** Null unless the derived theory has one. */
  TheoryState* getTheoryState() { return d_theoryState; }
  /** Null unless the derived theory has one. */
  TheoryInferenceManager* getInferenceManager() { return d_inferManager; }
  /** The equality engine in use; null until set. */
  eq::EqualityEngine* getEqualityEngine() { return d_equalityEngine; }
  /** Whether the environment has a proof node manager. */
  bool proofsEnabled() const;

  /* Set-up by the theory engine, in this order. */

  /** Not owned; passed on to the theory state and the inference manager. */
  void setEqualityEngine(eq::EqualityEngine* ee);
  void setQuantifiersEngine(quantifiers::QuantifiersEngine* qe);
  /** Passed on to the inference manager. */
  void setDecisionManager(DecisionManager* dm);
  virtual void finishInit() {}
  /**
   * For a theory used without a theory engine: makes and owns the equality
   * engine the theory asks for, then calls finishInit.
   */
  void finishInitStandalone();
  /** Fills esi and answers true when the theory needs an equality engine. */
  virtual bool needsEqualityEngine(EeSetupInfo& esi) { return false; }
  virtual TheoryRewriter* getTheoryRewriter() = 0;
  /** Null when the theory checks no proof rules. */
  virtual ProofRuleChecker* getProofChecker() = 0;
  virtual std::string identify() const = 0;

  /* Solving. */

  virtual void preRegisterTerm(TNode t) {}
  /** Appends a fact routed to this theory. */
  void assertFact(TNode assertion, bool isPreregistered);
  /**
   * The default check: the new facts go to preNotifyFact, then to the
   * equality engine unless the hook took them, then to notifyFact;
   * preCheck may take over the whole check. Not virtual: theories take
   * part through the hooks.
   */
  void check(Effort level);
  virtual void propagate(Effort level) {}
  /** The explanation of a literal this theory propagated. */
  virtual TrustNode explain(TNode literal);
  virtual bool needsCheckLastEffort() { return false; }
  /** Told by the engine that a conflict of this theory was accepted. */
  virtual void notifyInConflict();
  virtual EqualityStatus getEqualityStatus(TNode a, TNode b);
  virtual Node getCandidateModelValue(TNode t) { return Node::null(); }
  /** Whether lit is entailed, with an explanation when it is. */
  virtual std::pair<bool, Node> entailmentCheck(TNode lit);
  virtual void presolve() {}
  virtual void notifyRestart() {}

  /** Every fact, processed or not. */
  AssertionIterator factsBegin() const { return d_facts.begin(); }
  AssertionIterator factsEnd() const { return d_facts.end(); }
  /** Whether every fact was processed. */
  bool done() const { return d_factsHead == d_facts.size(); }

  /* Theory combination. */

  /**
   * Records a term shared with other theories: in the theory state, by
   * notifySharedTerm, and as a trigger term in the equality engine.
   */
  void addSharedTerm(TNode t);
  /** Adds the care pairs of this theory to careGraph. */
  void getCareGraph(CareGraph* careGraph);

  /* Models. */

  /**
   * Copies the classes of the equality engine, restricted to termSet, and
   * the theory's values into m; false when that fails.
   */
  virtual bool collectModelInfo(TheoryModel* m, const std::set<Node>& termSet);
  virtual void computeRelevantTerms(std::set<Node>& termSet) {}
  virtual bool collectModelValues(TheoryModel* m,
                                  const std::set<Node>& termSet)
  {
    return true;
  }
  virtual void postProcessModel(TheoryModel* m) {}
  /**
   * Adds the terms of every fact, and with includeShared of every shared
   * term, that this theory owns or that sit below NOT and EQUAL; terms of
   * a kind in irrKinds are walked through but not added.
   */
  void collectAssertedTerms(std::set<Node>& termSet,
                            bool includeShared,
                            const std::set<Kind>& irrKinds) const;
  /** As above with the model's irrelevant kinds. */
  void collectAssertedTermsForModel(std::set<Node>& termSet,
                                    bool includeShared) const;
  /** As above for the subterms of n. */
  void collectTerms(TNode n,
                    std::set<Node>& termSet,
                    const std::set<Kind>& irrKinds) const;

  /* Preprocessing. */

  virtual void ppStaticLearn(TNode n, std::vector<TrustNode>& learned) {}
  /**
   * Solves the fact of tin into a substitution of a variable, recorded in
   * outSubstitutions, when the elimination is legal.
   */
  virtual PreprocessAssertStatus ppAssert(TrustNode tin,
                                          TrustSubstitutionMap& outSubs);
  /** A rewrite of n with the lemmas it needs; null for none. */
  virtual TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>& lems)
  {
    return TrustNode::null();
  }
  virtual TrustNode ppStaticRewrite(TNode n) { return TrustNode::null(); }
  virtual void ppNotifyAssertions(const std::vector<Node>& assertions) {}

  /* Diagnostics. */

  /** One line per fact: the theory, "[", index, "] ", the fact. */
  void printFacts(std::ostream& os) const;
  /** printFacts to the trace channel, after a heading. */
  void debugPrintFacts() const;

 protected:
  /**
   * name tells apart several instances of one theory; the concrete
   * theories pass "".
   */
  Theory(TheoryId id,
         Env& env,
         OutputChannel& out,
         Valuation valuation,
         const std::string& name = "");

  /** Returns the next unprocessed fact and moves past it. */
  Assertion get();

  /** True: the check is done, no fact is processed, no postCheck. */
  virtual bool preCheck(Effort level) { return false; }
  virtual void postCheck(Effort level) {}
  /**
   * True: the theory handled the fact itself, which then bypasses the
   * equality engine and notifyFact.
   */
  virtual bool preNotifyFact(
      TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal)
  {
    return false;
  }
  virtual void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal)
  {
  }

  virtual void notifySharedTerm(TNode t) {}
  /** Fills the care graph being computed; by default from shared terms. */
  virtual void computeCareGraph();
  /** Adds the argument pairs of a and b unless a and b are equal. */
  virtual void processCarePairArgs(TNode a, TNode b);
  /** Whether x and y are known disequal for care-graph purposes. */
  virtual bool areCareDisequal(TNode x, TNode y);
  void addCarePair(TNode t1, TNode t2);
  /**
   * For applications a and b of one operator, the pairs of representatives
   * of trigger-term arguments that are not equal.
   */
  void addCarePairArgs(TNode a, TNode b);

  std::string d_instanceName;
  TimerStat d_checkTime;
  TimerStat d_computeCareGraphTime;
  OutputChannel& d_out;
  Valuation d_valuation;
  /** Not owned unless it is d_allocEqualityEngine. */
  eq::EqualityEngine* d_equalityEngine;
  /** Made by finishInitStandalone only. */
  std::unique_ptr<eq::EqualityEngine> d_allocEqualityEngine;
  /** Set by the derived theory; not owned. */
  TheoryState* d_theoryState;
  /** Set by the derived theory; not owned. */
  TheoryInferenceManager* d_inferManager;
  quantifiers::QuantifiersEngine* d_quantEngine;
  /** Null unless the theories produce proofs. */
  ProofNodeManager* d_pnm;

 private:
  TheoryId d_id;
  context::CDList<Assertion> d_facts;
  context::CDO<uint64_t> d_factsHead;
  /** Non-null only during getCareGraph. */
  CareGraph* d_careGraph;
};

std::ostream& operator<<(std::ostream& out, Theory::Effort level);

}  // namespace theory
}  // namespace tovra::internal

#endif
