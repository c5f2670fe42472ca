package pexal;

/** A selector of a resolved datatype constructor. */
public class DatatypeSelector extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  DatatypeSelector(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  @Override
  protected native void deletePointer(long pointer);

  @Override
  protected native boolean equals(long pointer1, long pointer2);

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

  public String getName()
  {
    return getName(pointer);
  }

  private native String getName(long pointer);

  public Term getTerm()
  {
    return new Term(d_tm, getTerm(pointer));
  }

  private native long getTerm(long pointer);

  public Term getUpdaterTerm()
  {
    return new Term(d_tm, getUpdaterTerm(pointer));
  }

  private native long getUpdaterTerm(long pointer);

  public Sort getCodomainSort()
  {
    return new Sort(d_tm, getCodomainSort(pointer));
  }

  private native long getCodomainSort(long pointer);
}
