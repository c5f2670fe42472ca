package pexal;

/**
 * A handle whose equality and hash come from the native object, so two
 * handles of the same native object are equal.
 */
abstract class AbstractEquatablePointer extends AbstractPointer
{
  AbstractEquatablePointer(TermManager tm, long pointer)
  {
    super(tm, pointer);
  }

  protected abstract boolean equals(long pointer1, long pointer2);

  protected abstract int hashCode(long pointer);

  /** The bridge class of this object, also when a caller subclasses it. */
  private Class<?> bridgeClass()
  {
    Class<?> c = getClass();
    while (c.getSuperclass() != AbstractEquatablePointer.class)
    {
      c = c.getSuperclass();
    }
    return c;
  }

  @Override
  public boolean equals(Object o)
  {
    if (this == o)
    {
      return true;
    }
    if (!bridgeClass().isInstance(o))
    {
      return false;
    }
    return equals(pointer, ((AbstractEquatablePointer) o).getPointer());
  }

  @Override
  public int hashCode()
  {
    return hashCode(pointer);
  }
}
