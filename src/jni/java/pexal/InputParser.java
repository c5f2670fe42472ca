package pexal;

import pexal.modes.InputLanguage;

/** Reads commands and terms from one input at a time. */
public class InputParser extends AbstractPointer
{
  private final Solver d_solver;
  private final SymbolManager d_sm;
  /** Whether d_sm is the parser's own, freed with it. */
  private final boolean d_ownsSymbolManager;

  public InputParser(Solver solver, SymbolManager sm)
  {
    super(Utils.nonNull(solver).getTermManager(),
        newInputParser(solver.getPointer(), Utils.pointer(sm)));
    d_solver = solver;
    d_sm = sm;
    d_ownsSymbolManager = false;
  }

  /** A parser with a symbol manager of its own. */
  public InputParser(Solver solver)
  {
    super(Utils.nonNull(solver).getTermManager(), newInputParser(solver.getPointer()));
    d_solver = solver;
    d_sm = new SymbolManager(solver.getTermManager(), getSymbolManager(pointer), false);
    d_ownsSymbolManager = true;
  }

  /**
   * The handle of the parser, which reads into its solver and symbol
   * manager: every call is refused once any of the three is closed.
   */
  private long openPointer()
  {
    if (pointer == 0)
    {
      throw new TOVRAApiException("the input parser is closed");
    }
    if (d_solver.getPointer() == 0)
    {
      throw new TOVRAApiException("the solver of the input parser is closed");
    }
    if (d_sm.getPointer() == 0)
    {
      throw new TOVRAApiException("the symbol manager of the input parser is closed");
    }
    return pointer;
  }

  /** The parser's own symbol manager goes with it. */
  @Override
  public void deletePointer()
  {
    super.deletePointer();
    if (d_ownsSymbolManager)
    {
      d_sm.pointer = 0;
    }
  }

  private static native long newInputParser(long solver, long symbolManager);

  private static native long newInputParser(long solver);

  @Override
  protected native void deletePointer(long pointer);

  public Solver getSolver()
  {
    openPointer();
    return d_solver;
  }

  private native long getSolver(long pointer);

  public SymbolManager getSymbolManager()
  {
    openPointer();
    return d_sm;
  }

  private native long getSymbolManager(long pointer);

  public void setFileInput(InputLanguage lang, String fileName)
  {
    setFileInput(openPointer(), Utils.nonNull(lang).getValue(), fileName);
  }

  private native void setFileInput(long pointer, int lang, String fileName);

  public void setStringInput(InputLanguage lang, String input, String name)
  {
    setStringInput(openPointer(), Utils.nonNull(lang).getValue(), input, name);
  }

  private native void setStringInput(long pointer, int lang, String input, String name);

  public void setIncrementalStringInput(InputLanguage lang, String name)
  {
    setIncrementalStringInput(openPointer(), Utils.nonNull(lang).getValue(), name);
  }

  private native void setIncrementalStringInput(long pointer, int lang, String name);

  public void appendIncrementalStringInput(String input)
  {
    appendIncrementalStringInput(openPointer(), input);
  }

  private native void appendIncrementalStringInput(long pointer, String input);

  /** The next command; a null command at the end of the input. */
  public Command nextCommand()
  {
    return new Command(d_solver.getTermManager(), nextCommand(openPointer()));
  }

  private native long nextCommand(long pointer);

  /** The next term; the null term at the end of the input. */
  public Term nextTerm()
  {
    return new Term(d_solver.getTermManager(), nextTerm(openPointer()));
  }

  private native long nextTerm(long pointer);

  public boolean done()
  {
    return done(openPointer());
  }

  private native boolean done(long pointer);
}
