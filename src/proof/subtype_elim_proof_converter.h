// Makes the integer-to-real subtyping in a proof explicit: every conclusion
// and argument is rewritten so that integer terms in real positions are
// cast, and each step is proved again for the rewritten terms, by its own
// rule, by a repair specific to the rule, or else by a trusted step.
#ifndef TOVRA__PROOF__SUBTYPE_ELIM_PROOF_CONVERTER_H
#define TOVRA__PROOF__SUBTYPE_ELIM_PROOF_CONVERTER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/subtype_elim_node_converter.h"
#include "proof/proof_node_converter.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofChecker;

class SubtypeElimConverterCallback : public ProofNodeConverterCallback,
                                     protected EnvObj
{
 public:
  explicit SubtypeElimConverterCallback(Env& env);

  /** Whether the term converter changes an argument or the conclusion. */
  bool shouldConvert(std::shared_ptr<ProofNode> pn) override;
  /**
   * The converted conclusion, recorded in cdp as following from the
   * premises; null when the rule concludes nothing for the converted
   * arguments.
   */
  Node convert(Node res,
               ProofRule id,
               const std::vector<Node>& children,
               const std::vector<Node>& args,
               CDProof* cdp) override;

 private:
  /**
   * Whether the rule concludes expected from the premises and arguments;
   * then the step is recorded in cdp. The rule's conclusion goes to res.
   */
  bool tryWith(ProofRule id,
               const std::vector<Node>& children,
               const std::vector<Node>& args,
               Node expected,
               Node& res,
               CDProof* cdp);
  /**
   * Whether tgt, which is src with its two sides in real form, was derived
   * from src in cdp.
   */
  bool prove(const Node& src, const Node& tgt, CDProof* cdp);
  /** The arguments of ARITH_MULT_* steps, repaired before checking. */
  void repairArguments(ProofRule id, std::vector<Node>& args);
  /** Whether the rule-specific repair proved conc in cdp. */
  bool repair(ProofRule id,
              const std::vector<Node>& children,
              const std::vector<Node>& args,
              const Node& conc,
              const Node& ruleConc,
              CDProof* cdp);

  SubtypeElimNodeConverter d_nodeConverter;
  /** Null without a proof node manager: no step checks, conversions fail. */
  ProofChecker* d_checker;
};

}  // namespace tovra::internal

#endif
