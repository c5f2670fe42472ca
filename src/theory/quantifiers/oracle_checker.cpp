#include "theory/quantifiers/oracle_checker.h"

#include "util/exception.h"

namespace tovra::internal::theory::quantifiers {

Node OracleChecker::checkConsistent(Node, Node)
{
  throwNotYetSupported("oracle functions");
}

Node OracleChecker::evaluateApp(Node)
{
  throwNotYetSupported("oracle functions");
}

Node OracleChecker::evaluate(Node)
{
  throwNotYetSupported("oracle functions");
}

}  // namespace tovra::internal::theory::quantifiers
