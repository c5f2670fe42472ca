// Symbols and builders over which the quantifier term-layer tests build
// formulas.
#ifndef TOVRA__TEST__UNIT__THEORY__QUANTIFIERS__QUANT_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__QUANTIFIERS__QUANT_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::test {

class QuantTermsTest : public ::testing::Test
{
 protected:
  QuantTermsTest()
      : d_bool(d_nm.booleanType()),
        d_int(d_nm.integerType()),
        d_u(d_nm.mkSort("U")),
        d_p(d_nm.mkVar("p", d_bool)),
        d_q(d_nm.mkVar("q", d_bool)),
        d_r(d_nm.mkVar("r", d_bool)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType(d_u, d_u))),
        d_x(NodeManager::mkBoundVar("x", d_u)),
        d_y(NodeManager::mkBoundVar("y", d_u))
  {
  }

  Node mk(Kind k, TNode a) { return d_nm.mkNode(k, a); }
  Node mk(Kind k, TNode a, TNode b) { return d_nm.mkNode(k, a, b); }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm.mkNode(k, children);
  }
  Node app(TNode f, TNode a) { return d_nm.mkNode(kind::APPLY_UF, f, a); }
  Node mkInt(int64_t v) { return d_nm.mkConstInt(Rational(v)); }
  Node bvl(const std::vector<Node>& vars)
  {
    return d_nm.mkNode(kind::BOUND_VAR_LIST, vars);
  }
  Node keyword(const std::string& s) { return d_nm.mkConst(String(s)); }

  NodeManager d_nm;
  TypeNode d_bool;
  TypeNode d_int;
  TypeNode d_u;
  Node d_p;
  Node d_q;
  Node d_r;
  Node d_a;
  Node d_b;
  Node d_f;
  Node d_x;
  Node d_y;
};

}  // namespace tovra::internal::test

#endif
