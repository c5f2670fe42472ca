// Replaces applications of oracle functions to values by the answers of
// their oracles, asking each oracle at most once per application.
#ifndef TOVRA__THEORY__QUANTIFIERS__ORACLE_CHECKER_H
#define TOVRA__THEORY__QUANTIFIERS__ORACLE_CHECKER_H

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

/**
 * Only construction is built so far; oracles are never called, and the
 * operations that would call them throw LogicException "... is not yet
 * supported".
 */
class OracleChecker : protected EnvObj
{
 public:
  explicit OracleChecker(Env& env) : EnvObj(env) {}

  /** The null node when app evaluates to val, else what it evaluates to. */
  Node checkConsistent(Node app, Node val);
  /** The oracle's answer for an application of an oracle function. */
  Node evaluateApp(Node app);
  /** n with every application of an oracle function to values evaluated. */
  Node evaluate(Node n);
  /** Whether any oracle application has been evaluated. */
  bool hasOracles() const { return false; }
  /** Whether an application of f has been evaluated. */
  bool hasOracleCalls(Node) const { return false; }
};

}  // namespace tovra::internal::theory::quantifiers

#endif
