package pexal;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/**
 * Calls a private native method directly, as only a broken caller could:
 * with out-of-range values or handles that the Java classes never pass.
 */
final class Natives
{
  private Natives() {}

  static Object call(Object receiver, String name, Class<?>[] types, Object... args)
      throws Throwable
  {
    Method m = receiver.getClass().getDeclaredMethod(name, types);
    m.setAccessible(true);
    try
    {
      return m.invoke(receiver, args);
    }
    catch (InvocationTargetException e)
    {
      throw e.getCause();
    }
  }
}
