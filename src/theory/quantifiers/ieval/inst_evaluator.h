// An instantiation evaluator follows one quantified formula while a caller
// assigns its variables one at a time, and refuses an assignment as soon as
// the instance can no longer be useful in the evaluator's mode.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__INST_EVALUATOR_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__INST_EVALUATOR_H

#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/ieval/state.h"

namespace tovra::internal::theory::quantifiers {

class IndexTrie;

namespace ieval {

class InstEvaluator : protected EnvObj
{
 public:
  InstEvaluator(Env& env,
                QuantifiersState& qs,
                TermDb& tdb,
                TermEvaluatorMode tev,
                bool doLearning = false,
                bool trackAssignedQuant = false);
  ~InstEvaluator() override;
  void setEvaluatorMode(TermEvaluatorMode tev);
  void watch(Node q);
  void watch(Node q, Node body);
  /** Evaluates the ground part once per reset; false when nothing stays useful. */
  bool initialize();
  /** Assigns v to s on a new level; false (nothing changed) when refused. */
  bool push(TNode v, TNode s);
  bool push(TNode v, TNode s, std::vector<Node>& assignedQuants);
  void pop();
  /** Back to level 1 (keeping the ground evaluation) or to level 0. */
  void resetAll(bool keepInit = true);
  /** The number of assignments pushed and not popped. */
  size_t getNumPushed() const;
  std::vector<Node> getCurrentTerms() const;
  std::vector<Node> getInstantiationFor(Node q) const;
  bool isFeasible() const { return !d_state.isFinished(); }

 private:
  bool pushInternal(TNode v, TNode s, std::vector<Node>& assignedQuants);
  bool checkLearnedFailure() const;
  void learnFailure();

  context::Context d_context;
  bool d_doLearning;
  bool d_trackAssignedQuant;
  State d_state;
  context::CDHashMap<Node, Node> d_varMap;
  context::CDList<Node> d_quants;
  context::CDList<Node> d_vars;
  std::unique_ptr<IndexTrie> d_itrie;
};

}  // namespace ieval
}  // namespace tovra::internal::theory::quantifiers

#endif
