// Computes the constant value of a term under a substitution of its
// variables by values, without building the substituted term first.
#ifndef TOVRA__THEORY__EVALUATOR_H
#define TOVRA__THEORY__EVALUATOR_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "theory/eval_result.h"

namespace tovra::internal::theory {

class Rewriter;

/**
 * Folds the builtin, Boolean, UF and bit-vector kinds and carries
 * constants of the other value sorts. Operators of arithmetic and strings
 * are not folded yet: with a rewriter their terms fall back to rewriting,
 * without one evaluating them throws LogicException "... is not yet
 * supported". Nothing is kept from one evaluation to the next.
 */
class Evaluator
{
 public:
  using EvalResults = std::unordered_map<TNode, EvalResult>;
  using EvalTerms = std::unordered_map<TNode, Node>;

  /**
   * With a rewriter, terms without a value and the final answer are
   * rewritten; alphaCard is the number of code points of strings.
   */
  Evaluator(Rewriter* rr, uint32_t alphaCard);

  /**
   * The value of n with vals[i] for args[i] (the first position of a
   * variable counts). Without a value: null without a rewriter, else the
   * rewritten substituted term.
   */
  Node eval(TNode n,
            const std::vector<Node>& args,
            const std::vector<Node>& vals) const;
  /** As above, where each key of presetTerms stands for its value. */
  Node eval(TNode n,
            const std::vector<Node>& args,
            const std::vector<Node>& vals,
            const std::unordered_map<Node, Node>& presetTerms) const;

 private:
  /**
   * Fills the tables for n and its subterms, with an explicit stack;
   * entries present are kept. Answers n's result.
   */
  EvalResult evalInternal(TNode n,
                          const std::vector<Node>& args,
                          const std::vector<Node>& vals,
                          EvalResults& results,
                          EvalTerms& evalAsNode) const;
  /** n rebuilt from the values or stand-in terms of its parts. */
  Node reconstruct(TNode n,
                   const EvalResults& results,
                   const EvalTerms& evalAsNode) const;
  /**
   * n gets no value; it stands for its rebuilt form when
   * needsReconstruct, else for nv.
   */
  void processUnhandled(TNode n,
                        TNode nv,
                        EvalResults& results,
                        EvalTerms& evalAsNode,
                        bool needsReconstruct) const;
  /** The value of an application of a function array constant. */
  void evalApplyUf(TNode n,
                   const std::vector<Node>& args,
                   const std::vector<Node>& vals,
                   EvalResults& results,
                   EvalTerms& evalAsNode) const;

  Rewriter* d_rewriter;
  uint32_t d_alphaCard;
};

}  // namespace tovra::internal::theory

#endif
