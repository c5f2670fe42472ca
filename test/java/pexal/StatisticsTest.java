package pexal;

import static org.junit.jupiter.api.Assertions.*;

import java.math.BigInteger;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.NoSuchElementException;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import pexal.modes.OptionCategory;

/** Statistics snapshots, their iterators, single statistics and options. */
class StatisticsTest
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

  private static List<Map.Entry<String, Stat>> entries(Iterator<Map.Entry<String, Stat>> it)
  {
    List<Map.Entry<String, Stat>> list = new ArrayList<>();
    it.forEachRemaining(list::add);
    return list;
  }

  /** The statistics of a solver that has answered one check. */
  private Statistics solvedStatistics()
  {
    d_solver.setLogic("QF_UF");
    Term x = d_solver.declareFun("x", new Sort[0], d_tm.getBooleanSort());
    d_solver.assertFormula(x);
    Unbuilt.orSkip(() -> d_solver.checkSat());
    return d_solver.getStatistics();
  }

  @Test
  void iterationFiltersInternalAndDefaultedStatistics()
  {
    try (Statistics stats = solvedStatistics())
    {
      List<Map.Entry<String, Stat>> all = entries(stats.iterator());
      assertFalse(all.isEmpty());
      List<String> names = new ArrayList<>();
      for (Map.Entry<String, Stat> e : all)
      {
        names.add(e.getKey());
      }
      List<String> sorted = new ArrayList<>(names);
      sorted.sort(null);
      assertEquals(sorted, names);
      assertTrue(all.stream().anyMatch(e -> e.getValue().isInternal()));
      assertTrue(all.stream().anyMatch(e -> e.getValue().isDefault()));

      boolean[] flags = {false, true};
      for (boolean internal : flags)
      {
        for (boolean defaulted : flags)
        {
          long expected = all.stream()
                              .filter(e -> internal || !e.getValue().isInternal())
                              .filter(e -> defaulted || !e.getValue().isDefault())
                              .count();
          assertEquals(expected, entries(stats.iterator(internal, defaulted)).size(),
              "internal " + internal + ", defaulted " + defaulted);
        }
      }
      for (Map.Entry<String, Stat> e : all)
      {
        e.getValue().close();
      }
    }
  }

  @Test
  void iteratorAtTheEnd() throws Throwable
  {
    try (Statistics stats = d_tm.getStatistics())
    {
      Iterator<Map.Entry<String, Stat>> it = stats.iterator();
      entries(it).forEach(e -> e.getValue().close());
      assertThrows(NoSuchElementException.class, () -> it.next());

      long s = stats.getPointer();
      long first = (long) Natives.call(stats, "getIterator", new Class<?>[] {long.class}, s);
      Class<?>[] twoLongs = {long.class, long.class};
      // Reading does not move the iterator; each read is a new Stat.
      @SuppressWarnings("unchecked")
      Pair<String, Long> a = (Pair<String, Long>) Natives.call(stats, "getNext", twoLongs, s, first);
      @SuppressWarnings("unchecked")
      Pair<String, Long> b = (Pair<String, Long>) Natives.call(stats, "getNext", twoLongs, s, first);
      assertEquals(a.first, b.first);
      assertNotEquals(a.second, b.second);
      new Stat(a.second).close();
      new Stat(b.second).close();

      long end = first;
      while ((boolean) Natives.call(stats, "hasNext", twoLongs, s, end))
      {
        end = (long) Natives.call(stats, "increment", twoLongs, s, end);
      }
      long last = end;
      TOVRAApiException e = assertThrows(TOVRAApiException.class,
          () -> Natives.call(stats, "getNext", twoLongs, s, last));
      assertEquals("Reached the end of Statistics::iterator", e.getMessage());
      // increment consumes its handle even when it fails.
      e = assertThrows(TOVRAApiException.class,
          () -> Natives.call(stats, "increment", twoLongs, s, last));
      assertEquals("Reached the end of Statistics::iterator", e.getMessage());
    }
  }

  @Test
  void statValues()
  {
    try (Statistics stats = solvedStatistics())
    {
      Stat time = stats.get("global::totalTime");
      assertTrue(time.isString());
      assertFalse(time.isInternal());
      assertTrue(time.getString().endsWith("ms"), time.getString());
      assertEquals(time.getString(), time.toString());
      TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> time.getInt());
      assertEquals(TOVRAApiRecoverableException.class, e.getClass());
      assertEquals("expected Stat of type int64_t.", e.getMessage());
      assertThrows(TOVRAApiRecoverableException.class, () -> time.getDouble());
      assertThrows(TOVRAApiRecoverableException.class, () -> time.getHistogram());

      Stat starts = stats.get("sat::starts");
      assertTrue(starts.isInt());
      assertTrue(starts.getInt() >= 1);
      assertEquals("expected Stat of type std::string.",
          assertThrows(TOVRAApiRecoverableException.class, () -> starts.getString()).getMessage());

      Map<String, Long> steps = stats.get("resource::steps::resource").getHistogram();
      assertFalse(steps.isEmpty());
      assertTrue(steps.values().stream().allMatch(v -> v > 0));
      Map<String, Long> none = stats.get("theory::uf::inferencesLemma").getHistogram();
      assertNotNull(none);
      assertTrue(none.isEmpty());

      e = assertThrows(TOVRAApiException.class, () -> stats.get("no::such"));
      assertEquals(TOVRAApiRecoverableException.class, e.getClass());
      assertEquals("no statistic with name \"no::such\" exists.", e.getMessage());
      assertTrue(stats.toString().contains("global::totalTime = "));
    }
  }

  @Test
  void aStatOutlivesItsSnapshot()
  {
    Stat time;
    try (Statistics stats = d_tm.getStatistics())
    {
      time = stats.get("global::totalTime");
    }
    assertTrue(time.isString());
    time.close();
  }

  @Test
  void numberOptions()
  {
    OptionInfo verbosity = d_solver.getOptionInfo("verbosity");
    assertEquals("verbosity", verbosity.getName());
    OptionInfo.NumberInfo<?> v = (OptionInfo.NumberInfo<?>) verbosity.getBaseInfo();
    assertEquals(BigInteger.ZERO, v.getDefaultValue());
    assertNull(v.getMinimum());
    assertNull(v.getMaximum());
    assertEquals(BigInteger.ZERO, verbosity.intValue());
    assertFalse(verbosity.getSetByUser());

    d_solver.setOption("seed", "18446744073709551615");
    OptionInfo seed = d_solver.getOptionInfo("seed");
    assertTrue(seed.getSetByUser());
    assertEquals(Arrays.asList("random-seed"), Arrays.asList(seed.getAliases()));
    assertEquals(new BigInteger("18446744073709551615"), seed.intValue());
    assertEquals(new BigInteger("18446744073709551615"),
        ((OptionInfo.NumberInfo<?>) seed.getBaseInfo()).getCurrentValue());

    OptionInfo freq = d_solver.getOptionInfo("random-freq");
    OptionInfo.NumberInfo<?> f = (OptionInfo.NumberInfo<?>) freq.getBaseInfo();
    assertEquals(0.0, f.getMinimum());
    assertEquals(1.0, f.getMaximum());
    assertEquals(0.0, freq.doubleValue());
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> freq.intValue());
    assertEquals(TOVRAApiRecoverableException.class, e.getClass());
    assertEquals("Option is neither int64_t nor uint64_t", e.getMessage());
    assertEquals(OptionCategory.COMMON, d_solver.getOptionInfo("dag-thresh").getCategory());
  }

  @Test
  void valueModeAndVoidOptions()
  {
    d_solver.setOption("produce-models", "true");
    OptionInfo models = d_solver.getOptionInfo("produce-models");
    OptionInfo.ValueInfo<?> m = (OptionInfo.ValueInfo<?>) models.getBaseInfo();
    assertEquals(Boolean.FALSE, m.getDefaultValue());
    assertEquals(Boolean.TRUE, m.getCurrentValue());
    assertTrue(models.booleanValue());
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> models.stringValue());
    assertEquals(TOVRAApiRecoverableException.class, e.getClass());
    assertEquals("produce-models is not a string option", e.getMessage());
    assertTrue(models.toString().contains("produce-models"), models.toString());

    OptionInfo logic = d_solver.getOptionInfo("force-logic");
    assertEquals("", logic.stringValue());
    assertEquals("", ((OptionInfo.ValueInfo<?>) logic.getBaseInfo()).getDefaultValue());
    assertEquals("force-logic is not a bool option",
        assertThrows(TOVRAApiRecoverableException.class, () -> logic.booleanValue()).getMessage());
    assertEquals("force-logic is not a double option",
        assertThrows(TOVRAApiRecoverableException.class, () -> logic.doubleValue()).getMessage());

    OptionInfo bitblast = d_solver.getOptionInfo("bitblast");
    OptionInfo.ModeInfo mode = (OptionInfo.ModeInfo) bitblast.getBaseInfo();
    assertEquals("lazy", mode.getDefaultValue());
    assertEquals(Arrays.asList("eager", "lazy"), Arrays.asList(mode.getModes()));
    assertThrows(TOVRAApiRecoverableException.class, () -> bitblast.intValue());

    OptionInfo err = d_solver.getOptionInfo("err");
    assertInstanceOf(OptionInfo.VoidInfo.class, err.getBaseInfo());
    assertThrows(TOVRAApiRecoverableException.class, () -> err.intValue());
  }
}
