// Replaces, bottom-up, every operator that a theory defines through other
// operators by its definition, so that a term can be evaluated in a model.
#ifndef TOVRA__SMT__EXPAND_DEFS_H
#define TOVRA__SMT__EXPAND_DEFS_H

#include <unordered_map>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::smt {

class ExpandDefs : protected EnvObj
{
 public:
  explicit ExpandDefs(Env& env);
  ~ExpandDefs() override;

  /**
   * The rewritten and expanded n. cache maps each term given to its
   * expanded form, or to null when that equals the term; the caller owns it
   * and may reuse it. Variables and binders are left alone.
   */
  Node expandDefinitions(TNode n, std::unordered_map<Node, Node>& cache);
};

}  // namespace tovra::internal::smt

#endif
