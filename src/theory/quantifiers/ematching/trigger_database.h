// The one place where the e-matching strategies obtain triggers: it chooses
// the terms, shares or refuses existing triggers and owns every trigger.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_DATABASE_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_DATABASE_H

#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/ematching/trigger_trie.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

namespace inst {

class TriggerDatabase : protected EnvObj
{
 public:
  enum ReuseMode
  {
    /** Always make a new trigger. */
    REUSE_NONE = 0,
    /** Answer an existing trigger over the same terms. */
    REUSE_EXISTING = 1,
    /** Answer null when a trigger over the same terms exists. */
    REJECT_EXISTING = 2,
  };

  TriggerDatabase(Env& env,
                  QuantifiersState& qs,
                  QuantifiersInferenceManager& qim,
                  QuantifiersRegistry& qr,
                  TermRegistry& tr);
  ~TriggerDatabase() override;

  /**
   * A trigger for q over the terms (all of them with keepAll, else those
   * that cover trigger_vars variables), or null; the database owns it.
   */
  Trigger* mkTrigger(Node q,
                     const std::vector<Node>& nodes,
                     bool keepAll = true,
                     int trOption = REUSE_NONE,
                     size_t useNVars = 0,
                     bool isUser = false);
  Trigger* mkTrigger(Node q,
                     Node n,
                     bool keepAll = true,
                     int trOption = REUSE_NONE,
                     size_t useNVars = 0,
                     bool isUser = false);
  /**
   * Appends to trNodes the terms, in order, that bring new variables until n
   * are covered, then drops those whose variables others provide; false
   * when the terms cover fewer than n.
   */
  static bool mkTriggerTerms(Node q,
                             const std::vector<Node>& nodes,
                             size_t nvars,
                             std::vector<Node>& trNodes);

 private:
  TriggerTrie d_trie;
  QuantifiersState& d_qs;
  QuantifiersInferenceManager& d_qim;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
};

}  // namespace inst
}  // namespace tovra::internal::theory::quantifiers

#endif
