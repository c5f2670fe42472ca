package pexal;

/** A resolved datatype: a handle of a native tovra::Datatype. */
public class Datatype extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  Datatype(TermManager tm, long pointer)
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

  public int getNumConstructors()
  {
    return getNumConstructors(pointer);
  }

  private native int getNumConstructors(long pointer);

  public DatatypeConstructor getConstructor(int index)
  {
    return new DatatypeConstructor(d_tm, getConstructor(pointer, index));
  }

  private native long getConstructor(long pointer, int index);

  public DatatypeConstructor getConstructor(String name)
  {
    return new DatatypeConstructor(d_tm, getConstructor(pointer, name));
  }

  private native long getConstructor(long pointer, String name);

  public Sort[] getParameters()
  {
    return Utils.getSorts(d_tm, getParameters(pointer));
  }

  private native long[] getParameters(long pointer);

  public boolean isParametric()
  {
    return isParametric(pointer);
  }

  private native boolean isParametric(long pointer);

  public boolean isCodatatype()
  {
    return isCodatatype(pointer);
  }

  private native boolean isCodatatype(long pointer);

  public boolean isTuple()
  {
    return isTuple(pointer);
  }

  private native boolean isTuple(long pointer);

  public boolean isRecord()
  {
    return isRecord(pointer);
  }

  private native boolean isRecord(long pointer);

  public boolean isFinite()
  {
    return isFinite(pointer);
  }

  private native boolean isFinite(long pointer);

  public boolean isWellFounded()
  {
    return isWellFounded(pointer);
  }

  private native boolean isWellFounded(long pointer);
}
