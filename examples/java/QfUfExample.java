import pexal.Kind;
import pexal.Result;
import pexal.Solver;
import pexal.Sort;
import pexal.Term;
import pexal.TermManager;

/**
 * Solves a small problem over an uninterpreted sort and function, and
 * prints the answer and the model:
 *   f(a) = b, f(b) = a, a != b, f(f(a)) = a
 */
public class QfUfExample
{
  public static void main(String[] args)
  {
    // Closing the term manager frees the solver and every term made on it.
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setOption("produce-models", "true");
      solver.setLogic("QF_UF");

      Sort u = solver.declareSort("U", 0);
      Term f = solver.declareFun("f", new Sort[] {u}, u);
      Term a = solver.declareFun("a", new Sort[0], u);
      Term b = solver.declareFun("b", new Sort[0], u);
      Term fa = tm.mkTerm(Kind.APPLY_UF, f, a);
      Term fb = tm.mkTerm(Kind.APPLY_UF, f, b);

      solver.assertFormula(tm.mkTerm(Kind.EQUAL, fa, b));
      solver.assertFormula(tm.mkTerm(Kind.EQUAL, fb, a));
      solver.assertFormula(tm.mkTerm(Kind.DISTINCT, a, b));
      solver.assertFormula(tm.mkTerm(Kind.EQUAL, tm.mkTerm(Kind.APPLY_UF, f, fa), a));

      Result r = solver.checkSat();
      System.out.println(r);
      if (r.isSat())
      {
        for (Term t : new Term[] {a, b, fa, fb})
        {
          System.out.println(t + " = " + solver.getValue(t));
        }
        System.out.print(solver.getModel(new Sort[] {u}, new Term[] {a, b, f}));
      }
    }
  }
}
