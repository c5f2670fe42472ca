// The literals that preprocessing passes learned, per user level.
#ifndef TOVRA__PREPROCESSING__LEARNED_LITERAL_MANAGER_H
#define TOVRA__PREPROCESSING__LEARNED_LITERAL_MANAGER_H

#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::preprocessing {

class LearnedLiteralManager : protected EnvObj
{
 public:
  explicit LearnedLiteralManager(Env& env);

  void notifyLearnedLiteral(TNode lit);
  /**
   * Each literal with the current top-level substitutions applied, then
   * rewritten; in no particular order.
   */
  std::vector<Node> getLearnedLiterals() const;

 private:
  context::CDHashSet<Node> d_learnedLits;
};

}  // namespace tovra::internal::preprocessing

#endif
