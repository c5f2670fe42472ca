package pexal;

/** A datatype constructor under construction. */
public class DatatypeConstructorDecl extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  DatatypeConstructorDecl(TermManager tm, long pointer)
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

  public void addSelector(String name, Sort sort)
  {
    addSelector(pointer, name, Utils.pointer(sort));
  }

  private native void addSelector(long pointer, String name, long sort);

  /** A selector whose codomain is the datatype being declared. */
  public void addSelectorSelf(String name)
  {
    addSelectorSelf(pointer, name);
  }

  private native void addSelectorSelf(long pointer, String name);

  /** A selector whose codomain is the datatype named datatypeName. */
  public void addSelectorUnresolved(String name, String datatypeName)
  {
    addSelectorUnresolved(pointer, name, datatypeName);
  }

  private native void addSelectorUnresolved(long pointer, String name, String datatypeName);
}
