package pexal;

import static org.junit.jupiter.api.Assertions.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class SortTest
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
  void identityAndNull()
  {
    Sort i = d_tm.getIntegerSort();
    Sort j = d_tm.mkArraySort(i, i).getArrayIndexSort();
    assertEquals(0, i.compareTo(j));
    assertEquals(i.hashCode(), j.hashCode());
    Sort nul = new Sort();
    assertTrue(nul.isNull());
    assertThrows(TOVRAApiException.class, () -> nul.getKind());
    assertEquals(SortKind.INTEGER_SORT, i.getKind());
  }

  @Test
  void functionSorts()
  {
    Sort i = d_tm.getIntegerSort();
    Sort b = d_tm.getBooleanSort();
    Sort f = d_tm.mkFunctionSort(new Sort[] {i, b, i}, b);
    assertArrayEquals(new Sort[] {i, b, i}, f.getFunctionDomainSorts());
    assertEquals(3, f.getFunctionArity());
    assertEquals(b, f.getFunctionCodomainSort());
    assertEquals(0, d_tm.mkTupleSort(new Sort[0]).getTupleSorts().length);
    assertThrows(TOVRAApiException.class, () -> i.getArrayElementSort());
  }

  @Test
  void instantiationAndSubstitution()
  {
    Sort ctor = d_tm.mkUninterpretedSortConstructorSort(1, "C");
    Sort i = d_tm.getIntegerSort();
    TOVRAApiException e =
        assertThrows(TOVRAApiException.class, () -> ctor.instantiate(new Sort[0]));
    assertTrue(e.getMessage().contains("arity mismatch for instantiated sort constructor"),
        e.getMessage());
    assertTrue(ctor.instantiate(new Sort[] {i}).isInstantiated());
    e = assertThrows(TOVRAApiException.class, () -> i.instantiate(new Sort[] {i}));
    assertTrue(e.getMessage().contains("expected parametric datatype or sort constructor sort."),
        e.getMessage());
    Sort p = d_tm.mkParamSort("T");
    Sort set = d_tm.mkSetSort(p);
    assertEquals(d_tm.mkSetSort(i), set.substitute(p, i));
    e = assertThrows(TOVRAApiException.class,
        () -> set.substitute(new Sort[] {p, i}, new Sort[] {i}));
    assertTrue(e.getMessage().contains("expected vectors of the same arity in substitute"),
        e.getMessage());
  }
}
