package pexal;

import static org.junit.jupiter.api.Assertions.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class DatatypeTest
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

  private Sort list()
  {
    DatatypeDecl decl = d_tm.mkDatatypeDecl("list");
    DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
    cons.addSelector("head", d_tm.getIntegerSort());
    cons.addSelectorSelf("tail");
    decl.addConstructor(cons);
    decl.addConstructor(d_tm.mkDatatypeConstructorDecl("nil"));
    assertEquals(2, decl.getNumConstructors());
    return d_tm.mkDatatypeSort(decl);
  }

  @Test
  void views()
  {
    Datatype dt = list().getDatatype();
    assertEquals("list", dt.getName());
    assertEquals(2, dt.getNumConstructors());
    DatatypeConstructor cons = dt.getConstructor("cons");
    assertEquals("cons", cons.getName());
    assertEquals("cons", dt.getConstructor(0).getName());
    assertEquals(2, cons.getNumSelectors());
    DatatypeSelector head = cons.getSelector("head");
    assertEquals(d_tm.getIntegerSort(), head.getCodomainSort());
    assertTrue(head.getTerm().getSort().isDatatypeSelector());
    assertTrue(cons.getTesterTerm().getSort().isDatatypeTester());
    assertFalse(dt.isParametric());
    assertThrows(TOVRAApiException.class, () -> dt.getConstructor(-1));
    assertThrows(TOVRAApiException.class, () -> dt.getConstructor("none"));
    assertThrows(TOVRAApiException.class, () -> dt.getParameters());
  }

  @Test
  void parametricDatatypes()
  {
    Sort t = d_tm.mkParamSort("T");
    Sort u = d_tm.mkParamSort("U");
    DatatypeDecl decl = d_tm.mkDatatypeDecl("pair", new Sort[] {t, u});
    DatatypeConstructorDecl mk = d_tm.mkDatatypeConstructorDecl("mk");
    mk.addSelector("fst", t);
    mk.addSelector("snd", u);
    decl.addConstructor(mk);
    assertTrue(decl.isParametric());
    Datatype dt = d_tm.mkDatatypeSort(decl).getDatatype();
    assertArrayEquals(new Sort[] {t, u}, dt.getParameters());
  }

  @Test
  void nullDeclarations()
  {
    DatatypeDecl nul = new DatatypeDecl();
    assertTrue(nul.isNull());
    assertEquals(0, nul.hashCode());
    assertThrows(TOVRAApiException.class, () -> nul.getName());
    DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl("c");
    assertThrows(TOVRAApiException.class, () -> c.addSelector("s", new Sort()));
    c.addSelectorUnresolved("s", "other");
    DatatypeDecl d = d_tm.mkDatatypeDecl("d");
    assertEquals(d.hashCode(), d.hashCode());
    assertNotEquals(d, d_tm.mkDatatypeDecl("d"));
  }
}
