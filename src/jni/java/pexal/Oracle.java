package pexal;

/** The values of an oracle function, computed in Java while the solver runs. */
public interface Oracle
{
  /** The value of the function at the arguments; the solver copies it. */
  Term apply(Term[] args) throws Exception;
}
