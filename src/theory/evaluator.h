// Computes the constant value of a term under a substitution of its
// variables by values, without building the substituted term first.
#ifndef TOVRA__THEORY__EVALUATOR_H
#define TOVRA__THEORY__EVALUATOR_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::theory {

class Rewriter;

/**
 * Evaluation itself is not built yet: eval throws LogicException
 * "... is not yet supported".
 */
class Evaluator
{
 public:
  /**
   * With a rewriter, terms without a value and the final answer are
   * rewritten; alphaCard is the number of code points of strings.
   */
  Evaluator(Rewriter* rr, uint32_t alphaCard);

  /** The value of n with vals[i] for args[i]. */
  Node eval(TNode n,
            const std::vector<Node>& args,
            const std::vector<Node>& vals) const;
  /** As above, where each key of presetTerms stands for its value. */
  Node eval(TNode n,
            const std::vector<Node>& args,
            const std::vector<Node>& vals,
            const std::unordered_map<Node, Node>& presetTerms) const;

 private:
  Rewriter* d_rewriter;
  uint32_t d_alphaCard;
};

}  // namespace tovra::internal::theory

#endif
