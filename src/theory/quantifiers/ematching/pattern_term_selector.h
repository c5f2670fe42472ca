// Chooses the subterms of a quantified body that can serve as triggers, and
// filters them by containment (selection mode) and by instances.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__PATTERN_TERM_SELECTOR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__PATTERN_TERM_SELECTOR_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "options/options.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"

namespace tovra::internal::theory::quantifiers::inst {

class PatternTermSelector
{
 public:
  /** The purify and relational flags come from the options. */
  PatternTermSelector(const Options& opts,
                      Node q,
                      options::TriggerSelMode tstrt,
                      const std::vector<Node>& exc = {},
                      bool filterInst = false);
  PatternTermSelector(Node q,
                      options::TriggerSelMode tstrt,
                      const std::vector<Node>& exc,
                      bool filterInst,
                      bool usePurify,
                      bool useRelational);

  /** Appends the trigger terms of the body n to patTerms, with their records. */
  void collect(Node n,
               std::vector<Node>& patTerms,
               std::map<Node, TriggerTermInfo>& tinfo);
  bool isUsable(Node n, Node q) const;
  bool isUsableAtomicTrigger(Node n, Node q) const;
  bool isUsableTrigger(Node n, Node q) const;
  /** The normalised trigger for n, or null when n cannot be one. */
  Node getIsUsableTrigger(Node n, Node q) const;
  /** n, n with its sides swapped, or null. */
  Node getIsUsableEq(Node q, Node n) const;
  bool isUsableEqTerms(Node q, Node n1, Node n2) const;

  /** Removes the terms of which another listed term is an instance. */
  void filterInstances(std::vector<Node>& nodes) const;
  /** 1: d is an instance of c; -1: c of d; 0: neither. */
  int isInstanceOf(Node n1,
                   Node n2,
                   const std::vector<Node>& fv1,
                   const std::vector<Node>& fv2) const;
  /** The one instantiation constant an arithmetic term can be solved for. */
  static Node getInversionVariable(Node n);
  /** The term the variable of n must equal for n to equal x. */
  static Node getInversion(Node n, Node x);
  /** The instantiation constants of q that the triggers of n bind. */
  static void getTriggerVariables(const Options& opts,
                                  Node n,
                                  Node q,
                                  std::vector<Node>& tvars);

 private:
  void collectInternal(Node n,
                       std::vector<Node>& patTerms,
                       std::map<Node, TriggerTermInfo>& tinfo,
                       options::TriggerSelMode tstrt,
                       bool filterInst);
  void collectTermsInternal(Node n,
                            std::map<Node, std::vector<Node>>& visited,
                            std::map<Node, TriggerTermInfo>& tinfo,
                            options::TriggerSelMode tstrt,
                            std::vector<Node>& added);

  Node d_quantifiedFormula;
  options::TriggerSelMode d_selectionMode;
  std::vector<Node> d_excludedTerms;
  bool d_filterByInstances;
  bool d_usePurify;
  bool d_useRelational;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
