package pexal;

import pexal.modes.InputLanguage;

/** Reads commands and terms from one input at a time. */
public class InputParser extends AbstractPointer
{
  private final Solver d_solver;
  private final SymbolManager d_sm;

  public InputParser(Solver solver, SymbolManager sm)
  {
    super(solver.getTermManager(), newInputParser(solver.getPointer(), sm.getPointer()));
    d_solver = solver;
    d_sm = sm;
  }

  /** A parser with a symbol manager of its own. */
  public InputParser(Solver solver)
  {
    super(solver.getTermManager(), newInputParser(solver.getPointer()));
    d_solver = solver;
    d_sm = new SymbolManager(solver.getTermManager(), getSymbolManager(pointer), false);
  }

  private static native long newInputParser(long solver, long symbolManager);

  private static native long newInputParser(long solver);

  @Override
  protected native void deletePointer(long pointer);

  public Solver getSolver()
  {
    return d_solver;
  }

  private native long getSolver(long pointer);

  public SymbolManager getSymbolManager()
  {
    return d_sm;
  }

  private native long getSymbolManager(long pointer);

  public void setFileInput(InputLanguage lang, String fileName)
  {
    setFileInput(pointer, lang.getValue(), fileName);
  }

  private native void setFileInput(long pointer, int lang, String fileName);

  public void setStringInput(InputLanguage lang, String input, String name)
  {
    setStringInput(pointer, lang.getValue(), input, name);
  }

  private native void setStringInput(long pointer, int lang, String input, String name);

  public void setIncrementalStringInput(InputLanguage lang, String name)
  {
    setIncrementalStringInput(pointer, lang.getValue(), name);
  }

  private native void setIncrementalStringInput(long pointer, int lang, String name);

  public void appendIncrementalStringInput(String input)
  {
    appendIncrementalStringInput(pointer, input);
  }

  private native void appendIncrementalStringInput(long pointer, String input);

  /** The next command; a null command at the end of the input. */
  public Command nextCommand()
  {
    return new Command(d_solver.getTermManager(), nextCommand(pointer));
  }

  private native long nextCommand(long pointer);

  /** The next term; the null term at the end of the input. */
  public Term nextTerm()
  {
    return new Term(d_solver.getTermManager(), nextTerm(pointer));
  }

  private native long nextTerm(long pointer);

  public boolean done()
  {
    return done(pointer);
  }

  private native boolean done(long pointer);
}
