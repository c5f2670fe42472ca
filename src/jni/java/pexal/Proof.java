package pexal;

/** One step of a proof. */
public class Proof extends AbstractEquatablePointer
{
  private final TermManager d_tm;

  Proof(TermManager tm, long pointer)
  {
    super(tm, pointer);
    d_tm = tm;
  }

  /** The null object. */
  public Proof()
  {
    this(null, getNullProof());
  }

  private static native long getNullProof();

  @Override
  protected native void deletePointer(long pointer);

  @Override
  protected native boolean equals(long pointer1, long pointer2);

  @Override
  protected native int hashCode(long pointer);

  public ProofRule getRule()
  {
    return ProofRule.fromInt(getRule(pointer));
  }

  private native int getRule(long pointer);

  public ProofRewriteRule getRewriteRule()
  {
    return ProofRewriteRule.fromInt(getRewriteRule(pointer));
  }

  private native int getRewriteRule(long pointer);

  public Term getResult()
  {
    return new Term(d_tm, getResult(pointer));
  }

  private native long getResult(long pointer);

  public Proof[] getChildren()
  {
    long[] pointers = getChildren(pointer);
    Proof[] proofs = new Proof[pointers.length];
    for (int i = 0; i < pointers.length; i++)
    {
      proofs[i] = new Proof(d_tm, pointers[i]);
    }
    return proofs;
  }

  private native long[] getChildren(long pointer);

  public Term[] getArguments()
  {
    return Utils.getTerms(d_tm, getArguments(pointer));
  }

  private native long[] getArguments(long pointer);
}
