// Small CNF helpers for the SAT back-end tests: random formulas from a
// seed, a brute-force satisfiability check, and model checks. Variables
// and literals are written as in DIMACS (1-based, negative for negated).
#ifndef TOVRA__TEST__UNIT__PROP__CNF_UTILS_H
#define TOVRA__TEST__UNIT__PROP__CNF_UTILS_H

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "prop/sat_solver.h"

namespace tovra::internal::test {

struct Cnf
{
  int d_numVars = 0;
  std::vector<std::vector<int>> d_clauses;
};

/** numClauses clauses of 1 to maxLen literals over numVars variables. */
inline Cnf randomCnf(std::mt19937& rng, int numVars, int numClauses, int maxLen)
{
  Cnf cnf;
  cnf.d_numVars = numVars;
  std::uniform_int_distribution<int> len(1, maxLen);
  std::uniform_int_distribution<int> var(1, numVars);
  std::uniform_int_distribution<int> coin(0, 1);
  for (int i = 0; i < numClauses; i++)
  {
    std::vector<int> clause;
    int n = len(rng);
    for (int j = 0; j < n; j++)
    {
      int v = var(rng);
      clause.push_back(coin(rng) ? v : -v);
    }
    cnf.d_clauses.push_back(clause);
  }
  return cnf;
}

/** Whether the assignment (value of variable v, 1-based) satisfies it. */
inline bool satisfiesClause(const std::vector<int>& clause,
                            const std::function<bool(int)>& value)
{
  for (int lit : clause)
  {
    if (value(std::abs(lit)) == (lit > 0)) return true;
  }
  return false;
}

inline bool satisfies(const Cnf& cnf, const std::function<bool(int)>& value)
{
  for (const std::vector<int>& clause : cnf.d_clauses)
  {
    if (!satisfiesClause(clause, value)) return false;
  }
  return true;
}

/** Tries every assignment; the assumptions must hold too. */
inline bool bruteForceSat(const Cnf& cnf,
                          const std::vector<int>& assumptions = {})
{
  for (uint32_t bits = 0; bits < (1u << cnf.d_numVars); bits++)
  {
    auto value = [bits](int v) {
      return ((bits >> (v - 1)) & 1) != 0;
    };
    bool ok = true;
    for (int a : assumptions)
    {
      if (value(std::abs(a)) != (a > 0)) ok = false;
    }
    if (ok && satisfies(cnf, value)) return true;
  }
  return false;
}

/** Makes the variables of cnf in solver; vars[v] is variable v's. */
inline std::vector<prop::SatVariable> makeVars(prop::SatSolver& solver,
                                               int numVars,
                                               bool canErase = true)
{
  std::vector<prop::SatVariable> vars(numVars + 1, prop::undefSatVariable);
  for (int v = 1; v <= numVars; v++) vars[v] = solver.newVar(false, canErase);
  return vars;
}

inline prop::SatLiteral toSatLit(const std::vector<prop::SatVariable>& vars,
                                 int lit)
{
  return prop::SatLiteral(vars[std::abs(lit)], lit < 0);
}

inline prop::SatClause toSatClause(const std::vector<prop::SatVariable>& vars,
                                   const std::vector<int>& clause)
{
  prop::SatClause out;
  for (int lit : clause) out.push_back(toSatLit(vars, lit));
  return out;
}

inline void addCnf(prop::SatSolver& solver,
                   const std::vector<prop::SatVariable>& vars,
                   const Cnf& cnf)
{
  for (const std::vector<int>& clause : cnf.d_clauses)
  {
    prop::SatClause c = toSatClause(vars, clause);
    solver.addClause(c, false);
  }
}

/** The solver's model as a value function over cnf's variables. */
inline std::function<bool(int)> modelOf(
    prop::SatSolver& solver, const std::vector<prop::SatVariable>& vars)
{
  return [&solver, &vars](int v) {
    return solver.modelValue(prop::SatLiteral(vars[v])) == prop::SAT_VALUE_TRUE;
  };
}

/** The pigeon-hole formula: n + 1 pigeons, n holes; unsatisfiable. */
inline Cnf pigeonHole(int holes)
{
  Cnf cnf;
  int pigeons = holes + 1;
  cnf.d_numVars = pigeons * holes;
  auto p = [holes](int i, int j) {
    return i * holes + j + 1;
  };
  for (int i = 0; i < pigeons; i++)
  {
    std::vector<int> clause;
    for (int j = 0; j < holes; j++) clause.push_back(p(i, j));
    cnf.d_clauses.push_back(clause);
  }
  for (int j = 0; j < holes; j++)
  {
    for (int i = 0; i < pigeons; i++)
    {
      for (int k = i + 1; k < pigeons; k++)
      {
        cnf.d_clauses.push_back({-p(i, j), -p(k, j)});
      }
    }
  }
  return cnf;
}

}  // namespace tovra::internal::test

#endif
