// A node manager with the Boolean and uninterpreted symbols that the
// engine and preprocessing tests share.
#ifndef TOVRA__TEST__UNIT__SMT__UF_SYMBOLS_FIXTURE_H
#define TOVRA__TEST__UNIT__SMT__UF_SYMBOLS_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "expr/node_manager.h"

namespace tovra::internal::test {

class UfSymbolsFixture : public ::testing::Test
{
 protected:
  /** An option name with its value, as the user sets it. */
  using Setting = std::pair<std::string, std::string>;

  UfSymbolsFixture()
      : d_bool(d_nm.booleanType()),
        d_u(d_nm.mkSort("U")),
        d_p(d_nm.mkVar("p", d_bool)),
        d_q(d_nm.mkVar("q", d_bool)),
        d_r(d_nm.mkVar("r", d_bool)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType(d_u, d_u))),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false))
  {
  }

  Node apply(const Node& fun, const Node& arg)
  {
    return d_nm.mkNode(kind::APPLY_UF, {fun, arg});
  }

  NodeManager d_nm;
  TypeNode d_bool;
  TypeNode d_u;
  Node d_p;
  Node d_q;
  Node d_r;
  Node d_a;
  Node d_b;
  Node d_c;
  Node d_f;
  Node d_true;
  Node d_false;
};

}  // namespace tovra::internal::test

#endif
