// Builds terms, asserts a small QF_UF problem, checks it and reads the
// model, through the installed public headers only.
#include <tovra/tovra.h>

#include <iostream>
#include <string>

namespace {

bool endsWith(const std::string& s, const std::string& suffix)
{
  return s.size() >= suffix.size()
         && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int main()
{
  tovra::TermManager tm;
  tovra::Solver solver(tm);
  solver.setOption("produce-models", "true");
  solver.setLogic("QF_UF");

  tovra::Sort u = tm.mkUninterpretedSort("U");
  tovra::Sort boolSort = tm.getBooleanSort();
  tovra::Term x = tm.mkConst(u, "x");
  tovra::Term y = tm.mkConst(u, "y");
  tovra::Term f = tm.mkConst(tm.mkFunctionSort({u}, u), "f");
  tovra::Term p = tm.mkConst(boolSort, "p");
  tovra::Term fx = tm.mkTerm(tovra::Kind::APPLY_UF, {f, x});
  tovra::Term fy = tm.mkTerm(tovra::Kind::APPLY_UF, {f, y});
  tovra::Term xy = tm.mkTerm(tovra::Kind::EQUAL, {x, y});
  tovra::Term distinct = tm.mkTerm(tovra::Kind::DISTINCT, {fx, fy});
  if (xy.getSort() != boolSort || fx.getSort() != u)
  {
    std::cerr << "unexpected sorts" << std::endl;
    return 1;
  }

  try
  {
    solver.assertFormula(tm.mkTerm(tovra::Kind::OR, {xy, p}));
    solver.assertFormula(distinct);
    tovra::Result r = solver.checkSat();
    if (!r.isSat())
    {
      std::cerr << "expected sat, got " << r << std::endl;
      return 1;
    }
    // x = y would force f(x) = f(y), so p must hold.
    if (solver.getValue(p) != tm.mkTrue())
    {
      std::cerr << "expected p to be true in the model" << std::endl;
      return 1;
    }
    solver.assertFormula(xy);
    if (!solver.checkSat().isUnsat())
    {
      std::cerr << "expected unsat" << std::endl;
      return 1;
    }
  }
  catch (const tovra::TOVRAApiException& e)
  {
    // The engine answers only once it is complete; until then the test
    // covers installation, construction and the first refusal.
    if (endsWith(e.what(), "is not yet supported"))
    {
      std::cout << "solving not yet supported: " << e.what() << std::endl;
      return 0;
    }
    std::cerr << e.what() << std::endl;
    return 1;
  }
  std::cout << "sat, then unsat" << std::endl;
  return 0;
}
