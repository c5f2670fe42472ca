// The cost of propositional proofs: unsatisfiable CNF formulas solved through
// the propositional engine (clause conversion, theory engine, MiniSat-derived
// back end), once without proofs and once with them (a proof node manager in
// the environment, full proofs, no checking). Per formula and mode:
//   conflicts, conflicts_per_s   the search, timed alone;
//   proof_s                      getProof, the refutation joined with the
//                                proofs of the clause conversion;
// (times are the CPU time of the solving thread, the manual time of each
// iteration being the search's);
//   steps                        the distinct steps of that proof.
// The formulas are the DIMACS files of a directory (--cnf-dir=DIR; the
// script run_prop_proofs_bench.py writes those of the SAT benchmark);
// without one, the pigeon-hole formula with 9 pigeons and 8 holes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "../proof_steps.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/engine/theory_engine.h"
#include "theory/logic_info.h"
#include "theory/theory_constructor.h"
#include "util/result.h"
#include "util/statistics_registry.h"

namespace tovra::internal {
namespace {

using Cnf = std::vector<std::vector<int>>;

/** The clauses of a DIMACS file; comments and the problem line skipped. */
Cnf readDimacs(const std::string& path)
{
  std::ifstream in(path);
  Cnf cnf;
  std::vector<int> clause;
  std::string line;
  while (std::getline(in, line))
  {
    if (line.empty() || line[0] == 'c' || line[0] == 'p')
    {
      continue;
    }
    std::istringstream lits(line);
    int lit;
    while (lits >> lit)
    {
      if (lit == 0)
      {
        cnf.push_back(clause);
        clause.clear();
      }
      else
      {
        clause.push_back(lit);
      }
    }
  }
  if (!clause.empty())
  {
    cnf.push_back(clause);
  }
  return cnf;
}

Cnf pigeonHole(int holes)
{
  int pigeons = holes + 1;
  auto p = [&](int i, int j) { return i * holes + j + 1; };
  Cnf cnf;
  for (int i = 0; i < pigeons; ++i)
  {
    std::vector<int> c;
    for (int j = 0; j < holes; ++j)
    {
      c.push_back(p(i, j));
    }
    cnf.push_back(c);
  }
  for (int j = 0; j < holes; ++j)
  {
    for (int i = 0; i < pigeons; ++i)
    {
      for (int k = i + 1; k < pigeons; ++k)
      {
        cnf.push_back({-p(i, j), -p(k, j)});
      }
    }
  }
  return cnf;
}

/** The engines of a pure Boolean solver, with proofs or without. */
class Engines
{
 public:
  explicit Engines(bool proofs)
  {
    d_opts.write_uf().symmetryBreaker = false;
    d_opts.write_smt().produceProofs = proofs;
    d_opts.write_smt().proofMode =
        proofs ? options::ProofMode::FullProof : options::ProofMode::Off;
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->getLogicInfo() = LogicInfo("QF_UF");
    if (proofs)
    {
      d_checker = std::make_unique<ProofChecker>(
          d_env->getStatisticsRegistry(),
          options::ProofCheckMode::None,
          0,
          nullptr);
      d_pnm = std::make_unique<ProofNodeManager>(&d_nm,
                                                 options::ProofCheckMode::None,
                                                 d_env->getRewriter(),
                                                 d_checker.get());
      d_env->setProofNodeManager(d_pnm.get());
    }
    d_env->finishInit(nullptr);
    d_env->getUserContext()->push();
    d_env->getContext()->push();
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    for (theory::TheoryId id = theory::THEORY_BUILTIN;
         id < theory::THEORY_SAT_SOLVER;
         ++id)
    {
      theory::TheoryConstructor::addTheory(d_engine.get(), id);
    }
    if (proofs)
    {
      d_engine->initializeProofChecker(d_checker.get());
    }
    d_prop = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_prop.get());
    d_engine->finishInit();
    d_prop->finishInit();
  }

  ~Engines()
  {
    d_env->getContext()->popto(0);
    d_env->getUserContext()->popto(0);
    d_engine.reset();
    d_prop.reset();
  }

  void assertCnf(const Cnf& cnf)
  {
    TypeNode b = d_nm.booleanType();
    std::vector<Node> formulas;
    for (const std::vector<int>& clause : cnf)
    {
      std::vector<Node> lits;
      for (int l : clause)
      {
        size_t v = static_cast<size_t>(std::abs(l));
        while (d_vars.size() <= v)
        {
          d_vars.push_back(d_nm.mkVar("p" + std::to_string(d_vars.size()), b));
        }
        lits.push_back(l > 0 ? d_vars[v] : d_vars[v].notNode());
      }
      formulas.push_back(lits.empty() ? d_nm.mkConst(false) : d_nm.mkOr(lits));
    }
    std::unordered_map<size_t, Node> skolemMap;
    d_prop->assertInputFormulas(formulas, skolemMap);
  }

  prop::PropEngine& prop() { return *d_prop; }

  uint64_t conflicts() const
  {
    const StatisticBaseValue* v =
        d_env->getStatisticsRegistry().get("sat::conflicts");
    if (v == nullptr)
    {
      return 0;
    }
    StatViewerData d = v->getViewer();
    return std::holds_alternative<int64_t>(d)
               ? static_cast<uint64_t>(std::get<int64_t>(d))
               : 0;
  }

 private:
  NodeManager d_nm;
  Options d_opts;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_prop;
  std::vector<Node> d_vars;
};

/** The CPU time of this thread: on a loaded machine it varies less than
 * the wall time. */
struct Clock
{
  using time_point = double;
  static double now()
  {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  }
};

void solveCnf(benchmark::State& state, const Cnf& cnf, bool proofs)
{
  double solveSeconds = 0;
  double proofSeconds = 0;
  uint64_t conflicts = 0;
  size_t steps = 0;
  for (auto _ : state)
  {
    Engines engines(proofs);
    engines.assertCnf(cnf);
    Clock::time_point t = Clock::now();
    Result r = engines.prop().checkSat();
    double s = Clock::now() - t;
    if (r.getStatus() != Result::UNSAT)
    {
      state.SkipWithError("not unsatisfiable");
      return;
    }
    solveSeconds += s;
    conflicts += engines.conflicts();
    if (proofs)
    {
      t = Clock::now();
      std::shared_ptr<ProofNode> pf = engines.prop().getProof(true);
      proofSeconds += Clock::now() - t;
      if (pf == nullptr)
      {
        state.SkipWithError("no proof");
        return;
      }
      steps = countSteps(pf.get());
    }
    state.SetIterationTime(s);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["conflicts"] = static_cast<double>(conflicts) / n;
  state.counters["conflicts_per_s"] =
      solveSeconds > 0 ? static_cast<double>(conflicts) / solveSeconds : 0;
  if (proofs)
  {
    state.counters["proof_s"] = proofSeconds / n;
    state.counters["steps"] = static_cast<double>(steps);
  }
}

}  // namespace
}  // namespace tovra::internal

int main(int argc, char** argv)
{
  using namespace tovra::internal;
  std::string dir;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
  {
    std::string a = argv[i];
    if (a.rfind("--cnf-dir=", 0) == 0)
    {
      dir = a.substr(10);
      continue;
    }
    args.push_back(argv[i]);
  }
  std::vector<std::pair<std::string, Cnf>> formulas;
  if (dir.empty())
  {
    formulas.emplace_back("php_9_8", pigeonHole(8));
  }
  else
  {
    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir))
    {
      if (e.path().extension() == ".cnf")
      {
        paths.push_back(e.path());
      }
    }
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& p : paths)
    {
      formulas.emplace_back(p.stem().string(), readDimacs(p.string()));
    }
  }
  for (const auto& [name, cnf] : formulas)
  {
    for (bool proofs : {false, true})
    {
      const Cnf* f = &cnf;
      benchmark::RegisterBenchmark(
          (name + (proofs ? "/proofs" : "/plain")).c_str(),
          [f, proofs](benchmark::State& state) { solveCnf(state, *f, proofs); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
