// Puts back, after every pop of a context, the proofs and the formulas of
// clauses that the SAT solver keeps at a level below the one popped.
#ifndef TOVRA__PROP__OPT_CLAUSES_MANAGER_H
#define TOVRA__PROP__OPT_CLAUSES_MANAGER_H

#include <map>
#include <memory>
#include <vector>

#include "context/cdhashset.h"
#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal {

class CDProof;
class ProofNode;

namespace prop {

/**
 * The owner fills the maps by level; after a pop to level L the saved
 * proofs of levels up to L are offered to the target again (those whose
 * conclusion has no step there), and the entries above L are dropped. The
 * tracked formulas are put back into their set the same way.
 */
class OptimizedClausesManager : context::ContextNotifyObj
{
 public:
  OptimizedClausesManager(
      context::Context* context,
      CDProof* parentProof,
      std::map<int, std::vector<std::shared_ptr<ProofNode>>>& optProofs);

  /** Also refill nodeHashSet from nodeLevels after each pop. */
  void trackNodeHashSet(context::CDHashSet<Node>* nodeHashSet,
                        std::map<int, std::vector<Node>>* nodeLevels);

 protected:
  void contextNotifyPop() override;

 private:
  context::Context* d_context;
  std::map<int, std::vector<std::shared_ptr<ProofNode>>>& d_optProofs;
  CDProof* d_parentProof;
  context::CDHashSet<Node>* d_nodeHashSet;
  std::map<int, std::vector<Node>>* d_nodeLevels;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
