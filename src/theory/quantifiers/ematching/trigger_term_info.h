// What trigger selection knows of one candidate trigger term, and the tests
// that decide from a term's shape whether and how well it can be a trigger.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_TERM_INFO_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_TERM_INFO_H

#include <cstdint>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::theory::quantifiers::inst {

class TriggerTermInfo
{
 public:
  TriggerTermInfo() {}
  /**
   * Fills the record for the term n of q; a second call keeps the first
   * list of constants and a polarity already set, and refreshes the weight.
   */
  void init(Node q, Node n, int32_t reqPol = 0, Node reqPolEq = Node::null());

  /** 0 for a function application, 1 for another atomic or usable relation, else 2. */
  static int32_t getTriggerWeight(Node n);
  static bool isAtomicTrigger(Node n);
  static bool isAtomicTriggerKind(Kind k);
  static bool isRelationalTrigger(Node n);
  static bool isRelationalTriggerKind(Kind k);
  static bool isUsableRelationTrigger(Node n);
  /**
   * Whether n is a relation between an instantiation constant and a term
   * without any; lit gets the bare relation, hasPol and pol its required
   * truth value.
   */
  static bool isUsableRelationTrigger(Node n,
                                      bool& hasPol,
                                      bool& pol,
                                      Node& lit);
  /** Whether each argument of the atomic term is a variable or ground. */
  static bool isSimpleTrigger(Node n);

  std::vector<Node> d_instConstants;
  int32_t d_requiredPolarity = 0;
  Node d_requiredEqTerm;
  int32_t d_weight = 0;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
