package pexal;

import java.util.HashMap;
import java.util.Map;

/** The declarations, names and logic that parsed commands share. */
public class SymbolManager extends AbstractPointer
{
  private final TermManager d_tm;
  private final boolean d_owned;

  public SymbolManager(TermManager tm)
  {
    super(tm, newSymbolManager(Utils.pointer(tm)));
    d_tm = tm;
    d_owned = true;
  }

  /** The symbol manager that an input parser made and owns. */
  SymbolManager(TermManager tm, long pointer, boolean owned)
  {
    super(pointer);
    d_tm = tm;
    d_owned = owned;
  }

  private static native long newSymbolManager(long termManager);

  @Override
  public void deletePointer()
  {
    if (d_owned)
    {
      super.deletePointer();
    }
  }

  @Override
  protected native void deletePointer(long pointer);

  public boolean isLogicSet()
  {
    return isLogicSet(pointer);
  }

  private native boolean isLogicSet(long pointer);

  public String getLogic()
  {
    return getLogic(pointer);
  }

  private native String getLogic(long pointer);

  public Sort[] getDeclaredSorts()
  {
    return Utils.getSorts(d_tm, getDeclaredSorts(pointer));
  }

  private native long[] getDeclaredSorts(long pointer);

  public Term[] getDeclaredTerms()
  {
    return Utils.getTerms(d_tm, getDeclaredTerms(pointer));
  }

  private native long[] getDeclaredTerms(long pointer);

  public Map<Term, String> getNamedTerms()
  {
    Map<Term, String> result = new HashMap<>();
    for (Map.Entry<Long, String> e : getNamedTerms(pointer).entrySet())
    {
      result.put(new Term(d_tm, e.getKey()), e.getValue());
    }
    return result;
  }

  private native Map<Long, String> getNamedTerms(long pointer);
}
