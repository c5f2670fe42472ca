// Refuses assertions with terms of kinds or types that the logic and the
// options do not allow: the expert extensions that are switched off, and
// the theories whose option is off.
#ifndef TOVRA__SMT__ILLEGAL_CHECKER_H
#define TOVRA__SMT__ILLEGAL_CHECKER_H

#include <cstddef>
#include <unordered_set>

#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"

namespace tovra::internal::smt {

class IllegalChecker : protected EnvObj
{
 public:
  /** The illegal kinds and types are fixed here, from the logic and options. */
  explicit IllegalChecker(Env& env);
  ~IllegalChecker() override;

  /**
   * Checks the assertions from the first one not yet checked to the end of
   * the assertion list (of the assertion store). Throws SafeLogicException
   * for the first illegal term.
   */
  void checkAssertions(const context::CDList<Node>& assertionList);

  /**
   * The first illegal kind met in a walk of n, or UNDEFINED_KIND. Throws
   * SafeLogicException for a symbol of an illegal type. The terms walked are
   * remembered, in the user context, only when n passes.
   */
  Kind checkInternal(TNode n);

 private:
  using TypeSet = std::unordered_set<TypeNode, TypeNodeHashFunction>;

  /** Throws for the first illegal type among types and their subfields. */
  void checkTypes(const TypeSet& types) const;

  /** Terms of passed walks; forgotten on a user pop. */
  context::CDHashSet<Node> d_visited;
  std::unordered_set<Kind> d_illegalKinds;
  TypeSet d_illegalTypes;
  /** How many assertions have passed. */
  context::CDO<size_t> d_assertionIndex;
};

}  // namespace tovra::internal::smt

#endif
