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

  AbstractPointer(long pointer)
  {
    this.pointer = pointer;
  }

  /** An object that its term manager frees when it is closed itself. */
  AbstractPointer(TermManager tm, long pointer)
  {
    this(pointer);
    if (tm != null)
    {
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
      deletePointer(p);
    }
  }

  @Override
  public void close()
  {
    deletePointer();
  }
}
