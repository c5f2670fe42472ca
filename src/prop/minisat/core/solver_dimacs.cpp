// The DIMACS dump of the clause set: the persistent clauses that the
// current assignment does not satisfy, without their false literals, and
// the assumptions as units, over variables numbered densely from 1.
#include <ostream>

#include "prop/minisat/core/solver.h"
#include "prop/minisat/mtl/print_formatted.h"

namespace tovra::internal::Minisat {

Var Solver::mapVar(Var x, vec<Var>& map, Var& max)
{
  if (map.size() <= x || map[x] == -1)
  {
    map.growTo(x + 1, -1);
    map[x] = max++;
  }
  return map[x];
}

void Solver::toDimacs(std::ostream& out,
                      const Clause& c,
                      vec<Var>& map,
                      Var& max)
{
  if (satisfied(c)) return;
  for (int32_t i = 0; i < c.size(); i++)
  {
    if (value(c[i]) != l_False)
    {
      printFormatted(
          out, "%s%d ", sign(c[i]) ? "-" : "", mapVar(var(c[i]), map, max) + 1);
    }
  }
  out << "0\n";
}

void Solver::toDimacs(std::ostream& out)
{
  if (!ok)
  {
    out << "p cnf 1 2\n1 0\n-1 0\n";
    out.flush();
    return;
  }

  vec<Var> map;
  Var max = 0;
  int32_t cnt = 0;
  for (int32_t i = 0; i < persistentClauses.size(); i++)
  {
    if (!satisfied(ca[persistentClauses[i]])) cnt++;
  }
  for (int32_t i = 0; i < persistentClauses.size(); i++)
  {
    const Clause& c = ca[persistentClauses[i]];
    if (satisfied(c)) continue;
    for (int32_t j = 0; j < c.size(); j++)
    {
      if (value(c[j]) != l_False) mapVar(var(c[j]), map, max);
    }
  }
  for (int32_t i = 0; i < assumptions.size(); i++)
  {
    mapVar(var(assumptions[i]), map, max);
  }

  cnt += assumptions.size();
  printFormatted(out, "p cnf %d %d\n", max, cnt);
  for (int32_t i = 0; i < assumptions.size(); i++)
  {
    printFormatted(out,
                   "%s%d 0\n",
                   sign(assumptions[i]) ? "-" : "",
                   mapVar(var(assumptions[i]), map, max) + 1);
  }
  for (int32_t i = 0; i < persistentClauses.size(); i++)
  {
    toDimacs(out, ca[persistentClauses[i]], map, max);
  }
  if (verbosity > 0)
  {
    printFormatted(diag(), "Wrote %d clauses with %d variables.\n", cnt, max);
  }
  out.flush();
}

}  // namespace tovra::internal::Minisat
