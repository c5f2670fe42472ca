// The simplex tableau: one row per basic variable b, standing for
// sum(a * x) - b = 0 over non-basic variables x, with pivoting and row
// substitution. A basic variable occurs on no row but its own.
#ifndef TOVRA__THEORY__ARITH__LINEAR__TABLEAU_H
#define TOVRA__THEORY__ARITH__LINEAR__TABLEAU_H

#include <vector>

#include "context/dense_map.h"
#include "theory/arith/linear/matrix.h"

namespace tovra::internal::theory::arith::linear {

class Tableau : public Matrix<Rational>
{
 public:
  using BasicIterator = DenseMap<RowIndex>::const_iterator;

  Tableau() : Matrix<Rational>(Rational(0)) {}

  bool isBasic(ArithVar v) const { return d_basic2RowIndex.contains(v); }
  RowIndex basicToRowIndex(ArithVar b) const
  {
    return d_basic2RowIndex.get(b);
  }
  ArithVar rowIndexToBasic(RowIndex r) const
  {
    return d_rowIndex2basic.get(r);
  }
  bool rowIndexIsTracked(RowIndex r) const
  {
    return d_rowIndex2basic.contains(r);
  }
  /** The number of rows in use. */
  size_t getNumBasics() const { return d_basic2RowIndex.size(); }
  BasicIterator beginBasic() const { return d_basic2RowIndex.begin(); }
  BasicIterator endBasic() const { return d_basic2RowIndex.end(); }

  const RowVector& getRowOf(ArithVar b) const
  {
    return getRow(basicToRowIndex(b));
  }
  uint32_t basicRowLength(ArithVar b) const
  {
    return getRowLength(basicToRowIndex(b));
  }

  /**
   * Adds the row of a new basic variable b = sum(coeffs[i] * vars[i]); basic
   * variables among vars are replaced by their rows.
   */
  void addRow(ArithVar b,
              const std::vector<Rational>& coeffs,
              const std::vector<ArithVar>& vars);
  void removeBasicRow(ArithVar b);

  /** Makes x basic in b's row and eliminates x from every other row. */
  void pivot(ArithVar b, ArithVar x, CoefficientChangeCallback& cb);
  /** The first step of pivot: b's row now defines x. */
  void rowPivot(ArithVar b, ArithVar x, CoefficientChangeCallback& cb);
  /** Adds m * from's definition to the row of to. */
  void substitutePlusTimesConstant(ArithVar to,
                                   ArithVar from,
                                   const Rational& m,
                                   CoefficientChangeCallback& cb);

  uint32_t rowComplexity(ArithVar b) const;
  double avgRowComplexity() const;
  void printBasicRow(ArithVar b, std::ostream& out) const;

 private:
  DenseMap<RowIndex> d_basic2RowIndex;
  DenseMap<ArithVar> d_rowIndex2basic;
};

/** The row and column lengths of a tableau. */
class TableauSizes
{
 public:
  explicit TableauSizes(const Tableau* tab) : d_tab(tab) {}
  uint32_t getRowLength(ArithVar b) const { return d_tab->basicRowLength(b); }
  uint32_t getColumnLength(ArithVar x) const { return d_tab->getColLength(x); }

 private:
  const Tableau* d_tab;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
