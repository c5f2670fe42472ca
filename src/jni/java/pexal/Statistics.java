package pexal;

import java.util.Iterator;
import java.util.Map;
import java.util.NoSuchElementException;

/** A snapshot of the statistics of a solver or a term manager. */
public class Statistics extends AbstractPointer implements Iterable<Map.Entry<String, Stat>>
{
  Statistics(long pointer)
  {
    super(pointer);
  }

  @Override
  protected native void deletePointer(long pointer);

  @Override
  public String toString()
  {
    return toString(pointer);
  }

  private native String toString(long pointer);

  /** The statistic of that name, as a new object. */
  public Stat get(String name)
  {
    return new Stat(get(pointer, name));
  }

  private native long get(long pointer, String name);

  /**
   * Iterates the statistics in name order; internal ones and those at their
   * default value only when asked for. The iteration must end before the
   * snapshot is closed.
   */
  public Iterator<Map.Entry<String, Stat>> iterator(boolean internal, boolean defaulted)
  {
    return new StatIterator(getIteratorOpts(pointer, internal, defaulted));
  }

  @Override
  public Iterator<Map.Entry<String, Stat>> iterator()
  {
    return new StatIterator(getIterator(pointer));
  }

  private native long getIterator(long pointer);

  private native long getIteratorOpts(long pointer, boolean internal, boolean defaulted);

  private native boolean hasNext(long pointer, long iteratorPointer);

  private native Pair<String, Long> getNext(long pointer, long iteratorPointer);

  private native long increment(long pointer, long iteratorPointer);

  private native void deleteIteratorPointer(long iteratorPointer);

  /** Frees its native iterator when it reaches the end. */
  private class StatIterator implements Iterator<Map.Entry<String, Stat>>
  {
    private long d_it;

    StatIterator(long it)
    {
      d_it = it;
    }

    @Override
    public boolean hasNext()
    {
      if (d_it == 0)
      {
        return false;
      }
      if (Statistics.this.hasNext(pointer, d_it))
      {
        return true;
      }
      deleteIteratorPointer(d_it);
      d_it = 0;
      return false;
    }

    @Override
    public Map.Entry<String, Stat> next()
    {
      if (!hasNext())
      {
        throw new NoSuchElementException();
      }
      Pair<String, Long> p = getNext(pointer, d_it);
      long it = d_it;
      // increment frees the handle it is given, also when it throws.
      d_it = 0;
      d_it = increment(pointer, it);
      return new java.util.AbstractMap.SimpleImmutableEntry<>(p.first, new Stat(p.second));
    }
  }
}
