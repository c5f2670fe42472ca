package pexal;

/** Conversions between Java objects and the handle arrays of the natives. */
final class Utils
{
  private Utils() {}

  /**
   * The argument itself; a null argument is refused as the natives refuse
   * null arrays and elements, whatever its type.
   */
  static <T> T nonNull(T argument)
  {
    if (argument == null)
    {
      throw new TOVRAApiException("invalid null argument");
    }
    return argument;
  }

  /** The handle of the object given as an argument; null is refused. */
  static long pointer(AbstractPointer argument)
  {
    return nonNull(argument).getPointer();
  }

  /** The handles of the objects; a null element is refused. */
  static long[] getPointers(AbstractPointer[] objects)
  {
    if (objects == null)
    {
      throw new TOVRAApiException("invalid null array argument");
    }
    long[] pointers = new long[objects.length];
    for (int i = 0; i < objects.length; i++)
    {
      if (objects[i] == null)
      {
        throw new TOVRAApiException("invalid null element at index " + i);
      }
      pointers[i] = objects[i].getPointer();
    }
    return pointers;
  }

  static Term[] getTerms(TermManager tm, long[] pointers)
  {
    Term[] terms = new Term[pointers.length];
    for (int i = 0; i < pointers.length; i++)
    {
      terms[i] = new Term(tm, pointers[i]);
    }
    return terms;
  }

  static Sort[] getSorts(TermManager tm, long[] pointers)
  {
    Sort[] sorts = new Sort[pointers.length];
    for (int i = 0; i < pointers.length; i++)
    {
      sorts[i] = new Sort(tm, pointers[i]);
    }
    return sorts;
  }
}
