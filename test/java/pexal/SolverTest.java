package pexal;

import static org.junit.jupiter.api.Assertions.*;
import static pexal.Unbuilt.orSkip;
import static pexal.Unbuilt.runOrSkip;

import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import pexal.modes.BlockModelsMode;
import pexal.modes.LearnedLitType;
import pexal.modes.ProofFormat;

/** The solver's settings, declarations, checks, scopes and answers. */
class SolverTest
{
  private TermManager d_tm;
  private Solver d_solver;

  @BeforeEach
  void setUp()
  {
    d_tm = new TermManager();
    d_solver = new Solver(d_tm);
  }

  @AfterEach
  void tearDown()
  {
    d_tm.close();
  }

  @Test
  void logic()
  {
    assertFalse(d_solver.isLogicSet());
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> d_solver.getLogic());
    assertEquals(TOVRAApiException.class, e.getClass());
    assertEquals("invalid call to 'getLogic', logic has not yet been set", e.getMessage());
    d_solver.setLogic("QF_UF");
    assertTrue(d_solver.isLogicSet());
    assertEquals("QF_UF", d_solver.getLogic());
    e = assertThrows(TOVRAApiException.class, () -> d_solver.setLogic("QF_LIA"));
    assertEquals("invalid call to 'setLogic', logic is already set", e.getMessage());
  }

  @Test
  void options()
  {
    d_solver.setOption("produce-models", "true");
    assertEquals("true", d_solver.getOption("produce-models"));
    assertTrue(Arrays.asList(d_solver.getOptionNames()).contains("produce-models"));
  }

  @Test
  void eachExceptionKindReachesJavaAsItsOwnClass()
  {
    // An unknown option: unsupported, which Java sees as recoverable.
    TOVRAApiException unknown = assertThrows(
        TOVRAApiException.class, () -> d_solver.setOption("no-such-option", "1"));
    assertEquals(TOVRAApiRecoverableException.class, unknown.getClass());
    assertTrue(unknown.getMessage().startsWith("unrecognized option: "), unknown.getMessage());
    // A value that the option refuses.
    TOVRAApiException bad = assertThrows(
        TOVRAApiException.class, () -> d_solver.setOption("produce-models", "maybe"));
    assertEquals(TOVRAApiOptionException.class, bad.getClass());
    // A plain API failure.
    TOVRAApiException plain = assertThrows(TOVRAApiException.class, () -> d_solver.getLogic());
    assertEquals(TOVRAApiException.class, plain.getClass());
    assertThrows(TOVRAApiException.class, () -> d_solver.getOptionInfo("no-such-option"));
    // A parse error.
    InputParser p = new InputParser(d_solver);
    p.setStringInput(pexal.modes.InputLanguage.SMT_LIB_2_6, "(assert", "broken");
    TOVRAApiException parse = assertThrows(TOVRAApiException.class, () -> p.nextCommand());
    assertEquals(TOVRAParserException.class, parse.getClass());
  }

  @Test
  void infoAndVersion()
  {
    d_solver.setInfo("source", "a test");
    assertFalse(d_solver.getVersion().isEmpty());
    TOVRAApiException e =
        assertThrows(TOVRAApiException.class, () -> d_solver.getInfo("no-such-flag"));
    assertTrue(e.getMessage().startsWith("unrecognized flag: "), e.getMessage());
    assertThrows(TOVRAApiException.class, () -> d_solver.setInfo("no-such-keyword", "x"));
  }

  @Test
  void checkSatAndValues()
  {
    d_solver.setOption("produce-models", "true");
    d_solver.setLogic("QF_UF");
    Sort u = d_solver.declareSort("U", 0);
    Sort bool = d_tm.getBooleanSort();
    Term f = d_solver.declareFun("f", new Sort[] {u}, u);
    Term p = d_solver.declareFun("p", new Sort[] {u}, bool);
    Term a = d_solver.declareFun("a", new Sort[0], u);
    Term b = d_solver.declareFun("b", new Sort[0], u);
    Term fa = d_tm.mkTerm(Kind.APPLY_UF, f, a);
    d_solver.assertFormula(d_tm.mkTerm(Kind.EQUAL, fa, b));
    d_solver.assertFormula(d_tm.mkTerm(Kind.APPLY_UF, p, b));
    d_solver.assertFormula(d_tm.mkTerm(Kind.NOT, d_tm.mkTerm(Kind.APPLY_UF, p, a)));
    assertEquals(3, d_solver.getAssertions().length);

    Result r = d_solver.checkSat();
    assertTrue(r.isSat(), r.toString());
    assertEquals(d_solver.getValue(fa), d_solver.getValue(b));
    assertNotEquals(d_solver.getValue(a), d_solver.getValue(b));
    Term[] values = d_solver.getValue(new Term[] {fa, b, d_tm.mkTerm(Kind.APPLY_UF, p, b)});
    assertEquals(values[0], values[1]);
    assertEquals(d_tm.mkTrue(), values[2]);
    assertTrue(d_solver.getModelDomainElements(u).length >= 2);
    assertFalse(d_solver.getModel(new Sort[] {u}, new Term[] {a, b}).isEmpty());
  }

  @Test
  void pushPopAndAssumptions()
  {
    d_solver.setOption("incremental", "true");
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    Term notX = d_tm.mkTerm(Kind.NOT, x);
    d_solver.assertFormula(x);
    d_solver.push();
    d_solver.assertFormula(notX);
    assertTrue(d_solver.checkSat().isUnsat());
    d_solver.pop();
    assertTrue(d_solver.checkSat().isSat());
    assertTrue(d_solver.checkSatAssuming(notX).isUnsat());
    assertTrue(d_solver.checkSatAssuming(new Term[] {notX, x}).isUnsat());
    assertTrue(d_solver.checkSatAssuming(new Term[0]).isSat());

    // -1 arrives as the largest unsigned count.
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> d_solver.pop(-1));
    assertEquals("cannot pop beyond first pushed context", e.getMessage());
    d_solver.resetAssertions();
    assertEquals(0, d_solver.getAssertions().length);
  }

  @Test
  void answersInTheWrongStateAreRefused()
  {
    d_solver.setOption("produce-models", "true");
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> d_solver.getUnsatCore());
    assertEquals("cannot get unsat core unless explicitly enabled "
            + "(enable the option produce-unsat-cores)",
        e.getMessage());
    e = assertThrows(TOVRAApiException.class,
        () -> d_solver.getTimeoutCoreAssuming(new Term[0]));
    assertEquals("cannot get timeout core assuming an empty set of assumptions", e.getMessage());
    assertThrows(TOVRAApiRecoverableException.class,
        () -> d_solver.blockModel(BlockModelsMode.LITERALS));
    assertThrows(TOVRAApiException.class,
        () -> d_solver.getLearnedLiterals(LearnedLitType.INPUT));
  }

  @Test
  void proofOptionIsRefusedWhileProofsAreNotBuilt()
  {
    TOVRAApiException e =
        assertThrows(TOVRAApiException.class, () -> d_solver.setOption("produce-proofs", "true"));
    assertEquals("producing proofs is not yet supported", e.getMessage());
    assertEquals("false", d_solver.getOption("produce-proofs"));
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    d_solver.assertFormula(x);
    assertTrue(d_solver.checkSat().isSat());
  }

  @Test
  void unsatCore()
  {
    d_solver.setOption("produce-unsat-cores", "true");
    d_solver.setOption("produce-unsat-assumptions", "true");
    d_solver.setOption("incremental", "true");
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    Term y = d_solver.declareFun("y", new Sort[0], d_tm.getBooleanSort());
    d_solver.assertFormula(x);
    d_solver.assertFormula(y);
    Term notX = d_tm.mkTerm(Kind.NOT, x);
    d_solver.assertFormula(notX);
    assertTrue(d_solver.checkSat().isUnsat());
    assertEquals(Arrays.asList(x, notX), Arrays.asList(d_solver.getUnsatCore()));
    d_solver.resetAssertions();
    d_solver.assertFormula(x);
    Term notY = d_tm.mkTerm(Kind.NOT, y);
    assertTrue(d_solver.checkSatAssuming(new Term[] {notY, notX}).isUnsat());
    assertEquals(Arrays.asList(notX), Arrays.asList(d_solver.getUnsatAssumptions()));
  }

  @Test
  void blockingModelValues()
  {
    d_solver.setOption("produce-models", "true");
    d_solver.setOption("incremental", "true");
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    Term y = d_solver.declareFun("y", new Sort[0], d_tm.getBooleanSort());
    d_solver.assertFormula(d_tm.mkTerm(Kind.OR, x, y));
    d_solver.assertFormula(d_tm.mkTerm(Kind.NOT, x));
    assertTrue(d_solver.checkSat().isSat());
    // y is true in every model: blocking its value leaves none.
    d_solver.blockModelValues(new Term[] {y});
    assertTrue(d_solver.checkSat().isUnsat());
    TOVRAApiException e =
        assertThrows(TOVRAApiException.class, () -> d_solver.blockModelValues(new Term[] {y}));
    assertEquals(TOVRAApiRecoverableException.class, e.getClass());
    assertEquals("can only block model values after SAT or UNKNOWN response.", e.getMessage());
  }

  @Test
  void difficulty()
  {
    d_solver.setOption("produce-difficulty", "true");
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> d_solver.getDifficulty());
    assertEquals(TOVRAApiRecoverableException.class, e.getClass());
    d_solver.assertFormula(x);
    assertTrue(d_solver.checkSat().isSat());
    Map<Term, Term> difficulty = d_solver.getDifficulty();
    for (Term assertion : difficulty.keySet())
    {
      assertEquals(x, assertion);
    }
  }

  @Test
  void timeoutCore()
  {
    d_solver.setOption("produce-unsat-cores", "true");
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    Term notX = d_tm.mkTerm(Kind.NOT, x);
    d_solver.assertFormula(x);
    Pair<Result, Term[]> core = d_solver.getTimeoutCoreAssuming(new Term[] {notX});
    assertTrue(core.first.isUnsat());
    assertTrue(Arrays.asList(core.second).contains(notX));
    core = d_solver.getTimeoutCore();
    assertTrue(core.first.isSat());
    assertEquals(0, core.second.length);
  }

  @Test
  void assertionNamesForProofPrinting() throws Throwable
  {
    Term x = d_tm.mkConst(d_tm.getBooleanSort(), "x");
    Map<Term, String> names = new HashMap<>();
    names.put(x, null);
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> d_solver.proofToString(new Proof(), ProofFormat.DEFAULT, names));
    assertEquals("invalid null assertion name", e.getMessage());

    Class<?>[] types = {long.class, long.class, int.class, Map.class};
    long s = d_solver.getPointer();
    long proof = new Proof().getPointer();
    e = assertThrows(TOVRAApiException.class,
        () -> Natives.call(d_solver, "proofToString", types, s, proof, 5, Map.of("x", "name")));
    assertEquals("expected an object of class pexal.Term", e.getMessage());
    e = assertThrows(TOVRAApiException.class,
        () -> Natives.call(d_solver, "proofToString", types, s, proof, 5, Map.of(x, 1)));
    assertEquals("expected a String as assertion name", e.getMessage());
    e = assertThrows(TOVRAApiException.class,
        () -> Natives.call(d_solver, "proofToString", types, s, proof, 5, null));
    assertEquals("invalid null map argument", e.getMessage());
  }

  @Test
  void declarationsAndDefinitions()
  {
    d_solver.setLogic("QF_UF");
    Sort u = d_solver.declareSort("U", 0);
    assertNotEquals(u, d_solver.declareSort("U", 0, true));
    assertEquals(d_solver.declareSort("T", 0, false), d_solver.declareSort("T", 0, false));
    assertEquals(d_solver.declareFun("c", new Sort[0], u, false),
        d_solver.declareFun("c", new Sort[0], u, false));
    assertNotEquals(d_solver.declareFun("d", new Sort[0], u), d_solver.declareFun("d", new Sort[0], u));

    Term f = d_solver.declareFun("f", new Sort[] {u}, u);
    Term g = d_solver.declareFun("g", new Sort[] {u}, u);
    Term v = d_tm.mkVar(u, "v");
    Term w = d_tm.mkVar(u, "w");
    Term twice = d_solver.defineFun(
        "twice", new Term[] {v}, u, d_tm.mkTerm(Kind.APPLY_UF, f, d_tm.mkTerm(Kind.APPLY_UF, f, v)), false);
    assertEquals("twice", twice.getSymbol());
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> d_solver.defineFun("bad", new Term[] {d_tm.mkConst(u, "k")}, u, v, false));
    assertTrue(e.getMessage().contains("bound variable"), e.getMessage());
  }

  @Test
  void recursiveDefinitions()
  {
    d_solver.setLogic("UF");
    Sort u = d_solver.declareSort("U", 0);
    Term f = d_solver.declareFun("f", new Sort[] {u}, u);
    Term g = d_solver.declareFun("g", new Sort[] {u}, u);
    Term v = d_tm.mkVar(u, "v");
    Term w = d_tm.mkVar(u, "w");
    runOrSkip(() -> d_solver.defineFunsRec(new Term[] {f, g}, new Term[][] {{v}, {w}},
        new Term[] {d_tm.mkTerm(Kind.APPLY_UF, g, v), w}, false));
    Term h = d_solver.defineFunRec("h", new Term[] {v}, u, v, false);
    assertEquals("h", h.getSymbol());
    Term k = d_solver.declareFun("k", new Sort[] {u}, u);
    assertEquals(k, d_solver.defineFunRec(k, new Term[] {v}, v, false));
    assertThrows(TOVRAApiException.class, () -> d_solver.defineFunsRec(
        new Term[] {f}, new Term[][] {null}, new Term[] {v}, false));
  }

  @Test
  void simplify()
  {
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    Term t = d_tm.mkTerm(Kind.AND, x, d_tm.mkTrue());
    assertEquals(d_solver.simplify(t), d_solver.simplify(t, false));
  }

  @Test
  void synthesisAndDerivedQueriesNeedTheirOptions()
  {
    d_solver.setLogic("QF_UF");
    Sort bool = d_tm.getBooleanSort();
    Term x = d_tm.mkConst(bool, "x");
    Term v = d_tm.mkVar(bool, "v");
    Executable[] refused = {
        () -> d_solver.declareSygusVar("s", bool),
        () -> d_solver.synthFun("g", new Term[] {v}, bool),
        () -> d_solver.addSygusConstraint(x),
        () -> d_solver.addSygusAssume(x),
        () -> d_solver.addSygusInvConstraint(x, x, x, x),
        () -> d_solver.checkSynth(),
        () -> d_solver.getSynthSolution(x),
        () -> d_solver.getInterpolant(x),
        () -> d_solver.getAbduct(x),
        () -> d_solver.getInterpolantNext(),
        () -> d_solver.getAbductNext(),
        () -> d_solver.getValueSepHeap(),
        () -> d_solver.declareSepHeap(bool, bool),
    };
    for (Executable e : refused)
    {
      assertThrows(TOVRAApiException.class, e);
    }
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> d_solver.mkGrammar(new Term[] {x}, new Term[] {v}));
    assertEquals(TOVRAApiException.class, e.getClass());
  }

  @Test
  void driverOptionsBelongToTheSolver() throws Throwable
  {
    Class<?>[] one = {long.class};
    long s = d_solver.getPointer();
    Object first = Natives.call(d_solver, "getDriverOptions", one, s);
    assertNotEquals(0L, first);
    assertEquals(first, Natives.call(d_solver, "getDriverOptions", one, s));
  }

  @Test
  void enumerationValuesOutOfRangeAreRefused()
  {
    long s = d_solver.getPointer();
    Class<?>[] longInt = {long.class, int.class};
    for (int value : new int[] {-1, 7})
    {
      TOVRAApiException e = assertThrows(TOVRAApiException.class,
          () -> Natives.call(d_solver, "getLearnedLiterals", longInt, s, value));
      assertEquals("invalid learned literal type " + value, e.getMessage());
    }
    assertThrows(TOVRAApiException.class,
        () -> Natives.call(d_solver, "blockModel", longInt, s, 2));
    assertThrows(TOVRAApiException.class,
        () -> Natives.call(d_solver, "findSynth", longInt, s, 5));
    assertThrows(TOVRAApiException.class,
        () -> Natives.call(d_solver, "getProof", longInt, s, 5));
  }
}
