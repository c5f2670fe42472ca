package pexal;

import java.util.Map;

/** One statistic of a statistics snapshot; independent of the snapshot. */
public class Stat extends AbstractPointer
{
  Stat(long pointer)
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

  public boolean isInternal()
  {
    return isInternal(pointer);
  }

  private native boolean isInternal(long pointer);

  public boolean isDefault()
  {
    return isDefault(pointer);
  }

  private native boolean isDefault(long pointer);

  public boolean isInt()
  {
    return isInt(pointer);
  }

  private native boolean isInt(long pointer);

  public long getInt()
  {
    return getInt(pointer);
  }

  private native long getInt(long pointer);

  public boolean isDouble()
  {
    return isDouble(pointer);
  }

  private native boolean isDouble(long pointer);

  public double getDouble()
  {
    return getDouble(pointer);
  }

  private native double getDouble(long pointer);

  public boolean isString()
  {
    return isString(pointer);
  }

  private native boolean isString(long pointer);

  public String getString()
  {
    return getString(pointer);
  }

  private native String getString(long pointer);

  public boolean isHistogram()
  {
    return isHistogram(pointer);
  }

  private native boolean isHistogram(long pointer);

  public Map<String, Long> getHistogram()
  {
    return getHistogram(pointer);
  }

  private native Map<String, Long> getHistogram(long pointer);
}
