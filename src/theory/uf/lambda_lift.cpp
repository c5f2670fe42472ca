#include "theory/uf/lambda_lift.h"

namespace tovra::internal::theory::uf {

LambdaLift::LambdaLift(Env& env)
    : EnvObj(env), d_skolemLambdas(userContext())
{
}

Node LambdaLift::getLambdaFor(TNode t) const
{
  auto it = d_skolemLambdas.find(t);
  return it == d_skolemLambdas.end() ? Node::null() : Node((*it).second);
}

bool LambdaLift::isLambdaFunction(TNode t) const
{
  return !getLambdaFor(t).isNull();
}

}  // namespace tovra::internal::theory::uf
