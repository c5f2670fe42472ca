// The enumerators of the Integer type (0, 1, -1, 2, -2, ...) and of the
// Real type (0, 1, -1, 2, -2, 1/2, -1/2, 3, ...: every rational once, along
// the diagonals of numerator plus denominator). Defined in the header so
// that the enumerator factory needs no link to this theory.
#ifndef TOVRA__THEORY__ARITH__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__ARITH__TYPE_ENUMERATOR_H

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith {

class RationalEnumerator : public TypeEnumeratorBase<RationalEnumerator>
{
 public:
  /** The properties do not concern rationals. */
  explicit RationalEnumerator(const TypeNode& type,
                              TypeEnumeratorProperties* = nullptr)
      : TypeEnumeratorBase<RationalEnumerator>(type), d_current(0)
  {
  }
  Node operator*() override
  {
    return getType().getNodeManager()->mkConstReal(d_current);
  }
  RationalEnumerator& operator++() override
  {
    if (d_current.sgn() == 0)
    {
      d_current = Rational(1);
    }
    else if (d_current.sgn() > 0)
    {
      d_current = -d_current;
    }
    else
    {
      // The next fraction in lowest terms on the diagonals num + den.
      Integer num = (-d_current).getNumerator();
      Integer den = d_current.getDenominator();
      for (;;)
      {
        num -= Integer(1);
        den += Integer(1);
        if (num.isZero())
        {
          num = den;
          den = Integer(1);
        }
        Rational cand(num, den);
        if (cand.getNumerator() == num)
        {
          d_current = cand;
          break;
        }
      }
    }
    return *this;
  }
  bool isFinished() override { return false; }

 private:
  Rational d_current;
};

class IntegerEnumerator : public TypeEnumeratorBase<IntegerEnumerator>
{
 public:
  /** The properties do not concern integers. */
  explicit IntegerEnumerator(const TypeNode& type,
                             TypeEnumeratorProperties* = nullptr)
      : TypeEnumeratorBase<IntegerEnumerator>(type), d_current(0)
  {
  }
  Node operator*() override
  {
    return getType().getNodeManager()->mkConstInt(Rational(d_current));
  }
  IntegerEnumerator& operator++() override
  {
    d_current = d_current.sgn() <= 0 ? -d_current + Integer(1) : -d_current;
    return *this;
  }
  bool isFinished() override { return false; }

 private:
  Integer d_current;
};

}  // namespace tovra::internal::theory::arith

#endif
