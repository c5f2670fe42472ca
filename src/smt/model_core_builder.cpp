#include "smt/model_core_builder.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "theory/substitution_minimize.h"
#include "theory/theory_model.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

ModelCoreBuilder::ModelCoreBuilder(Env& env) : EnvObj(env) {}

bool ModelCoreBuilder::setModelCore(const std::vector<Node>& assertions,
                                    theory::TheoryModel* m,
                                    options::ModelCoresMode mode)
{
  if (m->isUsingModelCore())
  {
    return true;
  }
  Node formula = nodeManager()->mkAnd(assertions);
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{formula};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (cur.getMetaKind() == kind::metakind::VARIABLE)
    {
      vars.push_back(cur);
      subs.push_back(m->getValue(cur));
    }
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      stack.push_back(cur.getOperator());
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  theory::SubstitutionMinimize sm(d_env);
  std::vector<Node> coreVars;
  std::vector<Node> impliedVars;
  switch (mode)
  {
    case options::ModelCoresMode::Simple:
      sm.find(formula, nodeManager()->mkConst(true), vars, subs, coreVars);
      break;
    case options::ModelCoresMode::NonImplied:
      sm.findWithImplied(formula, vars, subs, coreVars, impliedVars);
      break;
    default: Unreachable() << "Unknown model cores mode";
  }
  // Recorded even when no subset works: the core is then every symbol.
  m->setUsingModelCore();
  for (const Node& v : coreVars)
  {
    m->recordModelCoreSymbol(v);
  }
  return true;
}

}  // namespace tovra::internal
