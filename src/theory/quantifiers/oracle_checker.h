// Replaces applications of oracle functions to values by the answers of
// their oracles, asking each oracle at most once per application.
#ifndef TOVRA__THEORY__QUANTIFIERS__ORACLE_CHECKER_H
#define TOVRA__THEORY__QUANTIFIERS__ORACLE_CHECKER_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/node_converter.h"
#include "smt/env_obj.h"
#include "theory/oracle_caller.h"

namespace tovra::internal::theory::quantifiers {

class OracleChecker : protected EnvObj, public NodeConverter
{
 public:
  explicit OracleChecker(Env& env);

  /** The null node when app evaluates to val, else what it evaluates to. */
  Node checkConsistent(Node app, Node val);
  /**
   * The oracle's answer for an application of an oracle function (app
   * itself unless the oracle gives exactly one term). Throws
   * LogicException for an answer of another term manager or type.
   */
  Node evaluateApp(Node app);
  /** n with every application of an oracle function to values evaluated. */
  Node evaluate(Node n);
  Node postConvert(Node n) override;
  /** Whether any oracle application has been evaluated. */
  bool hasOracles() const { return !d_callers.empty(); }
  /** Whether an application of f has been evaluated. */
  bool hasOracleCalls(Node f) const;
  const std::map<Node, std::vector<Node>>& getOracleCalls(Node f) const;

 private:
  std::map<Node, OracleCaller> d_callers;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
