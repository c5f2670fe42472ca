package pexal;

/** A syntax-guided synthesis grammar. */
public class Grammar extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  Grammar(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** A second handle of the same grammar. */
  public Grammar(Grammar grammar)
  {
    this(Utils.nonNull(grammar).d_tm, copyGrammar(grammar));
  }

  private static long copyGrammar(Grammar g)
  {
    return Utils.nonNull(g).copyGrammar(g.pointer);
  }

  private native long copyGrammar(long pointer);

  @Override
  protected native void deletePointer(long pointer);

  @Override
  protected native boolean equals(long pointer1, long pointer2);

  @Override
  protected native int hashCode(long pointer);

  @Override
  public String toString()
  {
    return toString(pointer);
  }

  private native String toString(long pointer);

  public boolean isNull()
  {
    return isNull(pointer);
  }

  private native boolean isNull(long pointer);

  public void addRule(Term ntSymbol, Term rule)
  {
    addRule(pointer, Utils.pointer(ntSymbol), Utils.pointer(rule));
  }

  private native void addRule(long pointer, long ntSymbol, long rule);

  public void addRules(Term ntSymbol, Term[] rules)
  {
    addRules(pointer, Utils.pointer(ntSymbol), Utils.getPointers(rules));
  }

  private native void addRules(long pointer, long ntSymbol, long[] rules);

  public void addAnyConstant(Term ntSymbol)
  {
    addAnyConstant(pointer, Utils.pointer(ntSymbol));
  }

  private native void addAnyConstant(long pointer, long ntSymbol);

  public void addAnyVariable(Term ntSymbol)
  {
    addAnyVariable(pointer, Utils.pointer(ntSymbol));
  }

  private native void addAnyVariable(long pointer, long ntSymbol);
}
