// Integer and real variables and the constants the arithmetic tests build
// terms from.
#ifndef TOVRA__TEST__UNIT__THEORY__ARITH__ARITH_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__ARITH__ARITH_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "util/exception.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::test {

class ArithTermsTest : public ::testing::Test
{
 protected:
  ArithTermsTest()
      : d_int(d_nm.integerType()),
        d_real(d_nm.realType()),
        d_x(d_nm.mkVar("x", d_int)),
        d_y(d_nm.mkVar("y", d_int)),
        d_z(d_nm.mkVar("z", d_int)),
        d_p(d_nm.mkVar("p", d_real)),
        d_q(d_nm.mkVar("q", d_real))
  {
  }

  Node mkInt(int64_t v) { return d_nm.mkConstInt(Rational(v)); }
  Node mkReal(int64_t n, int64_t d = 1)
  {
    return d_nm.mkConstReal(Rational(n, d));
  }
  Node mk(Kind k, TNode a) { return d_nm.mkNode(k, a); }
  Node mk(Kind k, TNode a, TNode b) { return d_nm.mkNode(k, a, b); }
  Node mk(Kind k, TNode a, TNode b, TNode c)
  {
    return d_nm.mkNode(k, a, b, c);
  }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm.mkNode(k, children);
  }
  Node mkTrue() { return d_nm.mkConst(true); }
  Node mkFalse() { return d_nm.mkConst(false); }
  /** The message of the exception of type E that f throws. */
  template <class E, class F>
  std::string messageOf(F f)
  {
    try
    {
      f();
    }
    catch (const E& e)
    {
      return e.getMessage();
    }
    return "no exception";
  }

  NodeManager d_nm;
  TypeNode d_int;
  TypeNode d_real;
  Node d_x;
  Node d_y;
  Node d_z;
  Node d_p;
  Node d_q;
};

}  // namespace tovra::internal::test

#endif
