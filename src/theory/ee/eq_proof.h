// One step of an equality proof tree, as the equality engine's explanation
// search fills it, and its conversion into steps of a proof store.
#ifndef TOVRA__THEORY__EE__EQ_PROOF_H
#define TOVRA__THEORY__EE__EQ_PROOF_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"
#include "theory/ee/equality_engine_types.h"

namespace tovra::internal {

class CDProof;

namespace theory::eq {

/**
 * A step: its reason kind, the fact it concludes (may be null) and its
 * sub-steps in order. Steps are shared: the explanation cache hands the
 * same step to several parents. Every walk over a tree keeps its own
 * stack, however deep the tree.
 */
class EqProof
{
 public:
  EqProof() = default;
  EqProof(const EqProof&) = default;
  EqProof& operator=(const EqProof&) = default;
  /** Iterative: trees nest as deep as the terms they are about. */
  ~EqProof();

  /** Writes the tree, indented by depth. */
  void debug_print(std::ostream& os, uint32_t depth = 0) const;
  /** Formats the tree for the trace tag; nothing is written. */
  void debug_print(const char* tag, uint32_t depth = 0) const;

  /**
   * Adds to p the steps that prove the fact of this tree and answers it; a
   * conclusion that equates a formula with true or false is turned into
   * that formula or its negation. Steps that do not check, and trees of a
   * shape the conversion does not know, become trusted steps.
   */
  Node addToProof(CDProof* p) const;
  /**
   * As above without the final turn; visited maps the conclusion of every
   * converted record to its fact, assumptions holds the facts that are
   * assumptions of the proof.
   */
  Node addToProof(CDProof* p,
                  std::unordered_map<Node, Node>& visited,
                  std::unordered_set<Node>& assumptions) const;

  /** Removes the premises whose two sides are the same term. */
  static void cleanReflPremises(std::vector<Node>& premises);
  /**
   * Orders and orients premises into a chain from conclusion[0] to
   * conclusion[1], dropping the ones not needed; false, with premises
   * unchanged, when they form no chain.
   */
  static bool buildTransitivityChain(Node conclusion,
                                     std::vector<Node>& premises);

  uint32_t d_id = REASON_REFLEXIVITY;
  Node d_node;
  std::vector<std::shared_ptr<EqProof>> d_children;

 private:
  /** The converted facts of records, for one conversion. */
  using Facts = std::unordered_map<const EqProof*, Node>;

  /**
   * Converts this record whose sub-records (those that deps lists) are
   * converted already; answers its fact.
   */
  Node convertRecord(CDProof* p,
                     std::unordered_map<Node, Node>& visited,
                     std::unordered_set<Node>& assumptions,
                     const Facts& facts) const;
  /**
   * The sub-records whose facts the conversion of this record reads, in
   * the order it reads them; false when the record has a shape the
   * conversion does not know.
   */
  bool getDependencies(std::vector<const EqProof*>& deps) const;
  /**
   * Calls visit(record, position) for the records that fill the premise
   * matrix of a congruence over arity positions, in matrix order; false on
   * a shape the conversion does not know.
   */
  template <class Visit>
  bool walkNestedCongruence(size_t arity, bool isNary, Visit visit) const;
  Node convertPureEquality(CDProof* p,
                           std::unordered_set<Node>& assumptions) const;
  Node convertTransitivity(CDProof* p,
                           std::unordered_set<Node>& assumptions,
                           const Facts& facts) const;
  Node convertTheoryConstants(CDProof* p, const Facts& facts) const;
  Node convertCongruence(CDProof* p,
                         std::unordered_set<Node>& assumptions,
                         const Facts& facts) const;
  /** A trusted step for the conclusion of a record of unknown shape. */
  Node fallback(CDProof* p) const;

  /**
   * Proves the disequality c from premises mixing equalities with a known
   * disequality; false, with nothing added, when they are not of that
   * shape.
   */
  static bool expandTransitivityForDisequalities(
      Node c,
      std::vector<Node>& premises,
      CDProof* p,
      std::unordered_set<Node>& assumptions);
  /**
   * Proves the disequality c from premises that equate its two sides with
   * two distinct constants; false, with nothing added, otherwise.
   */
  static bool expandTransitivityForTheoryDisequalities(
      Node c, std::vector<Node>& premises, CDProof* p);
};

/**
 * Adds a step of the rule to p, after checking it: a step that does not
 * conclude fact becomes a trusted step of fact over the same premises. A
 * derived step needs its premises proven in p and never replaces a step.
 */
void addCheckedStep(CDProof* p,
                    const Node& fact,
                    ProofRule rule,
                    const std::vector<Node>& premises,
                    const std::vector<Node>& args,
                    bool derived);

}  // namespace theory::eq
}  // namespace tovra::internal

#endif
