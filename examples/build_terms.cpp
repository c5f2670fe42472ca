// Builds a few terms over an uninterpreted sort and prints them with their
// sorts. The term manager shares terms: building the same term twice gives
// equal terms.
#include <tovra/tovra.h>

#include <iostream>

int main()
{
  tovra::TermManager tm;
  tovra::Sort u = tm.mkUninterpretedSort("U");
  tovra::Term f = tm.mkConst(tm.mkFunctionSort({u}, u), "f");
  tovra::Term x = tm.mkConst(u, "x");
  tovra::Term y = tm.mkConst(u, "y");
  tovra::Term p = tm.mkConst(tm.getBooleanSort(), "p");

  tovra::Term fx = tm.mkTerm(tovra::Kind::APPLY_UF, {f, x});
  tovra::Term eq = tm.mkTerm(tovra::Kind::EQUAL, {fx, y});
  tovra::Term formula = tm.mkTerm(tovra::Kind::IMPLIES, {p, eq});

  std::cout << formula << " : " << formula.getSort() << std::endl;
  std::cout << "shared: " << std::boolalpha
            << (tm.mkTerm(tovra::Kind::APPLY_UF, {f, x}) == fx) << std::endl;
  return 0;
}
