package pexal;

/**
 * A plug-in that the solver asks for lemmas at each check and tells of SAT
 * clauses and theory lemmas. Terms handed to it are its own to close.
 */
public abstract class AbstractPlugin
{
  private final TermManager d_tm;

  public AbstractPlugin(TermManager tm)
  {
    d_tm = tm;
  }

  public TermManager getTermManager()
  {
    return d_tm;
  }

  /** The lemmas to add; none by default. */
  public Term[] check()
  {
    return new Term[0];
  }

  public void notifySatClause(Term clause) {}

  public void notifyTheoryLemma(Term lemma) {}

  public abstract String getName();
}
