// Lambda lifting: lambdas replaced by fresh function symbols during the
// preprocessing of higher-order input. So far it only answers which symbols
// stand for lambdas; lifting itself is not yet supported, so none does.
#ifndef TOVRA__THEORY__UF__LAMBDA_LIFT_H
#define TOVRA__THEORY__UF__LAMBDA_LIFT_H

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::uf {

class LambdaLift : protected EnvObj
{
 public:
  explicit LambdaLift(Env& env);

  /** The lambda that the symbol t stands for; null when none. */
  Node getLambdaFor(TNode t) const;
  /** Whether t is a symbol that stands for a lifted lambda. */
  bool isLambdaFunction(TNode t) const;

 private:
  /** Each lifted symbol's lambda, on the user context. */
  context::CDHashMap<Node, Node> d_skolemLambdas;
};

}  // namespace tovra::internal::theory::uf

#endif
