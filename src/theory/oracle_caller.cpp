#include "theory/oracle_caller.h"

#include "expr/node_manager.h"
#include "expr/oracle.h"
#include "expr/theory_attributes.h"

namespace tovra::internal::theory {

OracleCaller::OracleCaller(const Node& n)
    : d_oracleTerm(getOracleFor(n)),
      d_oracleFunction(*n.getNodeManager()->getOracleFor(d_oracleTerm))
{
}

bool OracleCaller::callOracle(const Node& app, std::vector<Node>& res)
{
  auto it = d_callCache.find(app);
  if (it != d_callCache.end())
  {
    res = it->second;
    return false;
  }
  std::vector<Node> args(app.begin(), app.end());
  std::vector<Node> answer = d_oracleFunction.run(args);
  d_callCache[app] = answer;
  res = answer;
  return true;
}

Node OracleCaller::getOracleFor(const Node& n)
{
  if (n.getMetaKind() == kind::metakind::VARIABLE)
  {
    return n.getAttribute(OracleInterfaceAttribute());
  }
  if (n.getKind() == kind::FORALL && n.getNumChildren() == 3
      && n[2].getNumChildren() > 0)
  {
    for (const Node& c : n[2][0])
    {
      if (c.getKind() == kind::ORACLE)
      {
        return c;
      }
    }
  }
  return Node::null();
}

bool OracleCaller::isOracleFunction(Node f)
{
  return !f.getAttribute(OracleInterfaceAttribute()).isNull();
}

bool OracleCaller::isOracleFunctionApp(Node n)
{
  if (n.getKind() == kind::APPLY_UF)
  {
    return isOracleFunction(n.getOperator());
  }
  return isOracleFunction(n);
}

}  // namespace tovra::internal::theory
