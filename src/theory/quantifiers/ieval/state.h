// The working memory of one instantiation evaluator: the watched formulas,
// their subterms and variables, with values propagated upward on the
// evaluator's private context as terms are evaluated and variables assigned.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__STATE_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__STATE_H

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/ieval/free_var_info.h"
#include "theory/quantifiers/ieval/pat_term_info.h"
#include "theory/quantifiers/ieval/quant_info.h"
#include "theory/quantifiers/ieval/term_evaluator.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState;
class TermDb;

namespace ieval {

class State : protected EnvObj
{
 public:
  State(Env& env, context::Context* c, QuantifiersState& qs, TermDb& tdb);
  void setEvaluatorMode(TermEvaluatorMode tev);
  /** Watches q, whose variables are vars, with the given body. */
  void watch(Node q, const std::vector<Node>& vars, Node body);
  /** Evaluates the ground part; false when no formula stays active. */
  bool initialize();
  bool hasInitialized() const { return d_initialized.get(); }
  bool isFinished() const { return d_numActiveQuant.get() == 0; }
  /** Assigns v; false when no formula stays active. */
  bool assignVar(TNode v,
                 TNode r,
                 std::vector<Node>& assignedQuants,
                 bool trackAssignedQuant);
  /** The term p has the value g: propagates it to the parents of p. */
  void notifyPatternEqGround(TNode p, TNode g);
  /** The constraint atom of q has the value val. */
  void notifyQuant(TNode q, TNode atom, TNode val);
  /** Adds to processed the terms through which q's failure was derived. */
  void getFailureExp(Node q, std::set<Node>& processed) const;
  Node evaluate(TNode n) const;
  Node getValue(TNode n) const;
  Node doRewrite(Node n) const;
  bool isNone(TNode n) const { return n == d_none; }
  bool isSome(TNode n) const { return n == d_some; }
  Node getNone() const { return d_none; }
  Node getSome() const { return d_some; }
  bool isQuantActive(TNode q) const;

 private:
  PatTermInfo& getOrMkPatTermInfo(TNode p);
  void setQuantInactive(QuantInfo& qi);

  context::Context* d_ctx;
  QuantifiersState& d_qstate;
  TermDb& d_tdb;
  TermEvaluatorMode d_tevMode = TermEvaluatorMode::NONE;
  std::unique_ptr<TermEvaluator> d_tec;
  std::map<Node, std::unique_ptr<QuantInfo>> d_quantInfo;
  std::map<Node, std::unique_ptr<FreeVarInfo>> d_fvInfo;
  std::map<Node, std::unique_ptr<PatTermInfo>> d_pInfo;
  Node d_none;
  Node d_some;
  context::CDHashSet<Node> d_registeredTerms;
  context::CDList<Node> d_groundTerms;
  context::CDO<bool> d_initialized;
  context::CDO<size_t> d_numActiveQuant;
};

}  // namespace ieval
}  // namespace tovra::internal::theory::quantifiers

#endif
