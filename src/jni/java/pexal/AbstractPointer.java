package pexal;

/**
 * A Java object that owns one native object through its handle. The handle
 * is freed once, by close() or deletePointer(); later calls do nothing, and
 * a freed object passes the handle 0, which the natives refuse.
 */
abstract class AbstractPointer implements AutoCloseable
{
  static
  {
    System.loadLibrary("tovrajni");
  }

  protected long pointer;
  /** The term manager that frees this object when it is closed, if any. */
  private TermManager d_registry;
  /** The neighbours of this object in its term manager's list. */
  AbstractPointer d_older;
  AbstractPointer d_newer;

  AbstractPointer(long pointer)
  {
    this.pointer = pointer;
  }

  /** An object that its term manager frees when it is closed itself. */
  AbstractPointer(TermManager tm, long pointer)
  {
    this(pointer);
    if (tm != null && pointer != 0)
    {
      d_registry = tm;
      tm.register(this);
    }
  }

  public long getPointer()
  {
    return pointer;
  }

  /** Frees the native object of the handle. */
  protected abstract void deletePointer(long pointer);

  public void deletePointer()
  {
    if (pointer != 0)
    {
      long p = pointer;
      pointer = 0;
      // A closed object is no longer the term manager's business.
      if (d_registry != null)
      {
        d_registry.unregister(this);
        d_registry = null;
      }
      deletePointer(p);
    }
  }

  @Override
  public void close()
  {
    deletePointer();
  }
}
