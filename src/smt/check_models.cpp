#include "smt/check_models.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "expr/non_closed_node_converter.h"
#include "options/options.h"
#include "smt/env.h"
#include "smt/expand_defs.h"
#include "smt/set_defaults.h"
#include "smt/solver_engine.h"
#include "smt/subsolver.h"
#include "theory/substitutions.h"
#include "theory/theory_model.h"
#include "theory/trust_substitutions.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::smt {

CheckModels::CheckModels(Env& env) : EnvObj(env) {}

CheckModels::~CheckModels() {}

void CheckModels::checkModel(theory::TheoryModel* m,
                             const context::CDList<Node>& al,
                             bool failureIsFatal)
{
  Node heap;
  Node nil;
  if (m->getHeapModel(heap, nil))
  {
    throw RecoverableModalException(
        "Cannot run check-model on a model with a separation logic heap.");
  }
  if (options().quantifiers.fmfFun)
  {
    warning() << "Running check-model is not guaranteed to pass when "
                 "fmf-fun is enabled."
              << std::endl;
    failureIsFatal = false;
  }
  theory::SubstitutionMap& sm = d_env.getTopLevelSubstitutions().get();
  ExpandDefs expDef(d_env);
  std::unordered_map<Node, Node> cache;
  std::vector<Node> noCheckList;
  for (const Node& assertion : al)
  {
    verbose(1) << "SolverEngine::checkModel(): checking assertion " << assertion
               << std::endl;
    Node n = sm.apply(assertion, nullptr, nullptr, nullptr);
    verbose(1) << "SolverEngine::checkModel(): -- substitutes to " << n
               << std::endl;
    n = expDef.expandDefinitions(n, cache);
    Node val;
    while (true)
    {
      verbose(1) << "SolverEngine::checkModel(): -- expands to " << n
                 << std::endl;
      n = rewrite(n);
      verbose(1) << "SolverEngine::checkModel(): -- rewrites to " << n
                 << std::endl;
      val = m->getValue(n);
      verbose(1) << "SolverEngine::checkModel(): -- get value : " << n
                 << std::endl;
      if (val.isConst())
      {
        break;
      }
      Node expanded = expDef.expandDefinitions(val, cache);
      if (expanded == val)
      {
        break;
      }
      n = expanded;
    }
    if (val.isConst() && val.getConst<bool>())
    {
      continue;
    }
    if (!val.isConst())
    {
      if (options().smt.checkModelSubsolver
          && NonClosedNodeConverter::isClosed(d_env, val)
          && checkBySubsolver(val))
      {
        continue;
      }
      warning() << "Warning : SolverEngine::checkModel(): cannot check "
                   "simplified assertion : "
                << val << std::endl;
      noCheckList.push_back(val);
      continue;
    }
    verbose(1) << "SolverEngine::checkModel(): *** PROBLEM: EXPECTED `TRUE' "
                  "***"
               << std::endl;
    std::stringstream head;
    head << "SolverEngine::checkModel(): "
         << "ERRORS SATISFYING ASSERTIONS WITH MODEL";
    std::stringstream detail;
    detail << ":" << std::endl
           << "assertion:     " << assertion << std::endl
           << "simplifies to: " << val << std::endl
           << "expected `true'." << std::endl
           << "Run with `--check-models -v' for additional diagnostics.";
    if (!failureIsFatal)
    {
      warning() << head.str() << detail.str() << std::endl;
      continue;
    }
    // Descend to a conjunct that fails, to name its theories.
    Node failing = n;
    while (failing.getKind() == kind::AND)
    {
      auto it = std::find_if(failing.begin(), failing.end(), [&](TNode c) {
        return m->getValue(c) == val;
      });
      if (it == failing.end())
      {
        break;
      }
      failing = *it;
    }
    std::vector<theory::TheoryId> theories;
    getTheoriesOf(d_env, failing, theories);
    std::sort(theories.begin(), theories.end());
    head << " {";
    for (theory::TheoryId tid : theories)
    {
      if (tid != theory::THEORY_BOOL)
      {
        head << " " << tid;
      }
    }
    head << " }";
    InternalError() << head.str() << detail.str();
  }
  if (noCheckList.empty())
  {
    verbose(1) << "SolverEngine::checkModel(): all assertions checked out OK !"
               << std::endl;
  }
}

bool CheckModels::checkBySubsolver(const Node& v)
{
  Options subOptions;
  subOptions.copyValues(options());
  SetDefaults::disableChecking(subOptions);
  std::unique_ptr<SolverEngine> subSolver = makeSubsolver(d_env, subOptions);
  subSolver->assertFormula(v);
  return subSolver->checkSat() == Result(Result::SAT);
}

void getTheoriesOf(Env& env, const Node& t, std::vector<theory::TheoryId>& ids)
{
  auto addId = [&ids](theory::TheoryId id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
    {
      ids.push_back(id);
    }
  };
  std::unordered_set<TNode> visited;
  std::vector<TNode> toVisit{t};
  while (!toVisit.empty())
  {
    TNode cur = toVisit.back();
    toVisit.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    theory::TheoryId tid = env.theoryOf(cur);
    addId(tid);
    theory::TheoryId tidType = env.theoryOf(cur.getType());
    if (tidType != tid)
    {
      addId(tidType);
    }
    toVisit.insert(toVisit.end(), cur.begin(), cur.end());
  }
}

}  // namespace tovra::internal::smt
