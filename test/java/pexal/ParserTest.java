package pexal;

import static org.junit.jupiter.api.Assertions.*;
import static pexal.Unbuilt.orSkip;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import pexal.modes.InputLanguage;

/** SMT-LIB text read into commands and terms and run on a solver. */
class ParserTest
{
  private TermManager d_tm;
  private Solver d_solver;
  private SymbolManager d_sm;
  private InputParser d_parser;

  @BeforeEach
  void setUp()
  {
    d_tm = new TermManager();
    d_solver = new Solver(d_tm);
    d_sm = new SymbolManager(d_tm);
    d_parser = new InputParser(d_solver, d_sm);
  }

  @AfterEach
  void tearDown()
  {
    d_parser.close();
    d_sm.close();
    d_tm.close();
  }

  /** Runs every remaining command; what each printed, in order. */
  private List<String> runAll(InputParser parser)
  {
    List<String> out = new ArrayList<>();
    while (true)
    {
      Command c = parser.nextCommand();
      if (c.isNull())
      {
        return out;
      }
      out.add(orSkip(() -> c.invoke(d_solver, d_sm)));
      c.close();
    }
  }

  @Test
  void closedOwnersAreRefusedNotDereferenced()
  {
    // A parser over a closed solver or symbol manager refuses every call.
    Solver solver = new Solver(d_tm);
    SymbolManager sm = new SymbolManager(d_tm);
    InputParser parser = new InputParser(solver, sm);
    parser.setStringInput(InputLanguage.SMT_LIB_2_6, "(set-logic QF_UF)", "a");
    solver.close();
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> parser.nextCommand());
    assertEquals("the solver of the input parser is closed", e.getMessage());
    SymbolManager sm2 = new SymbolManager(d_tm);
    InputParser parser2 = new InputParser(d_solver, sm2);
    sm2.close();
    e = assertThrows(TOVRAApiException.class, () -> parser2.nextCommand());
    assertEquals("the symbol manager of the input parser is closed", e.getMessage());
    // The symbol manager a parser made goes with the parser.
    InputParser own = new InputParser(d_solver);
    SymbolManager ownSm = own.getSymbolManager();
    own.close();
    e = assertThrows(TOVRAApiException.class, () -> own.getSymbolManager());
    assertEquals("the input parser is closed", e.getMessage());
    assertThrows(TOVRAApiException.class, () -> ownSm.getDeclaredTerms());
    assertThrows(TOVRAApiException.class, () -> own.nextCommand());
    parser.close();
    parser2.close();
    sm.close();
  }

  @Test
  void scriptAnswersSat()
  {
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6,
        "(set-logic QF_UF)(declare-sort U 0)(declare-fun f (U) U)(declare-const a U)"
            + "(assert (! (= (f a) a) :named fixpoint))(check-sat)",
        "script");
    List<String> out = runAll(d_parser);
    assertEquals(List.of("", "", "", "", "", "sat\n"), out);
    assertTrue(d_parser.done());
    assertTrue(d_sm.isLogicSet());
    assertEquals("QF_UF", d_sm.getLogic());
    assertEquals(1, d_sm.getDeclaredSorts().length);
    assertEquals(2, d_sm.getDeclaredTerms().length);
    Map<Term, String> named = d_sm.getNamedTerms();
    assertEquals(1, named.size());
    assertEquals("fixpoint", named.values().iterator().next());
    assertEquals(Kind.EQUAL, named.keySet().iterator().next().getKind());
  }

  @Test
  void commandsOfAnInput()
  {
    assertTrue(d_parser.done());
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6,
        "(declare-fun x () Bool)(check-sat)", "two commands");
    assertFalse(d_parser.done());
    Command declare = d_parser.nextCommand();
    assertEquals("declare-fun", declare.getCommandName());
    assertFalse(declare.isNull());
    assertEquals("check-sat", d_parser.nextCommand().getCommandName());
    Command end = d_parser.nextCommand();
    assertTrue(end.isNull());
    assertTrue(d_parser.done());
    assertEquals("null", end.toString());
    assertEquals("getCommandName called on a null command",
        assertThrows(TOVRAApiException.class, () -> end.getCommandName()).getMessage());
    assertEquals("Invoking a null command",
        assertThrows(TOVRAApiException.class, () -> end.invoke(d_solver, d_sm)).getMessage());
    assertTrue(d_sm.getNamedTerms().isEmpty());
  }

  @Test
  void printSuccess()
  {
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6,
        "(set-option :print-success true)(declare-fun x () Bool)", "printing");
    assertEquals(List.of("success\n", "success\n"), runAll(d_parser));
  }

  @Test
  void aFailingCommandPrintsItsError()
  {
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6,
        "(set-logic QF_UF)(declare-fun x () Bool)(get-value (x))", "failing");
    List<String> out = runAll(d_parser);
    assertTrue(out.get(2).startsWith("(error "), out.get(2));
  }

  @Test
  void terms()
  {
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6, "(declare-fun x () Bool)", "decl");
    runAll(d_parser);
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6, "(and x true) x", "terms");
    Term t = d_parser.nextTerm();
    assertEquals(Kind.AND, t.getKind());
    assertEquals(Kind.CONSTANT, d_parser.nextTerm().getKind());
    assertTrue(d_parser.nextTerm().isNull());
  }

  @Test
  void incrementalInput()
  {
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> d_parser.appendIncrementalStringInput("(check-sat)"));
    assertEquals("Input to parser not initialized", e.getMessage());
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6, "", "plain");
    e = assertThrows(TOVRAApiException.class,
        () -> d_parser.appendIncrementalStringInput("(check-sat)"));
    assertEquals("Must call setIncrementalStringInput prior to using appendIncrementalStringInput",
        e.getMessage());

    d_parser.setIncrementalStringInput(InputLanguage.SMT_LIB_2_6, "incremental");
    for (int round = 0; round < 2; round++)
    {
      d_parser.appendIncrementalStringInput("(check-sat)");
      assertEquals("check-sat", d_parser.nextCommand().getCommandName());
      assertTrue(d_parser.nextCommand().isNull());
    }
  }

  @Test
  void fileInput(@TempDir Path dir) throws Exception
  {
    Path script = dir.resolve("uf.smt2");
    Files.write(script, "(set-logic QF_UF)(declare-const p Bool)(assert p)(check-sat)"
        .getBytes(StandardCharsets.UTF_8));
    d_parser.setFileInput(InputLanguage.SMT_LIB_2_6, script.toString());
    assertEquals("sat\n", runAll(d_parser).get(3));

    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> d_parser.setFileInput(InputLanguage.SMT_LIB_2_6, dir.resolve("missing").toString()));
    assertEquals(TOVRAParserException.class, e.getClass());
    assertTrue(e.getMessage().startsWith("Couldn't open file: "), e.getMessage());
  }

  @Test
  void parseErrors()
  {
    InputParser fresh = new InputParser(d_solver, d_sm);
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> fresh.nextCommand());
    assertEquals(TOVRAApiException.class, e.getClass());
    assertEquals("Input to parser not initialized", e.getMessage());
    assertThrows(TOVRAApiException.class, () -> fresh.nextTerm());
    fresh.setStringInput(InputLanguage.SMT_LIB_2_6, "(check-sat", "unbalanced");
    assertThrows(TOVRAParserException.class, () -> fresh.nextCommand());
    fresh.close();
  }

  @Test
  void languagesWithoutAParserAreRefused() throws Throwable
  {
    long p = d_parser.getPointer();
    Class<?>[] types = {long.class, int.class, String.class, String.class};
    for (int lang : new int[] {2, -1, 3})
    {
      TOVRAApiException e = assertThrows(TOVRAApiException.class,
          () -> Natives.call(d_parser, "setStringInput", types, p, lang, "(check-sat)", "x"));
      assertEquals("invalid input language " + lang, e.getMessage());
    }
  }

  @Test
  void logicsOfSolverAndSymbolManagerMustAgree()
  {
    d_parser.setStringInput(InputLanguage.SMT_LIB_2_6, "(set-logic QF_UF)", "logic");
    runAll(d_parser);
    Solver other = new Solver(d_tm);
    other.setLogic("QF_LIA");
    InputParser p = new InputParser(other, d_sm);
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> p.setStringInput(InputLanguage.SMT_LIB_2_6, "(check-sat)", "mismatch"));
    assertTrue(e.getMessage().startsWith("Logic mismatch when initializing InputParser."),
        e.getMessage());
    p.close();
  }

  @Test
  void handlesKeptByTheParser() throws Throwable
  {
    Class<?>[] one = {long.class};
    long p = d_parser.getPointer();
    assertEquals(d_solver.getPointer(), Natives.call(d_parser, "getSolver", one, p));
    assertEquals(d_sm.getPointer(), Natives.call(d_parser, "getSymbolManager", one, p));

    InputParser owning = new InputParser(d_solver);
    long q = owning.getPointer();
    Object first = Natives.call(owning, "getSymbolManager", one, q);
    assertEquals(first, Natives.call(owning, "getSymbolManager", one, q));
    assertEquals(first, owning.getSymbolManager().getPointer());
    // The parser's own symbol manager works until the parser is freed.
    owning.setStringInput(InputLanguage.SMT_LIB_2_6, "(set-logic QF_UF)", "own");
    Command c = owning.nextCommand();
    c.invoke(d_solver, owning.getSymbolManager());
    assertEquals("QF_UF", owning.getSymbolManager().getLogic());
    owning.getSymbolManager().close();
    assertTrue(owning.getSymbolManager().isLogicSet());
    owning.close();
  }
}
