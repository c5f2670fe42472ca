// A theory's narrow view of the SAT assignment, of the other theories and
// of the model: every query forwards to the theory engine or to the
// propositional engine it owns.
#ifndef TOVRA__THEORY__VALUATION_H
#define TOVRA__THEORY__VALUATION_H

#include <cstdint>
#include <utility>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "options/theory_of_mode.h"
#include "theory/assertion.h"
#include "theory/equality_status.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class TheoryEngine;

namespace theory {

class SortInference;
class TheoryModel;

/**
 * A small handle, copied by value. Without an engine, the model and sort
 * inference queries answer null or do nothing; the others need one.
 */
class Valuation
{
 public:
  explicit Valuation(TheoryEngine* engine) : d_engine(engine) {}

  bool isSatLiteral(TNode n) const;
  /**
   * The SAT value of a literal as a boolean constant (the opposite of its
   * atom's for a negation); null when unassigned.
   */
  Node getSatValue(TNode n) const;
  /** False unless n has a SAT literal with a value, stored into value. */
  bool hasSatValue(TNode n, bool& value) const;
  bool hasSatValue(TNode n) const;
  EqualityStatus getEqualityStatus(TNode a, TNode b);
  Node getCandidateModelValue(TNode var);
  /** Null without an engine. */
  TheoryModel* getModel();
  /** Null without an engine. */
  SortInference* getSortInference();
  /** Marks k in the model; nothing without an engine or a model. */
  void setUnevaluatedKind(Kind k);
  void setSemiEvaluatedKind(Kind k);
  void setIrrelevantKind(Kind k);
  /** Preprocesses n, gives it a SAT literal, returns the preprocessed n. */
  Node ensureLiteral(TNode n);
  /** The preprocessed n; the lemmas preprocessing made are asserted. */
  Node getPreprocessedTerm(TNode n);
  /** As above, returning the lemmas and their skolems instead. */
  Node getPreprocessedTerm(TNode n,
                           std::vector<Node>& skAsserts,
                           std::vector<Node>& sks);
  bool isDecision(Node lit) const;
  /** Whether lit is assigned at decision level 0. */
  bool isFixed(TNode lit) const;
  uint32_t getAssertionLevel() const;
  std::pair<bool, Node> entailmentCheck(options::TheoryOfMode mode, TNode lit);
  /** Whether the last check sent anything, so that another is needed. */
  bool needCheck() const;
  bool isRelevant(Node lit) const;
  /** Whether x may be replaced by t everywhere. */
  bool isLegalElimination(TNode x, TNode t);
  /** The facts asserted to theory id, processed or not. */
  AssertionIterator factsBegin(TheoryId id);
  AssertionIterator factsEnd(TheoryId id);

 private:
  TheoryEngine* d_engine;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
