#include "smt/timeout_core_manager.h"

#include <ostream>
#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "printer/printer.h"
#include "smt/env.h"
#include "smt/print_benchmark.h"
#include "smt/set_defaults.h"
#include "smt/solver_engine.h"
#include "theory/smt_engine_subsolver.h"
#include "util/random.h"

namespace tovra::internal::smt {

TimeoutCoreManager::TimeoutCoreManager(Env& env) : EnvObj(env) {}

TimeoutCoreManager::~TimeoutCoreManager() {}

std::pair<Result, std::vector<Node>> TimeoutCoreManager::getTimeoutCore(
    const std::vector<Node>& assertions,
    const std::vector<Node>& defs,
    const std::vector<Node>& assumptions)
{
  d_defs = defs;
  d_checkAsserts.clear();
  d_inputAsserts.clear();
  d_modelValues.clear();
  d_noFalseModels.clear();
  d_modelCover.clear();
  d_core.clear();
  d_coreSymbols.clear();
  d_assertSymbols.clear();
  d_background.clear();
  initializeAssertions(assertions, assumptions);
  std::vector<size_t> include;
  Result result;
  do
  {
    std::vector<Node> formulas = getNextAssertions(include);
    include.clear();
    result = checkSatNext(formulas, include);
  } while (result.getStatus() == Result::UNKNOWN
           && result.getUnknownExplanation()
                  == UnknownExplanation::REQUIRES_CHECK_AGAIN);
  std::vector<Node> core;
  for (const auto& entry : d_core)
  {
    core.push_back(d_inputAsserts[entry.first]);
  }
  return {result, core};
}

void TimeoutCoreManager::initializeAssertions(
    const std::vector<Node>& assertions, const std::vector<Node>& assumptions)
{
  const std::vector<Node>& source =
      assumptions.empty() ? assertions : assumptions;
  for (const Node& a : source)
  {
    if (a.isConst())
    {
      if (a.getConst<bool>())
      {
        continue;
      }
      d_checkAsserts = {a};
      d_inputAsserts = {a};
      break;
    }
    d_checkAsserts.push_back(rewrite(a));
    d_inputAsserts.push_back(a);
  }
  if (!assumptions.empty())
  {
    d_background = assertions;
  }
  for (size_t i = 0, n = d_checkAsserts.size(); i < n; ++i)
  {
    expr::getSymbols(d_checkAsserts[i], d_assertSymbols[i]);
  }
}

std::vector<Node> TimeoutCoreManager::getNextAssertions(
    const std::vector<size_t>& include)
{
  std::vector<Node> formulas;
  // The first check is of no candidate, but of the assertions when
  // assumptions are searched: a model of no candidate alone would let
  // assumptions that contradict the assertions pass as satisfiable.
  if (d_modelValues.empty())
  {
    return d_background;
  }
  bool removed = false;
  for (size_t index : include)
  {
    includeAssertion(index, removed);
  }
  for (const auto& entry : d_core)
  {
    formulas.push_back(d_checkAsserts[entry.first]);
  }
  if (removed)
  {
    d_coreSymbols.clear();
    for (const auto& entry : d_core)
    {
      const std::unordered_set<Node>& syms = d_assertSymbols[entry.first];
      d_coreSymbols.insert(syms.begin(), syms.end());
    }
  }
  else
  {
    for (size_t index : include)
    {
      const std::unordered_set<Node>& syms = d_assertSymbols[index];
      d_coreSymbols.insert(syms.begin(), syms.end());
    }
  }
  formulas.insert(formulas.end(), d_background.begin(), d_background.end());
  return formulas;
}

void TimeoutCoreManager::includeAssertion(size_t index, bool& removed)
{
  AssertInfo& info = d_core[index];
  size_t newest = d_modelValues.size() - 1;
  d_modelCover[newest] = index;
  info.d_coverCount++;
  for (size_t c = 0; c < newest; ++c)
  {
    const Node& v = d_modelValues[c][index];
    bool rejects = v.isNull() ? d_noFalseModels.count(c) > 0
                              : v.isConst() && !v.getConst<bool>();
    if (!rejects)
    {
      continue;
    }
    // index takes model c over from the entry that rejected it.
    size_t prev = d_modelCover[c];
    if (prev == index)
    {
      continue;
    }
    auto it = d_core.find(prev);
    if (it != d_core.end() && --it->second.d_coverCount == 0)
    {
      d_core.erase(it);
      removed = true;
    }
    d_modelCover[c] = index;
    d_core[index].d_coverCount++;
  }
}

Result TimeoutCoreManager::checkSatNext(const std::vector<Node>& formulas,
                                        std::vector<size_t>& include)
{
  verbose(1) << "TimeoutCoreManager::checkSatNext, #assertions="
             << formulas.size() << ", #models=" << d_modelValues.size()
             << std::endl;
  d_subSolver.reset();
  theory::initializeSubsolver(
      d_subSolver, d_env, true, options().smt.timeoutCoreTimeout);
  SetDefaults::disableChecking(d_subSolver->getOptions());
  d_subSolver->setOption("produce-models", "true");
  for (const Node& def : d_defs)
  {
    d_subSolver->defineFunction(def[0], def[1]);
  }
  for (const Node& f : formulas)
  {
    d_subSolver->assertFormula(f);
  }
  Result r = d_subSolver->checkSat();
  if (r.getStatus() == Result::UNKNOWN
      && r.getUnknownExplanation() == UnknownExplanation::TIMEOUT)
  {
    if (isOutputOn(options::OutputTag::TimeoutCoreBenchmark))
    {
      std::stringstream ss;
      PrintBenchmark pb(nodeManager(), Printer::getPrinter(ss), true);
      pb.printBenchmark(ss, logicInfo().getLogicString(), d_defs, formulas);
      std::ostream& out = output(options::OutputTag::TimeoutCoreBenchmark);
      out << ";; timeout core" << std::endl;
      out << ss.str();
      out << ";; end timeout core" << std::endl;
    }
    return r;
  }
  if (r.getStatus() == Result::UNSAT)
  {
    return r;
  }
  bool allSat = true;
  if (recordCurrentModel(allSat, include))
  {
    return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_CHECK_AGAIN);
  }
  d_core.clear();
  return allSat ? Result(Result::SAT) : r;
}

bool TimeoutCoreManager::recordCurrentModel(bool& allSat,
                                            std::vector<size_t>& include)
{
  include.clear();
  d_modelValues.emplace_back();
  allSat = true;
  size_t n = d_checkAsserts.size();
  if (n == 0)
  {
    return false;
  }
  std::vector<Node>& values = d_modelValues.back();
  values.resize(n);
  size_t start = Random::getRandom().pick(0, n - 1);
  uint64_t best = 0;
  bool sawFalse = false;
  for (size_t j = 0; j < n; ++j)
  {
    size_t k = (start + j) % n;
    Node v = d_subSolver->getValue(d_checkAsserts[k], false);
    if (!v.isConst())
    {
      v = Node::null();
    }
    values[k] = v;
    if (!v.isNull() && v.getConst<bool>())
    {
      continue;
    }
    allSat = false;
    bool isFalse = !v.isNull();
    sawFalse = sawFalse || isFalse;
    if (d_core.count(k) > 0 || best == 7)
    {
      continue;
    }
    // Every candidate is a regular formula (4); sharing a symbol with the
    // core (2) and a false value (1) make it preferred.
    uint64_t score = 4 + (hasCurrentSharedSymbol(k) ? 2 : 0) + (isFalse ? 1 : 0);
    if (include.empty() || score > best)
    {
      include = {k};
      best = score;
    }
  }
  if (!allSat && !sawFalse)
  {
    d_noFalseModels.insert(d_modelValues.size() - 1);
  }
  return !include.empty();
}

bool TimeoutCoreManager::hasCurrentSharedSymbol(size_t index) const
{
  auto it = d_assertSymbols.find(index);
  if (it == d_assertSymbols.end())
  {
    return false;
  }
  for (const Node& s : it->second)
  {
    if (d_coreSymbols.count(s) > 0)
    {
      return true;
    }
  }
  return false;
}

}  // namespace tovra::internal::smt
