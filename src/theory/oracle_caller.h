// The caller of one oracle function: calls the user's oracle on the
// arguments of an application, at most once per application.
#ifndef TOVRA__THEORY__ORACLE_CALLER_H
#define TOVRA__THEORY__ORACLE_CALLER_H

#include <map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class Oracle;

namespace theory {

class OracleCaller
{
 public:
  /** n is an oracle function symbol or an oracle interface quantifier. */
  explicit OracleCaller(const Node& n);

  /**
   * The answer for app in res; true when the oracle was called, false when
   * the answer came from the cache. What the oracle throws passes through.
   */
  bool callOracle(const Node& app, std::vector<Node>& res);
  /** The ORACLE term of a symbol or an interface quantifier, or null. */
  static Node getOracleFor(const Node& n);
  static bool isOracleFunction(Node f);
  /** An application of an oracle function, or an oracle constant. */
  static bool isOracleFunctionApp(Node n);
  const std::map<Node, std::vector<Node>>& getCachedResults() const
  {
    return d_callCache;
  }

 private:
  Node d_oracleTerm;
  const Oracle& d_oracleFunction;
  std::map<Node, std::vector<Node>> d_callCache;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
