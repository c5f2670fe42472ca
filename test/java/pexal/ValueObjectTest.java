package pexal;

import static org.junit.jupiter.api.Assertions.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** Op, Proof, Result and SynthResult, as far as no solver call is needed. */
class ValueObjectTest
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
  void nullOp()
  {
    Op op = new Op();
    assertTrue(op.isNull());
    TOVRAApiException e = assertThrows(TOVRAApiException.class, () -> op.getKind());
    assertTrue(e.getMessage().contains("expected a non-null Kind"), e.getMessage());
    op.close();
  }

  @Test
  void opKindsAboveTheByteRange()
  {
    for (Kind k : new Kind[] {Kind.BITVECTOR_EXTRACT, Kind.ADD, Kind.LAST_KIND})
    {
      if (k == Kind.LAST_KIND)
      {
        assertThrows(TOVRAApiException.class, () -> d_tm.mkOp(k));
        continue;
      }
      assertEquals(k, k == Kind.ADD ? d_tm.mkOp(k).getKind() : d_tm.mkOp(k, 1, 0).getKind());
    }
  }

  @Test
  void nullProof()
  {
    Proof p = new Proof();
    assertEquals(ProofRule.UNKNOWN, p.getRule());
    assertTrue(p.getResult().isNull());
    assertEquals(0, p.getChildren().length);
    assertEquals(0, p.getArguments().length);
    assertEquals(p, new Proof());
  }

  @Test
  void nullResults()
  {
    Result r = new Result();
    assertTrue(r.isNull());
    assertFalse(r.isSat() || r.isUnsat() || r.isUnknown());
    SynthResult s = new SynthResult();
    assertTrue(s.isNull());
    assertFalse(s.hasSolution() || s.hasNoSolution() || s.isUnknown());
    assertEquals(r, new Result());
  }
}
