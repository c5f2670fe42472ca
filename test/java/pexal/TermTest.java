package pexal;

import static org.junit.jupiter.api.Assertions.*;

import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class TermTest
{
  private TermManager d_tm;
  private Sort d_bool;

  @BeforeEach
  void setUp()
  {
    d_tm = new TermManager();
    d_bool = d_tm.getBooleanSort();
  }

  @AfterEach
  void tearDown()
  {
    d_tm.close();
  }

  @Test
  void identity()
  {
    Term x = d_tm.mkConst(d_bool, "x");
    Term copy = d_tm.mkTerm(Kind.NOT, x).getChild(0);
    assertNotEquals(x.getPointer(), copy.getPointer());
    assertEquals(x, copy);
    assertEquals(0, x.compareTo(copy));
    assertEquals(x.hashCode(), copy.hashCode());
    Term nul = new Term();
    assertTrue(nul.isNull());
    assertThrows(TOVRAApiException.class, () -> nul.getKind());
  }

  @Test
  void equalityAcrossClasses()
  {
    Term x = d_tm.mkConst(d_bool, "x");
    assertFalse(x.equals(null));
    assertFalse(x.equals(d_bool));
    assertFalse(d_bool.equals(x));
    // A caller's subclass still compares as a term.
    try (Term nul = new Term(); Term sub = new Term() {})
    {
      assertEquals(nul, sub);
      assertEquals(sub, nul);
      assertNotEquals(sub, x);
    }
  }

  @Test
  void children()
  {
    Term x = d_tm.mkConst(d_bool, "x");
    Term y = d_tm.mkConst(d_bool, "y");
    Term sum = d_tm.mkTerm(Kind.AND, x, y);
    List<Term> kids = new ArrayList<>();
    for (Term t : sum)
    {
      kids.add(t);
    }
    assertEquals(List.of(x, y), kids);
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> sum.getChild(-1));
    assertTrue(e.getMessage().contains("index out of bound"), e.getMessage());
  }

  @Test
  void substitution()
  {
    Term x = d_tm.mkConst(d_bool, "x");
    Term y = d_tm.mkConst(d_bool, "y");
    Term one = d_tm.mkTrue();
    Term sum = d_tm.mkTerm(Kind.AND, x, y);
    assertEquals(d_tm.mkTerm(Kind.AND, one, y), sum.substitute(x, one));
    TOVRAApiException e = assertThrows(TOVRAApiException.class,
        () -> sum.substitute(new Term[] {x, y}, new Term[] {one}));
    assertTrue(e.getMessage().contains("expected vectors of the same arity in substitute"),
        e.getMessage());
  }

  @Test
  void connectives()
  {
    Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
    Term q = d_tm.mkConst(d_tm.getBooleanSort(), "q");
    assertEquals(Kind.AND, p.andTerm(q).getKind());
    assertEquals(Kind.OR, p.orTerm(q).getKind());
    assertEquals(Kind.XOR, p.xorTerm(q).getKind());
    assertEquals(Kind.EQUAL, p.eqTerm(q).getKind());
    Term pq = p.impTerm(q);
    assertEquals(Kind.IMPLIES, pq.getKind());
    assertEquals(q, pq.getChild(1));
    assertEquals(Kind.NOT, p.notTerm().getKind());
    assertEquals(Kind.ITE, p.iteTerm(q, p).getKind());
    Term u = d_tm.mkConst(d_tm.mkUninterpretedSort("U"), "u");
    assertThrows(TOVRAApiException.class, () -> p.andTerm(u));
  }

  @Test
  void stringValuesCrossAsUtf16()
  {
    Term s = d_tm.mkString("a\\u{10000}b\\u{2ffff}\\u{ffff}", true);
    assertEquals("a\uD800\uDC00b\uD87F\uDFFF\uFFFF", s.getStringValue());
    assertEquals("", d_tm.mkString("").getStringValue());
    // Code points up to 0xFFFF are single units, surrogates included, so
    // that distinct values come back distinct.
    Term low = d_tm.mkString("\\u{d800}", true);
    Term high = d_tm.mkString("\\u{dfff}x", true);
    assertEquals("\uD800", low.getStringValue());
    assertEquals("\uDFFFx", high.getStringValue());
    assertNotEquals(low.getStringValue(), d_tm.mkString("\\u{dbff}", true).getStringValue());
  }

  @Test
  void valueGettersRefuseOtherTerms()
  {
    Term x = d_tm.mkConst(d_bool, "x");
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> x.getIntegerValue());
    assertTrue(e.getMessage().startsWith("invalid argument"), e.getMessage());
    // Bases without digits are refused before the value is converted.
    for (int base : new int[] {1, 63, -2})
    {
      e = assertThrows(TOVRAApiException.class, () -> x.getBitVectorValue(base));
      assertEquals("invalid base " + base + " for getBitVectorValue, expected 2 to 62",
          e.getMessage());
    }
  }

}
