package pexal;

/** The answer of a satisfiability check. */
public class Result extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  Result(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null object. */
  public Result()
  {
    this(null, getNullResult());
  }

  private static native long getNullResult();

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

  public boolean isSat()
  {
    return isSat(pointer);
  }

  private native boolean isSat(long pointer);

  public boolean isUnsat()
  {
    return isUnsat(pointer);
  }

  private native boolean isUnsat(long pointer);

  public boolean isUnknown()
  {
    return isUnknown(pointer);
  }

  private native boolean isUnknown(long pointer);

  public UnknownExplanation getUnknownExplanation()
  {
    return UnknownExplanation.fromInt(getUnknownExplanation(pointer));
  }

  private native int getUnknownExplanation(long pointer);
}
