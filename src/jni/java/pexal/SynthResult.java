package pexal;

/** The answer of a synthesis check. */
public class SynthResult extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  SynthResult(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null object. */
  public SynthResult()
  {
    this(null, getNullSynthResult());
  }

  private static native long getNullSynthResult();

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

  public boolean hasSolution()
  {
    return hasSolution(pointer);
  }

  private native boolean hasSolution(long pointer);

  public boolean hasNoSolution()
  {
    return hasNoSolution(pointer);
  }

  private native boolean hasNoSolution(long pointer);

  public boolean isUnknown()
  {
    return isUnknown(pointer);
  }

  private native boolean isUnknown(long pointer);
}
