package pexal;

import static org.junit.jupiter.api.Assertions.*;

import java.lang.ref.WeakReference;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** Handles, ownership, strings and the translation of exceptions. */
class BridgeFrameTest
{
  private TermManager d_tm;

  @BeforeEach
  void setUp()
  {
    d_tm = new TermManager();
  }

  @AfterEach
  void tearDown()
  {
    d_tm.close();
  }

  @Test
  void solverKeepsTheTermManagerHandle()
  {
    Solver s = new Solver(d_tm);
    assertEquals(d_tm.getPointer(), s.getTermManagerPointer());
    assertSame(d_tm, s.getTermManager());
  }

  @Test
  void deletePointerIsIdempotent()
  {
    Term t = d_tm.mkTrue();
    Solver s = new Solver(d_tm);
    t.close();
    t.close();
    s.deletePointer();
    s.deletePointer();
    assertEquals(0, t.getPointer());
    assertEquals(0, s.getPointer());
  }

  @Test
  void aFreedObjectIsRefusedNotDereferenced()
  {
    Term t = d_tm.mkTrue();
    t.close();
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> t.toString());
    assertTrue(e.getMessage().startsWith("invalid null handle"), e.getMessage());
  }

  @Test
  void closingTheTermManagerClosesWhatItMade()
  {
    TermManager tm = new TermManager();
    Term t = tm.mkTrue();
    Sort s = tm.getIntegerSort();
    Solver solver = new Solver(tm);
    tm.close();
    assertEquals(0, t.getPointer());
    assertEquals(0, s.getPointer());
    assertEquals(0, solver.getPointer());
    tm.close();
  }

  @Test
  void apiExceptionsKeepTheirMessage()
  {
    TOVRAApiException e =
        assertThrows(TOVRAApiException.class, () -> d_tm.mkBitVectorSort(0));
    assertEquals(TOVRAApiException.class, e.getClass());
    assertFalse(e.getMessage().isEmpty());
  }

  @Test
  void nullArgumentsAreRefused()
  {
    // One rule for every null argument: objects, enumerations, arrays,
    // elements and strings alike.
    Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
    Solver s = new Solver(d_tm);
    Runnable[] calls = {
        () -> d_tm.mkConst(d_tm.getBooleanSort(), null),
        () -> d_tm.mkTuple(null),
        () -> d_tm.mkTuple(new Term[] {null}),
        () -> d_tm.mkInteger((String) null),
        () -> d_tm.mkTerm(Kind.NOT, (Term) null),
        () -> d_tm.mkTerm(Kind.AND, p, null),
        () -> d_tm.mkTerm((Kind) null, p),
        () -> d_tm.mkConst(null, "q"),
        () -> s.assertFormula(null),
        () -> s.checkSatAssuming((Term) null),
        () -> new Solver(null),
        () -> new InputParser(null),
        () -> new InputParser(s, null),
    };
    for (Runnable call : calls)
    {
      assertThrows(TOVRAApiException.class, call::run);
    }
  }

  @Test
  void closedWrappersLeaveTheTermManager()
  {
    // A closed wrapper is not kept until its term manager is closed.
    WeakReference<Term> closed = new WeakReference<>(closedTerm());
    Term open = d_tm.mkTrue();
    for (int i = 0; i < 50 && closed.get() != null; i++)
    {
      System.gc();
    }
    assertNull(closed.get());
    d_tm.close();
    assertEquals(0, open.getPointer());
  }

  private Term closedTerm()
  {
    Term t = d_tm.mkFalse();
    t.close();
    return t;
  }

  @Test
  void symbolsCrossAsUtf8BothWays()
  {
    String[] names = {"x", "\u00e9t\u00e9", "\u03bb\u2192", "\uD83D\uDE00", "\uD800\uDC00", ""};
    for (String name : names)
    {
      Term c = d_tm.mkConst(d_tm.getIntegerSort(), name);
      assertEquals(name, c.getSymbol());
    }
  }

  @Test
  void unpairedSurrogatesBecomeReplacementCharacters()
  {
    Term c = d_tm.mkConst(d_tm.getIntegerSort(), "a\uD800b");
    assertEquals("a\uFFFDb", c.getSymbol());
  }

  @Test
  void pluginsAndOraclesAreChecked()
  {
    Solver s = new Solver(d_tm);
    assertThrows(TOVRAApiException.class, () -> s.addPlugin(null));
    AbstractPlugin p = new AbstractPlugin(d_tm) {
      @Override
      public String getName()
      {
        return "p";
      }
    };
    s.addPlugin(p);
    s.addPlugin(p);
    Sort i = d_tm.getIntegerSort();
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> s.declareOracleFun("f", new Sort[] {i}, i, args -> args[0]));
    assertTrue(e.getMessage().startsWith(
                   "cannot call declareOracleFun unless oracles is enabled "),
        e.getMessage());
    s.close();
  }

  @Test
  void pluginOfAnotherTermManagerIsRefused()
  {
    Solver s = new Solver(d_tm);
    try (TermManager other = new TermManager())
    {
      AbstractPlugin p = new AbstractPlugin(other) {
        @Override
        public String getName()
        {
          return "p";
        }
      };
      assertThrows(TOVRAApiException.class, () -> s.addPlugin(p));
      s.close();
    }
  }
}
