package pexal;

/** A datatype under construction. */
public class DatatypeDecl extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  DatatypeDecl(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null object. */
  public DatatypeDecl()
  {
    this(null, getNullDatatypeDecl());
  }

  private static native long getNullDatatypeDecl();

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

  /** Shares ctor: selectors added to it later belong to this datatype. */
  public void addConstructor(DatatypeConstructorDecl ctor)
  {
    addConstructor(pointer, Utils.pointer(ctor));
  }

  private native void addConstructor(long pointer, long ctor);

  public int getNumConstructors()
  {
    return getNumConstructors(pointer);
  }

  private native int getNumConstructors(long pointer);

  public boolean isParametric()
  {
    return isParametric(pointer);
  }

  private native boolean isParametric(long pointer);
}
