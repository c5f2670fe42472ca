#include "theory/arith/linear/tableau.h"

namespace tovra::internal::theory::arith::linear {

void Tableau::addRow(ArithVar b,
                     const std::vector<Rational>& coeffs,
                     const std::vector<ArithVar>& vars)
{
  RowIndex r = requestRowIndex();
  for (size_t i = 0; i < vars.size(); ++i)
  {
    addEntry(r, vars[i], coeffs[i]);
  }
  addEntry(r, b, Rational(-1));
  d_basic2RowIndex.set(b, r);
  d_rowIndex2basic.set(r, b);
  NoEffectCCCB noEffect;
  for (size_t i = 0; i < vars.size(); ++i)
  {
    if (isBasic(vars[i]))
    {
      loadRowIntoBuffer(basicToRowIndex(vars[i]));
      rowPlusBufferTimesConstant(r, coeffs[i], noEffect);
      clearBuffer();
    }
  }
}

void Tableau::removeBasicRow(ArithVar b)
{
  RowIndex r = basicToRowIndex(b);
  for (RowVector::const_iterator i = getRow(r).begin(); !i.atEnd();)
  {
    EntryID id = i.getID();
    ++i;
    removeEntry(id);
  }
  releaseRowIndex(r);
  d_basic2RowIndex.remove(b);
  d_rowIndex2basic.remove(r);
}

void Tableau::rowPivot(ArithVar b, ArithVar x, CoefficientChangeCallback& cb)
{
  RowIndex r = basicToRowIndex(b);
  EntryID xid = ENTRYID_SENTINEL;
  for (RowVector::const_iterator i = getRow(r).begin(); !i.atEnd(); ++i)
  {
    if (i->getColVar() == x)
    {
      xid = i.getID();
      break;
    }
  }
  Rational m = -getEntry(xid).getCoefficient().inverse();
  for (RowVector::const_iterator i = getRow(r).begin(); !i.atEnd(); ++i)
  {
    coefficientOf(i.getID()) *= m;
  }
  d_basic2RowIndex.remove(b);
  d_basic2RowIndex.set(x, r);
  d_rowIndex2basic.set(r, x);
  cb.multiplyRow(r, m.sgn());
}

void Tableau::pivot(ArithVar b, ArithVar x, CoefficientChangeCallback& cb)
{
  RowIndex r = basicToRowIndex(b);
  rowPivot(b, x, cb);
  loadRowIntoBuffer(r);
  Rational c;
  for (ColumnVector::const_iterator i = getColumn(x).begin(); !i.atEnd();)
  {
    RowIndex other = i->getRowIndex();
    const Rational& coeff = i->getCoefficient();
    ++i;
    if (other == r)
    {
      continue;
    }
    c = coeff;
    if (cb.canUseRow(other))
    {
      rowPlusBufferTimesConstant(other, c, cb);
    }
    else
    {
      rowPlusBufferTimesConstant(other, c);
    }
  }
  clearBuffer();
}

void Tableau::substitutePlusTimesConstant(ArithVar to,
                                          ArithVar from,
                                          const Rational& m,
                                          CoefficientChangeCallback& cb)
{
  if (m.isZero())
  {
    return;
  }
  RowIndex r = basicToRowIndex(to);
  addEntry(r, from, m);
  cb.update(r, from, 0, m.sgn());
  loadRowIntoBuffer(basicToRowIndex(from));
  rowPlusBufferTimesConstant(r, m, cb);
  clearBuffer();
}

uint32_t Tableau::rowComplexity(ArithVar b) const
{
  uint32_t sum = 0;
  for (RowVector::const_iterator i = getRowOf(b).begin(); !i.atEnd(); ++i)
  {
    sum += static_cast<uint32_t>(i->getCoefficient().complexity());
  }
  return sum;
}

double Tableau::avgRowComplexity() const
{
  if (getNumBasics() == 0)
  {
    return 0.0;
  }
  double sum = 0;
  for (BasicIterator i = beginBasic(); i != endBasic(); ++i)
  {
    sum += rowComplexity(*i);
  }
  return sum / static_cast<double>(getNumBasics());
}

void Tableau::printBasicRow(ArithVar b, std::ostream& out) const
{
  printRow(basicToRowIndex(b), out);
}

}  // namespace tovra::internal::theory::arith::linear
