package pexal;

import static org.junit.jupiter.api.Assertions.*;
import static pexal.Unbuilt.orSkip;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** Java plug-ins and oracles called by the solver while it checks. */
class CallbackTest
{
  private TermManager d_tm;
  private Solver d_solver;
  private Term d_x;
  private Term d_y;

  @BeforeEach
  void setUp()
  {
    d_tm = new TermManager();
    d_solver = new Solver(d_tm);
    d_solver.setLogic("QF_UF");
    d_x = d_tm.mkConst(d_tm.getBooleanSort(), "x");
    d_y = d_tm.mkConst(d_tm.getBooleanSort(), "y");
  }

  /** Checks x or y, once the plug-ins are added. */
  private Result check()
  {
    d_solver.assertFormula(d_tm.mkTerm(Kind.OR, d_x, d_y));
    return orSkip(() -> d_solver.checkSat());
  }

  @AfterEach
  void tearDown()
  {
    d_tm.close();
  }

  /** A plug-in whose check answers by the function given. */
  private static class TestPlugin extends AbstractPlugin
  {
    interface Check
    {
      Term[] check();
    }

    private final Check d_check;
    int d_calls = 0;

    TestPlugin(TermManager tm, Check check)
    {
      super(tm);
      d_check = check;
    }

    @Override
    public Term[] check()
    {
      d_calls++;
      return d_check.check();
    }

    @Override
    public String getName()
    {
      return "test-plugin";
    }
  }

  @Test
  void pluginIsCalledDuringTheCheck()
  {
    TestPlugin p = new TestPlugin(d_tm, () -> new Term[0]);
    d_solver.addPlugin(p);
    assertTrue(check().isSat());
    assertTrue(p.d_calls > 0);
  }

  @Test
  void pluginLemmasReachTheSolver()
  {
    TestPlugin p = new TestPlugin(d_tm, () -> {
      Term[] lemmas = {d_tm.mkTerm(Kind.NOT, d_x), d_tm.mkTerm(Kind.NOT, d_y)};
      return lemmas;
    });
    d_solver.addPlugin(p);
    assertTrue(check().isUnsat());
    assertTrue(p.d_calls > 0);
  }

  @Test
  void aJavaExceptionInACallbackEndsTheCheck()
  {
    d_solver.addPlugin(new TestPlugin(d_tm, () -> {
      throw new IllegalStateException("boom");
    }));
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> check());
    assertEquals(TOVRAApiException.class, e.getClass());
    assertEquals("the Java callback 'check' threw java.lang.IllegalStateException: boom",
        e.getMessage());
  }

  @Test
  void aNullResultOfACallbackEndsTheCheck()
  {
    d_solver.addPlugin(new TestPlugin(d_tm, () -> null));
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> check());
    assertEquals("invalid null result of 'check'", e.getMessage());

    Solver s = new Solver(d_tm);
    s.setLogic("QF_UF");
    s.addPlugin(new TestPlugin(d_tm, () -> new Term[] {null}));
    s.assertFormula(d_x);
    e = assertThrows(TOVRAApiException.class, () -> orSkip(() -> s.checkSat()));
    assertEquals("invalid null term", e.getMessage());
  }

  @Test
  void oracleIsAppliedToCopiesOfItsArguments()
  {
    Solver s = new Solver(d_tm);
    s.setOption("oracles", "true");
    s.setLogic("UF");
    Sort bool = d_tm.getBooleanSort();
    List<Integer> arities = new ArrayList<>();
    Term f = orSkip(() -> s.declareOracleFun("f", new Sort[] {bool}, bool, args -> {
      arities.add(args.length);
      return d_tm.mkTrue();
    }));
    s.assertFormula(d_tm.mkTerm(Kind.APPLY_UF, f, d_x));
    assertTrue(orSkip(() -> s.checkSat()).isSat());
    assertFalse(arities.isEmpty());
    assertTrue(arities.stream().allMatch(n -> n == 1));
  }

  @Test
  void oracleFailuresEndTheCheck()
  {
    Sort bool = d_tm.getBooleanSort();
    Oracle[] oracles = {args -> null, args -> {
      throw new ArithmeticException("no answer");
    }};
    String[] messages = {"the Java callback 'apply' returned null",
        "the Java callback 'apply' threw java.lang.ArithmeticException: no answer"};
    for (int i = 0; i < oracles.length; i++)
    {
      Solver s = new Solver(d_tm);
      s.setOption("oracles", "true");
      s.setLogic("UF");
      Oracle oracle = oracles[i];
      Term f = orSkip(() -> s.declareOracleFun("f", new Sort[] {bool}, bool, oracle));
      s.assertFormula(d_tm.mkTerm(Kind.APPLY_UF, f, d_x));
      TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> orSkip(() -> s.checkSat()));
      assertEquals(messages[i], e.getMessage());
      s.close();
    }
  }

  @Test
  void closingTheSolverReleasesItsCallbacks() throws InterruptedException
  {
    Solver s = new Solver(d_tm);
    TestPlugin p = new TestPlugin(d_tm, () -> new Term[0]);
    WeakReference<TestPlugin> ref = new WeakReference<>(p);
    s.addPlugin(p);
    s.addPlugin(p);
    p = null;
    System.gc();
    assertNotNull(ref.get());
    s.close();
    for (int i = 0; i < 50 && ref.get() != null; i++)
    {
      System.gc();
      Thread.sleep(10);
    }
    assertNull(ref.get());
  }
}
