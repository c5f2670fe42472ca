// Builds a few terms over an uninterpreted sort and prints them with their
// types. The node manager hash-conses terms, so building the same term twice
// gives the same node.
#include <iostream>

#include "expr/node_manager.h"

using namespace tovra::internal;

int main()
{
  NodeManager nm;
  TypeNode u = nm.mkSort("U");
  TypeNode fType = nm.mkFunctionType(u, u);
  Node f = nm.mkVar("f", fType);
  Node x = nm.mkVar("x", u);
  Node y = nm.mkVar("y", u);
  Node p = nm.mkVar("p", nm.booleanType());

  Node fx = nm.mkNode(Kind::APPLY_UF, {f, x});
  Node eq = nm.mkNode(Kind::EQUAL, {fx, y});
  Node formula = nm.mkNode(Kind::IMPLIES, {p, eq});

  std::cout << formula << " : " << formula.getType() << std::endl;
  std::cout << "shared: " << std::boolalpha
            << (nm.mkNode(Kind::APPLY_UF, {f, x}) == fx) << std::endl;
  return 0;
}
