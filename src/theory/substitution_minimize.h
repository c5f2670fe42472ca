// Which of the substituted variables of a term are needed for the term to
// take a target value? The model-core builder asks it with the model
// values of the free symbols of the assertions and the target true.
#ifndef TOVRA__THEORY__SUBSTITUTION_MINIMIZE_H
#define TOVRA__THEORY__SUBSTITUTION_MINIMIZE_H

#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory {

/**
 * The answer is sufficient, not always the smallest: an application is
 * justified top-down by the first argument that fixes its value alone.
 */
class SubstitutionMinimize : protected EnvObj
{
 public:
  explicit SubstitutionMinimize(Env& env);

  /**
   * Appends to reqVars variables of t whose values (vars[i] by subs[i])
   * make t rewrite to target; when t does not take target under the whole
   * substitution, appends every variable of t and returns false.
   */
  bool find(Node t,
            Node target,
            const std::vector<Node>& vars,
            const std::vector<Node>& subs,
            std::vector<Node>& reqVars);
  /**
   * As find with the target true; the required variables whose values
   * follow, as an equality with a constant, from the other required
   * values move to impliedVars.
   */
  bool findWithImplied(Node t,
                       const std::vector<Node>& vars,
                       const std::vector<Node>& subs,
                       std::vector<Node>& reqVars,
                       std::vector<Node>& impliedVars);
  /** Whether the constant n as argument i alone fixes an application of k. */
  static bool isSingularArg(Node n, Kind k, unsigned arg);

 private:
  bool findInternal(Node t,
                    Node target,
                    const std::vector<Node>& vars,
                    const std::vector<Node>& subs,
                    std::vector<Node>& reqVars);
};

/** The children of an AND (one level), or n itself. */
void getConjuncts(Node n, std::vector<Node>& conj);

}  // namespace tovra::internal::theory

#endif
