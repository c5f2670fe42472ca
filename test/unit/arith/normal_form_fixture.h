// Real and integer variables and constant helpers for the tests of the
// linear normal form.
#ifndef TOVRA__TEST__UNIT__ARITH__NORMAL_FORM_FIXTURE_H
#define TOVRA__TEST__UNIT__ARITH__NORMAL_FORM_FIXTURE_H

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "theory/arith/linear/normal_form.h"

namespace tovra::internal::test {

class NormalFormTest : public ::testing::Test
{
 protected:
  using Polynomial = theory::arith::linear::Polynomial;
  using Monomial = theory::arith::linear::Monomial;
  using Constant = theory::arith::linear::Constant;
  using VarList = theory::arith::linear::VarList;
  using Variable = theory::arith::linear::Variable;

  NormalFormTest()
      : d_x(d_nm.mkVar("x", d_nm.realType())),
        d_y(d_nm.mkVar("y", d_nm.realType())),
        d_a(d_nm.mkVar("a", d_nm.integerType())),
        d_b(d_nm.mkVar("b", d_nm.integerType()))
  {
  }

  Node c(int64_t n, int64_t d = 1) { return d_nm.mkConstRealOrInt(Rational(n, d)); }
  Node mult(int64_t n, int64_t d, const Node& v)
  {
    return d_nm.mkNode(kind::MULT, c(n, d), v);
  }
  Node mult(int64_t n, const Node& v) { return mult(n, 1, v); }
  Node add(std::initializer_list<TNode> ch) { return d_nm.mkNode(kind::ADD, ch); }
  Polynomial poly(const Node& n) { return Polynomial::parsePolynomial(n); }
  /** The sum of the monomials c_i * v_i (null v for a constant). */
  Polynomial sum(std::initializer_list<std::pair<Rational, Node>> ms)
  {
    Polynomial p = Polynomial::mkZero(&d_nm);
    for (const auto& [q, v] : ms)
    {
      VarList vl = v.isNull() ? VarList() : VarList(v);
      p = p
          + Polynomial(Monomial::mkMonomial(Constant::mkConstant(&d_nm, q), vl));
    }
    return p;
  }

  NodeManager d_nm;
  Node d_x, d_y, d_a, d_b;
};

}  // namespace tovra::internal::test

#endif
