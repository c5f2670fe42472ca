// Solves a DIMACS CNF file with the MiniSat-derived back end, checks a
// satisfying assignment against the clauses, and reports the answer, the
// conflicts and the solving time:
//   s SATISFIABLE | s UNSATISFIABLE | s UNKNOWN
//   c conflicts <n>
//   c solve-seconds <t>
// Exit code 10 for satisfiable, 20 for unsatisfiable, 1 for errors.
// Option --no-elim keeps variable elimination off.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/minisat/minisat.h"
#include "smt/env.h"
#include "util/statistics_registry.h"

using namespace tovra::internal;

namespace {

struct Cnf
{
  int d_numVars = 0;
  std::vector<std::vector<int>> d_clauses;
};

/** Reads the file; throws std::runtime_error on malformed input. */
Cnf readDimacs(std::istream& in)
{
  Cnf cnf;
  std::string line;
  std::vector<int> clause;
  bool header = false;
  while (std::getline(in, line))
  {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first == "c" || first[0] == 'c') continue;
    if (first == "p")
    {
      std::string format;
      int clauses = 0;
      if (!(words >> format >> cnf.d_numVars >> clauses) || format != "cnf"
          || cnf.d_numVars < 0)
      {
        throw std::runtime_error("bad problem line: " + line);
      }
      header = true;
      continue;
    }
    if (!header) throw std::runtime_error("clause before the problem line");
    std::istringstream lits(line);
    long lit;
    while (lits >> lit)
    {
      if (lit == 0)
      {
        cnf.d_clauses.push_back(clause);
        clause.clear();
        continue;
      }
      long v = lit < 0 ? -lit : lit;
      if (v > 1000000000) throw std::runtime_error("variable out of range");
      if (v > cnf.d_numVars) cnf.d_numVars = static_cast<int>(v);
      clause.push_back(static_cast<int>(lit));
    }
    if (!lits.eof()) throw std::runtime_error("bad clause line: " + line);
  }
  if (!clause.empty()) cnf.d_clauses.push_back(clause);
  return cnf;
}

}  // namespace

int main(int argc, char** argv)
{
  std::string path;
  bool elim = true;
  for (int i = 1; i < argc; i++)
  {
    std::string arg = argv[i];
    if (arg == "--no-elim")
    {
      elim = false;
    }
    else if (path.empty())
    {
      path = arg;
    }
    else
    {
      std::cerr << "usage: sat_dimacs_driver [--no-elim] file.cnf\n";
      return 1;
    }
  }
  if (path.empty())
  {
    std::cerr << "usage: sat_dimacs_driver [--no-elim] file.cnf\n";
    return 1;
  }
  std::ifstream in(path);
  if (!in)
  {
    std::cerr << "cannot open " << path << "\n";
    return 1;
  }
  Cnf cnf;
  try
  {
    cnf = readDimacs(in);
  }
  catch (const std::exception& e)
  {
    std::cerr << path << ": " << e.what() << "\n";
    return 1;
  }

  NodeManager nm;
  Options opts;
  // Simplification runs only outside incremental use.
  opts.write_base().incremental = !elim;
  Env env(&nm, &opts);
  prop::MinisatSatSolver solver(env, env.getStatisticsRegistry());
  solver.initialize(nullptr, nullptr);
  std::vector<prop::SatVariable> vars(cnf.d_numVars + 1);
  for (int v = 1; v <= cnf.d_numVars; v++) vars[v] = solver.newVar(false, true);
  for (const std::vector<int>& clause : cnf.d_clauses)
  {
    prop::SatClause c;
    for (int lit : clause)
      c.push_back(prop::SatLiteral(vars[std::abs(lit)], lit < 0));
    solver.addClause(c, false);
  }

  auto start = std::chrono::steady_clock::now();
  uint32_t conflicts = 0;
  prop::SatValue result = solver.solve(conflicts);
  double seconds
      = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();

  if (result == prop::SAT_VALUE_TRUE)
  {
    for (const std::vector<int>& clause : cnf.d_clauses)
    {
      bool sat = false;
      for (int lit : clause)
      {
        prop::SatLiteral l(vars[std::abs(lit)], lit < 0);
        sat = sat || solver.modelValue(l) == prop::SAT_VALUE_TRUE;
      }
      if (!sat)
      {
        std::cerr << "the model violates a clause\n";
        return 1;
      }
    }
  }
  std::cout << (result == prop::SAT_VALUE_TRUE    ? "s SATISFIABLE"
                : result == prop::SAT_VALUE_FALSE ? "s UNSATISFIABLE"
                                                  : "s UNKNOWN")
            << "\nc conflicts " << conflicts << "\nc solve-seconds " << seconds
            << "\n";
  return result == prop::SAT_VALUE_TRUE    ? 10
         : result == prop::SAT_VALUE_FALSE ? 20
                                           : 0;
}
