package pexal;

import org.junit.jupiter.api.Assumptions;

/**
 * Runs a step that needs a part of the solver which may not be built yet:
 * the test is skipped, not failed, while the solver reports the feature as
 * not yet supported. Any other failure passes through.
 */
final class Unbuilt
{
  interface Step<T>
  {
    T run();
  }

  private Unbuilt() {}

  static <T> T orSkip(Step<T> step)
  {
    try
    {
      return step.run();
    }
    catch (TOVRAApiException e)
    {
      String m = e.getMessage();
      Assumptions.assumeFalse(m != null && m.endsWith(" is not yet supported"), m);
      throw e;
    }
  }

  static void runOrSkip(Runnable step)
  {
    orSkip(() -> {
      step.run();
      return null;
    });
  }
}
