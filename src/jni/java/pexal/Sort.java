package pexal;

/** A sort: a handle of a native tovra::Sort. */
public class Sort extends AbstractEquatablePointer implements Comparable<Sort>
{
  private final TermManager d_tm;

  Sort(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null sort. */
  public Sort()
  {
    this(null, getNullSort());
  }

  private static native long getNullSort();

  @Override
  protected native void deletePointer(long pointer);

  private Sort mk(long p)
  {
    return new Sort(d_tm, p);
  }

  @Override
  protected native boolean equals(long pointer1, long pointer2);

  @Override
  public int compareTo(Sort s)
  {
    return compareTo(pointer, Utils.pointer(s));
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

  public SortKind getKind()
  {
    return SortKind.fromInt(getKind(pointer));
  }

  private native int getKind(long pointer);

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

  public boolean isBoolean()
  {
    return isBoolean(pointer);
  }

  private native boolean isBoolean(long pointer);

  public boolean isInteger()
  {
    return isInteger(pointer);
  }

  private native boolean isInteger(long pointer);

  public boolean isReal()
  {
    return isReal(pointer);
  }

  private native boolean isReal(long pointer);

  public boolean isString()
  {
    return isString(pointer);
  }

  private native boolean isString(long pointer);

  public boolean isRegExp()
  {
    return isRegExp(pointer);
  }

  private native boolean isRegExp(long pointer);

  public boolean isRoundingMode()
  {
    return isRoundingMode(pointer);
  }

  private native boolean isRoundingMode(long pointer);

  public boolean isBitVector()
  {
    return isBitVector(pointer);
  }

  private native boolean isBitVector(long pointer);

  public boolean isFiniteField()
  {
    return isFiniteField(pointer);
  }

  private native boolean isFiniteField(long pointer);

  public boolean isFloatingPoint()
  {
    return isFloatingPoint(pointer);
  }

  private native boolean isFloatingPoint(long pointer);

  public boolean isDatatype()
  {
    return isDatatype(pointer);
  }

  private native boolean isDatatype(long pointer);

  public boolean isDatatypeConstructor()
  {
    return isDatatypeConstructor(pointer);
  }

  private native boolean isDatatypeConstructor(long pointer);

  public boolean isDatatypeSelector()
  {
    return isDatatypeSelector(pointer);
  }

  private native boolean isDatatypeSelector(long pointer);

  public boolean isDatatypeTester()
  {
    return isDatatypeTester(pointer);
  }

  private native boolean isDatatypeTester(long pointer);

  public boolean isDatatypeUpdater()
  {
    return isDatatypeUpdater(pointer);
  }

  private native boolean isDatatypeUpdater(long pointer);

  public boolean isFunction()
  {
    return isFunction(pointer);
  }

  private native boolean isFunction(long pointer);

  public boolean isPredicate()
  {
    return isPredicate(pointer);
  }

  private native boolean isPredicate(long pointer);

  public boolean isTuple()
  {
    return isTuple(pointer);
  }

  private native boolean isTuple(long pointer);

  public boolean isNullable()
  {
    return isNullable(pointer);
  }

  private native boolean isNullable(long pointer);

  public boolean isRecord()
  {
    return isRecord(pointer);
  }

  private native boolean isRecord(long pointer);

  public boolean isArray()
  {
    return isArray(pointer);
  }

  private native boolean isArray(long pointer);

  public boolean isSet()
  {
    return isSet(pointer);
  }

  private native boolean isSet(long pointer);

  public boolean isBag()
  {
    return isBag(pointer);
  }

  private native boolean isBag(long pointer);

  public boolean isSequence()
  {
    return isSequence(pointer);
  }

  private native boolean isSequence(long pointer);

  public boolean isAbstract()
  {
    return isAbstract(pointer);
  }

  private native boolean isAbstract(long pointer);

  public boolean isUninterpretedSort()
  {
    return isUninterpretedSort(pointer);
  }

  private native boolean isUninterpretedSort(long pointer);

  public boolean isUninterpretedSortConstructor()
  {
    return isUninterpretedSortConstructor(pointer);
  }

  private native boolean isUninterpretedSortConstructor(long pointer);

  public boolean isInstantiated()
  {
    return isInstantiated(pointer);
  }

  private native boolean isInstantiated(long pointer);

  public Sort getUninterpretedSortConstructor()
  {
    return mk(getUninterpretedSortConstructor(pointer));
  }

  private native long getUninterpretedSortConstructor(long pointer);

  public Sort getDatatypeConstructorCodomainSort()
  {
    return mk(getDatatypeConstructorCodomainSort(pointer));
  }

  private native long getDatatypeConstructorCodomainSort(long pointer);

  public Sort getDatatypeSelectorDomainSort()
  {
    return mk(getDatatypeSelectorDomainSort(pointer));
  }

  private native long getDatatypeSelectorDomainSort(long pointer);

  public Sort getDatatypeSelectorCodomainSort()
  {
    return mk(getDatatypeSelectorCodomainSort(pointer));
  }

  private native long getDatatypeSelectorCodomainSort(long pointer);

  public Sort getDatatypeTesterDomainSort()
  {
    return mk(getDatatypeTesterDomainSort(pointer));
  }

  private native long getDatatypeTesterDomainSort(long pointer);

  public Sort getDatatypeTesterCodomainSort()
  {
    return mk(getDatatypeTesterCodomainSort(pointer));
  }

  private native long getDatatypeTesterCodomainSort(long pointer);

  public Sort getFunctionCodomainSort()
  {
    return mk(getFunctionCodomainSort(pointer));
  }

  private native long getFunctionCodomainSort(long pointer);

  public Sort getArrayIndexSort()
  {
    return mk(getArrayIndexSort(pointer));
  }

  private native long getArrayIndexSort(long pointer);

  public Sort getArrayElementSort()
  {
    return mk(getArrayElementSort(pointer));
  }

  private native long getArrayElementSort(long pointer);

  public Sort getSetElementSort()
  {
    return mk(getSetElementSort(pointer));
  }

  private native long getSetElementSort(long pointer);

  public Sort getBagElementSort()
  {
    return mk(getBagElementSort(pointer));
  }

  private native long getBagElementSort(long pointer);

  public Sort getSequenceElementSort()
  {
    return mk(getSequenceElementSort(pointer));
  }

  private native long getSequenceElementSort(long pointer);

  public Sort getNullableElementSort()
  {
    return mk(getNullableElementSort(pointer));
  }

  private native long getNullableElementSort(long pointer);

  public Sort[] getInstantiatedParameters()
  {
    return Utils.getSorts(d_tm, getInstantiatedParameters(pointer));
  }

  private native long[] getInstantiatedParameters(long pointer);

  public Sort[] getDatatypeConstructorDomainSorts()
  {
    return Utils.getSorts(d_tm, getDatatypeConstructorDomainSorts(pointer));
  }

  private native long[] getDatatypeConstructorDomainSorts(long pointer);

  public Sort[] getFunctionDomainSorts()
  {
    return Utils.getSorts(d_tm, getFunctionDomainSorts(pointer));
  }

  private native long[] getFunctionDomainSorts(long pointer);

  public Sort[] getTupleSorts()
  {
    return Utils.getSorts(d_tm, getTupleSorts(pointer));
  }

  private native long[] getTupleSorts(long pointer);

  public int getDatatypeConstructorArity()
  {
    return getDatatypeConstructorArity(pointer);
  }

  private native int getDatatypeConstructorArity(long pointer);

  public int getFunctionArity()
  {
    return getFunctionArity(pointer);
  }

  private native int getFunctionArity(long pointer);

  public int getUninterpretedSortConstructorArity()
  {
    return getUninterpretedSortConstructorArity(pointer);
  }

  private native int getUninterpretedSortConstructorArity(long pointer);

  public int getDatatypeArity()
  {
    return getDatatypeArity(pointer);
  }

  private native int getDatatypeArity(long pointer);

  public int getTupleLength()
  {
    return getTupleLength(pointer);
  }

  private native int getTupleLength(long pointer);

  public int getBitVectorSize()
  {
    return getBitVectorSize(pointer);
  }

  private native int getBitVectorSize(long pointer);

  public int getFloatingPointExponentSize()
  {
    return getFloatingPointExponentSize(pointer);
  }

  private native int getFloatingPointExponentSize(long pointer);

  public int getFloatingPointSignificandSize()
  {
    return getFloatingPointSignificandSize(pointer);
  }

  private native int getFloatingPointSignificandSize(long pointer);

  public Datatype getDatatype()
  {
    return new Datatype(d_tm, getDatatype(pointer));
  }

  private native long getDatatype(long pointer);

  public SortKind getAbstractedKind()
  {
    return SortKind.fromInt(getAbstractedKind(pointer));
  }

  private native int getAbstractedKind(long pointer);

  /** The size in decimal digits. */
  public String getFiniteFieldSize()
  {
    return getFiniteFieldSize(pointer);
  }

  private native String getFiniteFieldSize(long pointer);

  public Sort instantiate(Sort[] params)
  {
    return mk(instantiate(pointer, Utils.getPointers(params)));
  }

  private native long instantiate(long pointer, long[] params);

  public Sort substitute(Sort sort, Sort replacement)
  {
    return mk(substitute(pointer, Utils.pointer(sort), Utils.pointer(replacement)));
  }

  private native long substitute(long pointer, long sort, long replacement);

  public Sort substitute(Sort[] sorts, Sort[] replacements)
  {
    return mk(substitute(
        pointer, Utils.getPointers(sorts), Utils.getPointers(replacements)));
  }

  private native long substitute(long pointer, long[] sorts, long[] replacements);
}
