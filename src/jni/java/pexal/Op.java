package pexal;

/** An operator: a kind with optional indices. */
public class Op extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  Op(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null object. */
  public Op()
  {
    this(null, getNullOp());
  }

  private static native long getNullOp();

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

  public Kind getKind()
  {
    return Kind.fromInt(getKind(pointer));
  }

  private native int getKind(long pointer);

  public boolean isIndexed()
  {
    return isIndexed(pointer);
  }

  private native boolean isIndexed(long pointer);

  public int getNumIndices()
  {
    return getNumIndices(pointer);
  }

  private native int getNumIndices(long pointer);

  /** The index at position i, as an integer term. */
  public Term get(int i)
  {
    return new Term(d_tm, get(pointer, i));
  }

  private native long get(long pointer, int i);
}
