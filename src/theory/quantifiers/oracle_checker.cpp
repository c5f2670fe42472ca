#include "theory/quantifiers/oracle_checker.h"

#include <ostream>
#include <sstream>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/output_tag.h"
#include "smt/env.h"
#include "util/exception.h"

namespace tovra::internal::theory::quantifiers {

OracleChecker::OracleChecker(Env& env)
    : EnvObj(env), NodeConverter(env.getNodeManager(), true)
{
}

Node OracleChecker::checkConsistent(Node app, Node val)
{
  Node result = evaluateApp(app);
  return result == val ? Node::null() : result;
}

Node OracleChecker::evaluateApp(Node app)
{
  Node f = app.getKind() == kind::APPLY_UF ? app.getOperator() : app;
  auto it = d_callers.find(f);
  if (it == d_callers.end())
  {
    it = d_callers.emplace(f, OracleCaller(f)).first;
  }
  std::vector<Node> results;
  bool called = it->second.callOracle(app, results);
  if (results.size() != 1)
  {
    return app;
  }
  if (results[0].getNodeManager() != app.getNodeManager())
  {
    throw LogicException(
        "Evaluated an oracle call that is not associated with the term "
        "manager of this solver");
  }
  Node ret = rewrite(results[0]);
  if (called)
  {
    output(options::OutputTag::Oracles)
        << "(oracle-call " << app << " " << ret << ")" << std::endl;
  }
  if (ret.getType() != app.getType())
  {
    std::stringstream ss;
    ss << "Evaluated an oracle call with an unexpected type: " << app << " = "
       << ret << " whose type is " << ret.getType() << ", expected "
       << app.getType();
    throw LogicException(ss.str());
  }
  return ret;
}

Node OracleChecker::evaluate(Node n) { return convert(n); }

Node OracleChecker::postConvert(Node n)
{
  if (n.getKind() == kind::APPLY_UF
      && OracleCaller::isOracleFunction(n.getOperator()))
  {
    bool allValues = true;
    for (const Node& a : n)
    {
      if (a.isConst())
      {
        continue;
      }
      std::unordered_set<Node> syms;
      expr::getSymbols(a, syms);
      if (a.getKind() != kind::LAMBDA || expr::hasFreeVar(a) || !syms.empty())
      {
        allValues = false;
        break;
      }
    }
    if (allValues)
    {
      return evaluateApp(n);
    }
  }
  return rewrite(n);
}

bool OracleChecker::hasOracleCalls(Node f) const
{
  return d_callers.find(f) != d_callers.end();
}

const std::map<Node, std::vector<Node>>& OracleChecker::getOracleCalls(
    Node f) const
{
  return d_callers.at(f).getCachedResults();
}

}  // namespace tovra::internal::theory::quantifiers
