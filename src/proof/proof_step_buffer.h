// Tentative proof steps, collected while a component works out how to
// justify a fact and handed to a proof store once it succeeds.
#ifndef TOVRA__PROOF__PROOF_STEP_BUFFER_H
#define TOVRA__PROOF__PROOF_STEP_BUFFER_H

#include <iosfwd>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"

namespace tovra::internal {

class ProofChecker;

/** One step: a rule, the facts of its premises and its arguments. */
class ProofStep
{
 public:
  ProofStep();
  ProofStep(ProofRule r,
            const std::vector<Node>& children,
            const std::vector<Node>& args);

  ProofRule d_rule;
  std::vector<Node> d_children;
  std::vector<Node> d_args;
};

/** "(step RULE premise... :args arg...)". */
std::ostream& operator<<(std::ostream& out, ProofStep step);

class ProofStepBuffer
{
 public:
  /**
   * pc (not owned, may be null) checks tryStep. With ensureUnique a second
   * step for a recorded conclusion is refused; with autoSym that includes
   * the conclusion with its equality's sides swapped.
   */
  ProofStepBuffer(ProofChecker* pc = nullptr,
                  bool ensureUnique = false,
                  bool autoSym = true);

  /** The checked conclusion of the step, recorded; null when it fails. */
  Node tryStep(ProofRule id,
               const std::vector<Node>& children,
               const std::vector<Node>& args,
               Node expected = Node::null());
  /** As above; added tells whether the step was recorded. */
  Node tryStep(bool& added,
               ProofRule id,
               const std::vector<Node>& children,
               const std::vector<Node>& args,
               Node expected = Node::null());
  /** Records the step unchecked; false when refused as a duplicate. */
  bool addStep(ProofRule id,
               const std::vector<Node>& children,
               const std::vector<Node>& args,
               Node expected);
  /** Records a TRUST step with the arguments id, expected, then args. */
  bool addTrustedStep(TrustId id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      Node expected);
  /** Records every step of psb, in order; duplicates are skipped. */
  void addSteps(ProofStepBuffer& psb);
  /** Withdraws the last step, if any. */
  void popStep();
  size_t getNumSteps() const { return d_steps.size(); }
  /** The (conclusion, step) pairs, oldest first. */
  const std::vector<std::pair<Node, ProofStep>>& getSteps() const
  {
    return d_steps;
  }
  void clear();

 protected:
  bool d_autoSym;

 private:
  ProofChecker* d_checker;
  std::vector<std::pair<Node, ProofStep>> d_steps;
  bool d_ensureUnique;
  std::unordered_set<Node> d_allSteps;
};

}  // namespace tovra::internal

#endif
