package pexal;

/** A constructor of a resolved datatype. */
public class DatatypeConstructor extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  DatatypeConstructor(TermManager tm, long pointer)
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

  public Term getInstantiatedTerm(Sort retSort)
  {
    return new Term(d_tm, getInstantiatedTerm(pointer, Utils.pointer(retSort)));
  }

  private native long getInstantiatedTerm(long pointer, long retSort);

  public Term getTesterTerm()
  {
    return new Term(d_tm, getTesterTerm(pointer));
  }

  private native long getTesterTerm(long pointer);

  public int getNumSelectors()
  {
    return getNumSelectors(pointer);
  }

  private native int getNumSelectors(long pointer);

  public DatatypeSelector getSelector(int index)
  {
    return new DatatypeSelector(d_tm, getSelector(pointer, index));
  }

  private native long getSelector(long pointer, int index);

  public DatatypeSelector getSelector(String name)
  {
    return new DatatypeSelector(d_tm, getSelector(pointer, name));
  }

  private native long getSelector(long pointer, String name);
}
