package pexal;

import static org.junit.jupiter.api.Assertions.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class TermManagerTest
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
  void sorts()
  {
    Sort b1 = d_tm.getBooleanSort();
    Sort b2 = d_tm.getBooleanSort();
    assertNotEquals(b1.getPointer(), b2.getPointer());
    assertEquals(b1, b2);
    assertEquals(1, d_tm.mkBitVectorSort(1).getBitVectorSize());
    assertThrows(TOVRAApiException.class, () -> d_tm.mkFloatingPointSort(1, 2));
    assertTrue(d_tm.mkFloatingPointSort(2, 2).isFloatingPoint());
    assertTrue(d_tm.mkParamSort().isNull() == false);
    assertEquals("", d_tm.mkParamSort("").getSymbol());
    assertEquals(0, d_tm.mkTupleSort(new Sort[0]).getTupleLength());
    assertThrows(TOVRAApiException.class, () -> d_tm.mkFunctionSort(new Sort[0], b1));
    assertThrows(TOVRAApiException.class, () -> d_tm.mkPredicateSort(new Sort[0]));
    assertThrows(TOVRAApiException.class, () -> d_tm.mkUninterpretedSortConstructorSort(0));
    assertThrows(TOVRAApiException.class, () -> d_tm.mkSetSort(new Sort()));
  }

  @Test
  void recordSortsKeepTheFieldOrder()
  {
    @SuppressWarnings({"unchecked", "rawtypes"})
    Pair<String, Sort>[] fields = new Pair[] {
        new Pair<>("b", d_tm.getBooleanSort()), new Pair<>("a", d_tm.getIntegerSort())};
    Sort r = d_tm.mkRecordSort(fields);
    assertTrue(r.isRecord());
    Datatype dt = r.getDatatype();
    DatatypeConstructor c = dt.getConstructor(0);
    assertEquals("b", c.getSelector(0).getName());
    assertEquals("a", c.getSelector(1).getName());
    @SuppressWarnings({"unchecked", "rawtypes"})
    Pair<String, Sort>[] none = new Pair[0];
    assertTrue(d_tm.mkRecordSort(none).isRecord());
  }

  @Test
  void termsKeepTheChildOrder()
  {
    Sort bool = d_tm.getBooleanSort();
    Term a = d_tm.mkConst(bool, "a");
    Term b = d_tm.mkConst(bool, "b");
    Term ab = d_tm.mkTerm(Kind.IMPLIES, a, b);
    assertEquals(a, ab.getChild(0));
    assertEquals(b, ab.getChild(1));
    assertEquals(ab, d_tm.mkTerm(Kind.IMPLIES, new Term[] {a, b}));
    assertEquals(ab, d_tm.mkTerm(d_tm.mkOp(Kind.IMPLIES), a, b));
    assertNotEquals(ab, d_tm.mkTerm(Kind.IMPLIES, b, a));
    assertThrows(TOVRAApiException.class, () -> d_tm.mkTerm(Kind.UNDEFINED_KIND));
  }

  @Test
  void termsOfAKindOrOperatorAtEveryArity()
  {
    Sort bool = d_tm.getBooleanSort();
    Term a = d_tm.mkConst(bool, "a");
    Term b = d_tm.mkConst(bool, "b");
    Term c = d_tm.mkConst(bool, "c");
    Op and = d_tm.mkOp(Kind.AND);
    // Without children, both forms refuse AND alike.
    String noChildren =
        assertThrows(TOVRAApiException.class, () -> d_tm.mkTerm(Kind.AND)).getMessage();
    assertEquals(noChildren,
        assertThrows(TOVRAApiException.class, () -> d_tm.mkTerm(and)).getMessage());
    assertEquals(d_tm.mkTerm(Kind.NOT, a), d_tm.mkTerm(d_tm.mkOp(Kind.NOT), a));
    Term abc = d_tm.mkTerm(Kind.AND, a, b, c);
    assertEquals(3, abc.getNumChildren());
    assertEquals(c, abc.getChild(2));
    assertEquals(abc, d_tm.mkTerm(and, a, b, c));
    assertEquals(abc, d_tm.mkTerm(and, new Term[] {a, b, c}));
    Term freed = d_tm.mkConst(bool, "d");
    freed.close();
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> d_tm.mkTerm(and, a, b, freed));
    assertEquals("invalid null handle: the object was freed or never made", e.getMessage());
  }

  @Test
  void values()
  {
    assertEquals(d_tm.mkTrue(), d_tm.mkBoolean(true));
    assertEquals(d_tm.mkFalse(), d_tm.mkBoolean(false));
    assertTrue(d_tm.mkTrue().getBooleanValue());
    assertThrows(TOVRAApiException.class, () -> d_tm.mkBitVector(0, 1));
    assertFalse(d_tm.mkConst(d_tm.getBooleanSort()).hasSymbol());
    assertEquals("", d_tm.mkConst(d_tm.getBooleanSort(), "").getSymbol());
  }

  @Test
  void operators()
  {
    Op a = d_tm.mkOp(Kind.BITVECTOR_EXTRACT, 3, 1);
    Op b = d_tm.mkOp(Kind.BITVECTOR_EXTRACT, new int[] {3, 1});
    assertEquals(a, b);
    assertEquals(2, a.getNumIndices());
    assertThrows(TOVRAApiException.class, () -> a.get(-1));
    assertEquals(d_tm.mkOp(Kind.AND), d_tm.mkOp(Kind.AND, new int[0]));
    assertEquals(Kind.BITVECTOR_EXTRACT, a.getKind());
  }

  @Test
  void outOfRangeEnumerationsAreRefused()
  {
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> RoundingMode.fromInt(5));
    assertEquals("value 5 is not a valid RoundingMode", e.getMessage());
    assertThrows(TOVRAApiException.class,
        () -> d_tm.getNumIndicesForSkolemId(SkolemId.NONE));
    assertThrows(TOVRAApiException.class,
        () -> d_tm.mkSkolem(SkolemId.PURIFY, new Term[0]));
    assertEquals(1, d_tm.getNumIndicesForSkolemId(SkolemId.PURIFY));
  }
}
