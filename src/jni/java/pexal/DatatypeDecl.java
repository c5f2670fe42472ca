package pexal;

/** A datatype under construction. */
public class DatatypeDecl extends AbstractPointer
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
  public boolean equals(Object o)
  {
    if (this == o)
    {
      return true;
    }
    if (!(o instanceof DatatypeDecl))
    {
      return false;
    }
    return equals(pointer, ((DatatypeDecl) o).getPointer());
  }

  private native boolean equals(long pointer1, long pointer2);

  @Override
  public int hashCode()
  {
    return hashCode(pointer);
  }

  private native int hashCode(long pointer);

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
    addConstructor(pointer, ctor.getPointer());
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
