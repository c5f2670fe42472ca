package pexal;

import java.math.BigInteger;

/** The description of one option of a solver. */
public class OptionInfo extends AbstractPointer
{
  /** The description of the option's value. */
  public abstract class BaseInfo
  {
  }

  /** An option without a value. */
  public class VoidInfo extends BaseInfo
  {
    public VoidInfo() {}
  }

  /** A Boolean or string option. */
  public class ValueInfo<T> extends BaseInfo
  {
    private final T d_defaultValue;
    private final T d_currentValue;

    public ValueInfo(T defaultValue, T currentValue)
    {
      d_defaultValue = defaultValue;
      d_currentValue = currentValue;
    }

    public T getDefaultValue()
    {
      return d_defaultValue;
    }

    public T getCurrentValue()
    {
      return d_currentValue;
    }
  }

  /** A number option; an absent bound is null. */
  public class NumberInfo<T> extends ValueInfo<T>
  {
    private final T d_minimum;
    private final T d_maximum;

    public NumberInfo(T defaultValue, T currentValue, T minimum, T maximum)
    {
      super(defaultValue, currentValue);
      d_minimum = minimum;
      d_maximum = maximum;
    }

    public T getMinimum()
    {
      return d_minimum;
    }

    public T getMaximum()
    {
      return d_maximum;
    }
  }

  /** An option whose value is one of several named modes. */
  public class ModeInfo extends ValueInfo<String>
  {
    private final String[] d_modes;

    public ModeInfo(String defaultValue, String currentValue, String[] modes)
    {
      super(defaultValue, currentValue);
      d_modes = modes;
    }

    public String[] getModes()
    {
      return d_modes;
    }
  }

  OptionInfo(TermManager tm, long pointer)
  {
    super(tm, pointer);
  }

  @Override
  protected native void deletePointer(long pointer);

  @Override
  public String toString()
  {
    return toString(pointer);
  }

  private native String toString(long pointer);

  public String getName()
  {
    return getName(pointer);
  }

  private native String getName(long pointer);

  public String[] getAliases()
  {
    return getAliases(pointer);
  }

  private native String[] getAliases(long pointer);

  public boolean getSetByUser()
  {
    return getSetByUser(pointer);
  }

  private native boolean getSetByUser(long pointer);

  public pexal.modes.OptionCategory getCategory()
  {
    return pexal.modes.OptionCategory.fromInt(getCategory(pointer));
  }

  private native int getCategory(long pointer);

  public BaseInfo getBaseInfo()
  {
    return getBaseInfo(pointer);
  }

  private native BaseInfo getBaseInfo(long pointer);

  public boolean booleanValue()
  {
    return booleanValue(pointer);
  }

  private native boolean booleanValue(long pointer);

  public String stringValue()
  {
    return stringValue(pointer);
  }

  private native String stringValue(long pointer);

  public BigInteger intValue()
  {
    return intValue(pointer);
  }

  private native BigInteger intValue(long pointer);

  public double doubleValue()
  {
    return doubleValue(pointer);
  }

  private native double doubleValue(long pointer);
}
