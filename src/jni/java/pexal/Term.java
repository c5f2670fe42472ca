package pexal;

import java.math.BigInteger;
import java.util.Iterator;
import java.util.NoSuchElementException;

/** A term: a handle of a native tovra::Term. */
public class Term extends AbstractEquatablePointer implements Comparable<Term>, Iterable<Term>
{
  private final TermManager d_tm;

  /** A term owning the handle, as the callbacks of the solver make them. */
  public Term(long pointer)
  {
    this(null, pointer);
  }

  Term(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null term. */
  public Term()
  {
    this(null, getNullTerm());
  }

  private static native long getNullTerm();

  @Override
  protected native void deletePointer(long pointer);

  private Term mk(long p)
  {
    return new Term(d_tm, p);
  }

  @Override
  protected native boolean equals(long pointer1, long pointer2);

  @Override
  public int compareTo(Term t)
  {
    return compareTo(pointer, Utils.pointer(t));
  }

  private native int compareTo(long pointer1, long pointer2);

  @Override
  protected native int hashCode(long pointer);

  @Override
  public String toString()
  {
    return toString(pointer);
  }

  private native String toString(long pointer);

  public boolean isNull()
  {
    return isNull(pointer);
  }

  private native boolean isNull(long pointer);

  public long getId()
  {
    return getId(pointer);
  }

  private native long getId(long pointer);

  public Kind getKind()
  {
    return Kind.fromInt(getKind(pointer));
  }

  private native int getKind(long pointer);

  public Sort getSort()
  {
    return new Sort(d_tm, getSort(pointer));
  }

  private native long getSort(long pointer);

  public int getNumChildren()
  {
    return getNumChildren(pointer);
  }

  private native int getNumChildren(long pointer);

  public Term getChild(int index)
  {
    return mk(getChild(pointer, index));
  }

  private native long getChild(long pointer, int index);

  public boolean hasOp()
  {
    return hasOp(pointer);
  }

  private native boolean hasOp(long pointer);

  public Op getOp()
  {
    return new Op(d_tm, getOp(pointer));
  }

  private native long getOp(long pointer);

  public boolean hasSymbol()
  {
    return hasSymbol(pointer);
  }

  private native boolean hasSymbol(long pointer);

  public String getSymbol()
  {
    return getSymbol(pointer);
  }

  private native String getSymbol(long pointer);

  /** Iterates the children; each one is a new term. */
  @Override
  public Iterator<Term> iterator()
  {
    final int first = (int) iterator(pointer);
    return new Iterator<Term>() {
      private int d_pos = first;

      @Override
      public boolean hasNext()
      {
        return d_pos < getNumChildren();
      }

      @Override
      public Term next()
      {
        if (!hasNext())
        {
          throw new NoSuchElementException();
        }
        return getChild(d_pos++);
      }
    };
  }

  /** The position of the first child. */
  private native long iterator(long pointer);

  public Term substitute(Term term, Term replacement)
  {
    return mk(substitute(pointer, Utils.pointer(term), Utils.pointer(replacement)));
  }

  private native long substitute(long pointer, long term, long replacement);

  public Term substitute(Term[] terms, Term[] replacements)
  {
    return mk(substitute(
        pointer, Utils.getPointers(terms), Utils.getPointers(replacements)));
  }

  private native long substitute(long pointer, long[] terms, long[] replacements);

  public Term notTerm()
  {
    return mk(notTerm(pointer));
  }

  private native long notTerm(long pointer);

  public Term andTerm(Term t)
  {
    return mk(andTerm(pointer, Utils.pointer(t)));
  }

  private native long andTerm(long pointer, long other);

  public Term orTerm(Term t)
  {
    return mk(orTerm(pointer, Utils.pointer(t)));
  }

  private native long orTerm(long pointer, long other);

  public Term xorTerm(Term t)
  {
    return mk(xorTerm(pointer, Utils.pointer(t)));
  }

  private native long xorTerm(long pointer, long other);

  public Term eqTerm(Term t)
  {
    return mk(eqTerm(pointer, Utils.pointer(t)));
  }

  private native long eqTerm(long pointer, long other);

  public Term impTerm(Term t)
  {
    return mk(impTerm(pointer, Utils.pointer(t)));
  }

  private native long impTerm(long pointer, long other);

  public Term iteTerm(Term thenTerm, Term elseTerm)
  {
    return mk(iteTerm(pointer, Utils.pointer(thenTerm), Utils.pointer(elseTerm)));
  }

  private native long iteTerm(long pointer, long thenTerm, long elseTerm);

  public boolean isConstArray()
  {
    return isConstArray(pointer);
  }

  private native boolean isConstArray(long pointer);

  public Term getConstArrayBase()
  {
    return mk(getConstArrayBase(pointer));
  }

  private native long getConstArrayBase(long pointer);

  public int getRealOrIntegerValueSign()
  {
    return getRealOrIntegerValueSign(pointer);
  }

  private native int getRealOrIntegerValueSign(long pointer);

  public boolean isIntegerValue()
  {
    return isIntegerValue(pointer);
  }

  private native boolean isIntegerValue(long pointer);

  public BigInteger getIntegerValue()
  {
    return new BigInteger(getIntegerValue(pointer));
  }

  private native String getIntegerValue(long pointer);

  public boolean isStringValue()
  {
    return isStringValue(pointer);
  }

  private native boolean isStringValue(long pointer);

  public String getStringValue()
  {
    return getStringValue(pointer);
  }

  private native String getStringValue(long pointer);

  public boolean isRealValue()
  {
    return isRealValue(pointer);
  }

  private native boolean isRealValue(long pointer);

  /** Numerator "/" denominator. */
  public String getRealValue()
  {
    return getRealValue(pointer);
  }

  private native String getRealValue(long pointer);

  public boolean isBooleanValue()
  {
    return isBooleanValue(pointer);
  }

  private native boolean isBooleanValue(long pointer);

  public boolean getBooleanValue()
  {
    return getBooleanValue(pointer);
  }

  private native boolean getBooleanValue(long pointer);

  public boolean isBitVectorValue()
  {
    return isBitVectorValue(pointer);
  }

  private native boolean isBitVectorValue(long pointer);

  public String getBitVectorValue()
  {
    return getBitVectorValue(2);
  }

  public String getBitVectorValue(int base)
  {
    return getBitVectorValue(pointer, base);
  }

  private native String getBitVectorValue(long pointer, int base);

  public boolean isFiniteFieldValue()
  {
    return isFiniteFieldValue(pointer);
  }

  private native boolean isFiniteFieldValue(long pointer);

  public String getFiniteFieldValue()
  {
    return getFiniteFieldValue(pointer);
  }

  private native String getFiniteFieldValue(long pointer);

  public boolean isUninterpretedSortValue()
  {
    return isUninterpretedSortValue(pointer);
  }

  private native boolean isUninterpretedSortValue(long pointer);

  public String getUninterpretedSortValue()
  {
    return getUninterpretedSortValue(pointer);
  }

  private native String getUninterpretedSortValue(long pointer);

  public boolean isRoundingModeValue()
  {
    return isRoundingModeValue(pointer);
  }

  private native boolean isRoundingModeValue(long pointer);

  public RoundingMode getRoundingModeValue()
  {
    return RoundingMode.fromInt(getRoundingModeValue(pointer));
  }

  private native int getRoundingModeValue(long pointer);

  public boolean isTupleValue()
  {
    return isTupleValue(pointer);
  }

  private native boolean isTupleValue(long pointer);

  public Term[] getTupleValue()
  {
    return Utils.getTerms(d_tm, getTupleValue(pointer));
  }

  private native long[] getTupleValue(long pointer);

  public boolean isFloatingPointPosZero()
  {
    return isFloatingPointPosZero(pointer);
  }

  private native boolean isFloatingPointPosZero(long pointer);

  public boolean isFloatingPointNegZero()
  {
    return isFloatingPointNegZero(pointer);
  }

  private native boolean isFloatingPointNegZero(long pointer);

  public boolean isFloatingPointPosInf()
  {
    return isFloatingPointPosInf(pointer);
  }

  private native boolean isFloatingPointPosInf(long pointer);

  public boolean isFloatingPointNegInf()
  {
    return isFloatingPointNegInf(pointer);
  }

  private native boolean isFloatingPointNegInf(long pointer);

  public boolean isFloatingPointNaN()
  {
    return isFloatingPointNaN(pointer);
  }

  private native boolean isFloatingPointNaN(long pointer);

  public boolean isFloatingPointValue()
  {
    return isFloatingPointValue(pointer);
  }

  private native boolean isFloatingPointValue(long pointer);

  /** Exponent width, significand width and the IEEE bit pattern. */
  public Triplet<Long, Long, Term> getFloatingPointValue()
  {
    Triplet<String, String, Long> t = getFloatingPointValue(pointer);
    return new Triplet<>(Long.valueOf(t.first), Long.valueOf(t.second), mk(t.third));
  }

  private native Triplet<String, String, Long> getFloatingPointValue(long pointer);

  public boolean isSetValue()
  {
    return isSetValue(pointer);
  }

  private native boolean isSetValue(long pointer);

  public Term[] getSetValue()
  {
    return Utils.getTerms(d_tm, getSetValue(pointer));
  }

  private native long[] getSetValue(long pointer);

  public boolean isSequenceValue()
  {
    return isSequenceValue(pointer);
  }

  private native boolean isSequenceValue(long pointer);

  public Term[] getSequenceValue()
  {
    return Utils.getTerms(d_tm, getSequenceValue(pointer));
  }

  private native long[] getSequenceValue(long pointer);

  public boolean isCardinalityConstraint()
  {
    return isCardinalityConstraint(pointer);
  }

  private native boolean isCardinalityConstraint(long pointer);

  public Pair<Sort, BigInteger> getCardinalityConstraint()
  {
    Pair<Long, BigInteger> p = getCardinalityConstraint(pointer);
    return new Pair<>(new Sort(d_tm, p.first), p.second);
  }

  private native Pair<Long, BigInteger> getCardinalityConstraint(long pointer);

  public boolean isRealAlgebraicNumber()
  {
    return isRealAlgebraicNumber(pointer);
  }

  private native boolean isRealAlgebraicNumber(long pointer);

  public Term getRealAlgebraicNumberDefiningPolynomial(Term v)
  {
    return mk(getRealAlgebraicNumberDefiningPolynomial(pointer, Utils.pointer(v)));
  }

  private native long getRealAlgebraicNumberDefiningPolynomial(long pointer, long v);

  public Term getRealAlgebraicNumberLowerBound()
  {
    return mk(getRealAlgebraicNumberLowerBound(pointer));
  }

  private native long getRealAlgebraicNumberLowerBound(long pointer);

  public Term getRealAlgebraicNumberUpperBound()
  {
    return mk(getRealAlgebraicNumberUpperBound(pointer));
  }

  private native long getRealAlgebraicNumberUpperBound(long pointer);

  public boolean isSkolem()
  {
    return isSkolem(pointer);
  }

  private native boolean isSkolem(long pointer);

  public SkolemId getSkolemId()
  {
    return SkolemId.fromInt(getSkolemId(pointer));
  }

  private native int getSkolemId(long pointer);

  public Term[] getSkolemIndices()
  {
    return Utils.getTerms(d_tm, getSkolemIndices(pointer));
  }

  private native long[] getSkolemIndices(long pointer);
}
