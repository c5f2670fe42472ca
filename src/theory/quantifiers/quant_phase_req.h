// Polarities of children within boolean structure, and the phase each atom
// of a quantified formula's body must take for the body to be false.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANT_PHASE_REQ_H
#define TOVRA__THEORY__QUANTIFIERS__QUANT_PHASE_REQ_H

#include <cstdint>
#include <map>

#include "expr/node.h"

namespace tovra::internal::theory {

/**
 * The static helpers tell traversals under which polarity a child stands.
 * A polarity is a pair (has-polarity, polarity); without has-polarity the
 * child's truth value matters in both directions. Only the boolean
 * connectives AND, OR, SEP_STAR, NOT, IMPLIES, the branches of ITE and the
 * body of FORALL pass a polarity on: EQUAL, XOR, an ITE condition and
 * EXISTS pass none, so nothing is moved or skolemised out of them as if it
 * stood under one polarity.
 */
class QuantPhaseReq
{
 public:
  QuantPhaseReq(Node n, bool computeEq = false);

  /** Fills the maps of n (see the fields); n is the body of a formula. */
  void initialize(Node n, bool computeEq);
  /**
   * Adds to phaseReqs the atoms of n that must take a phase for n to have
   * the given polarity: 1 true, -1 false, 0 conflicting requirements.
   */
  static void computePhaseReqs(Node n,
                               bool polarity,
                               std::map<Node, int>& phaseReqs);
  /** The polarity of child `child` of n, given n's polarity. */
  static void getPolarity(Node n,
                          uint64_t child,
                          bool hasPol,
                          bool pol,
                          bool& newHasPol,
                          bool& newPol);
  /** The polarity under which n's value entails the child's value. */
  static void getEntailPolarity(Node n,
                                uint64_t child,
                                bool hasPol,
                                bool pol,
                                bool& newHasPol,
                                bool& newPol);

  /** The phase each atom must take for the body to be false. */
  std::map<Node, bool> d_phase_reqs;
  /**
   * For each required equality between a term with instantiation constants
   * and one without, keyed by the first: the equality's required phase.
   */
  std::map<Node, bool> d_phase_reqs_equality;
  /** The same key: the other side of the equality. */
  std::map<Node, Node> d_phase_reqs_equality_term;
};

}  // namespace tovra::internal::theory

#endif
