package pexal;

/** One parsed command, run against a solver and a symbol manager. */
public class Command extends AbstractPointer
{
  Command(TermManager tm, long pointer)
  {
    super(tm, pointer);
  }

  @Override
  protected native void deletePointer(long pointer);

  /** Runs the command; what it prints. */
  public String invoke(Solver solver, SymbolManager sm)
  {
    return invoke(pointer, Utils.pointer(solver), Utils.pointer(sm));
  }

  private native String invoke(long pointer, long solver, long symbolManager);

  @Override
  public String toString()
  {
    return toString(pointer);
  }

  private native String toString(long pointer);

  public String getCommandName()
  {
    return getCommandName(pointer);
  }

  private native String getCommandName(long pointer);

  public boolean isNull()
  {
    return isNull(pointer);
  }

  private native boolean isNull(long pointer);
}
