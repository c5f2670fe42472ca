package pexal;

import java.util.HashMap;
import java.util.Map;
import pexal.modes.BlockModelsMode;
import pexal.modes.FindSynthTarget;
import pexal.modes.LearnedLitType;
import pexal.modes.ProofComponent;
import pexal.modes.ProofFormat;

/**
 * A solver over the terms of one term manager, which closes it when it is
 * closed itself.
 */
public class Solver extends AbstractPointer
{
  private final TermManager d_tm;

  public Solver(TermManager tm)
  {
    super(tm, newSolver(Utils.pointer(tm)));
    d_tm = tm;
  }

  private static native long newSolver(long termManager);

  @Override
  protected native void deletePointer(long pointer);

  public TermManager getTermManager()
  {
    return d_tm;
  }

  /** The handle of the native term manager, as the native solver has it. */
  long getTermManagerPointer()
  {
    return getTermManager(pointer);
  }

  private native long getTermManager(long pointer);

  /**
   * The handle of the solver's stream options; no Java class wraps it. The
   * solver owns them and frees them when it is closed; until then the
   * handle stays valid, and nothing else may free it.
   */
  private native long getDriverOptions(long pointer);

  public void setLogic(String logic)
  {
    setLogic(pointer, logic);
  }

  private native void setLogic(long pointer, String logic);

  public boolean isLogicSet()
  {
    return isLogicSet(pointer);
  }

  private native boolean isLogicSet(long pointer);

  public String getLogic()
  {
    return getLogic(pointer);
  }

  private native String getLogic(long pointer);

  public void setOption(String option, String value)
  {
    setOption(pointer, option, value);
  }

  private native void setOption(long pointer, String option, String value);

  public String getOption(String option)
  {
    return getOption(pointer, option);
  }

  private native String getOption(long pointer, String option);

  public String[] getOptionNames()
  {
    return getOptionNames(pointer);
  }

  private native String[] getOptionNames(long pointer);

  public OptionInfo getOptionInfo(String option)
  {
    return new OptionInfo(d_tm, getOptionInfo(pointer, option));
  }

  private native long getOptionInfo(long pointer, String option);

  public void setInfo(String keyword, String value)
  {
    setInfo(pointer, keyword, value);
  }

  private native void setInfo(long pointer, String keyword, String value);

  public String getInfo(String flag)
  {
    return getInfo(pointer, flag);
  }

  private native String getInfo(long pointer, String flag);

  public Statistics getStatistics()
  {
    return new Statistics(getStatistics(pointer));
  }

  private native long getStatistics(long pointer);

  public String getVersion()
  {
    return getVersion(pointer);
  }

  private native String getVersion(long pointer);

  public void assertFormula(Term term)
  {
    assertFormula(pointer, Utils.pointer(term));
  }

  private native void assertFormula(long pointer, long term);

  public Result checkSat()
  {
    return new Result(d_tm, checkSat(pointer));
  }

  private native long checkSat(long pointer);

  public Result checkSatAssuming(Term assumption)
  {
    return new Result(d_tm, checkSatAssuming(pointer, Utils.pointer(assumption)));
  }

  private native long checkSatAssuming(long pointer, long assumption);

  public Result checkSatAssuming(Term[] assumptions)
  {
    return new Result(d_tm, checkSatAssuming(pointer, Utils.getPointers(assumptions)));
  }

  private native long checkSatAssuming(long pointer, long[] assumptions);

  public void push()
  {
    push(pointer, 1);
  }

  public void push(int nscopes)
  {
    push(pointer, nscopes);
  }

  private native void push(long pointer, int nscopes);

  public void pop()
  {
    pop(pointer, 1);
  }

  public void pop(int nscopes)
  {
    pop(pointer, nscopes);
  }

  private native void pop(long pointer, int nscopes);

  public void resetAssertions()
  {
    resetAssertions(pointer);
  }

  private native void resetAssertions(long pointer);

  public Term simplify(Term term)
  {
    return new Term(d_tm, simplify(pointer, Utils.pointer(term)));
  }

  private native long simplify(long pointer, long term);

  public Term simplify(Term term, boolean applySubs)
  {
    return new Term(d_tm, simplify(pointer, Utils.pointer(term), applySubs));
  }

  private native long simplify(long pointer, long term, boolean applySubs);

  public Sort declareSort(String symbol, int arity)
  {
    return new Sort(d_tm, declareSort(pointer, symbol, arity));
  }

  private native long declareSort(long pointer, String symbol, int arity);

  public Sort declareSort(String symbol, int arity, boolean fresh)
  {
    return new Sort(d_tm, declareSort(pointer, symbol, arity, fresh));
  }

  private native long declareSort(long pointer, String symbol, int arity, boolean fresh);

  public Term declareFun(String symbol, Sort[] sorts, Sort sort)
  {
    return new Term(d_tm, declareFun(pointer, symbol, Utils.getPointers(sorts), Utils.pointer(sort)));
  }

  private native long declareFun(long pointer, String symbol, long[] sorts, long sort);

  public Term declareFun(String symbol, Sort[] sorts, Sort sort, boolean fresh)
  {
    return new Term(d_tm, declareFun(pointer, symbol, Utils.getPointers(sorts), Utils.pointer(sort), fresh));
  }

  private native long declareFun(long pointer, String symbol, long[] sorts, long sort, boolean fresh);

  public Sort declareDatatype(String symbol, DatatypeConstructorDecl[] ctors)
  {
    return new Sort(d_tm, declareDatatype(pointer, symbol, Utils.getPointers(ctors)));
  }

  private native long declareDatatype(long pointer, String symbol, long[] ctors);

  public Term declarePool(String symbol, Sort sort, Term[] initValue)
  {
    return new Term(d_tm, declarePool(pointer, symbol, Utils.pointer(sort), Utils.getPointers(initValue)));
  }

  private native long declarePool(long pointer, String symbol, long sort, long[] initValue);

  public Term defineFun(String symbol, Term[] boundVars, Sort sort, Term term, boolean global)
  {
    return new Term(d_tm, defineFun(pointer, symbol, Utils.getPointers(boundVars), Utils.pointer(sort), Utils.pointer(term), global));
  }

  private native long defineFun(long pointer, String symbol, long[] boundVars, long sort, long term, boolean global);

  public Term defineFunRec(String symbol, Term[] boundVars, Sort sort, Term term, boolean global)
  {
    return new Term(d_tm, defineFunRec(pointer, symbol, Utils.getPointers(boundVars), Utils.pointer(sort), Utils.pointer(term), global));
  }

  private native long defineFunRec(long pointer, String symbol, long[] boundVars, long sort, long term, boolean global);

  public Term defineFunRec(Term fun, Term[] boundVars, Term term, boolean global)
  {
    return new Term(d_tm, defineFunRec(pointer, Utils.pointer(fun), Utils.getPointers(boundVars), Utils.pointer(term), global));
  }

  private native long defineFunRec(long pointer, long fun, long[] boundVars, long term, boolean global);

  public void defineFunsRec(Term[] funs, Term[][] boundVars, Term[] terms, boolean global)
  {
    if (boundVars == null)
    {
      throw new TOVRAApiException("invalid null array argument");
    }
    long[][] vars = new long[boundVars.length][];
    for (int i = 0; i < boundVars.length; i++)
    {
      vars[i] = Utils.getPointers(boundVars[i]);
    }
    defineFunsRec(pointer, Utils.getPointers(funs), vars, Utils.getPointers(terms), global);
  }

  private native void defineFunsRec(long pointer, long[] funs, long[][] boundVars, long[] terms, boolean global);

  public Term[] getAssertions()
  {
    return Utils.getTerms(d_tm, getAssertions(pointer));
  }

  private native long[] getAssertions(long pointer);

  public Term[] getLearnedLiterals()
  {
    return Utils.getTerms(d_tm, getLearnedLiterals(pointer));
  }

  private native long[] getLearnedLiterals(long pointer);

  public Term[] getLearnedLiterals(LearnedLitType type)
  {
    return Utils.getTerms(d_tm, getLearnedLiterals(pointer, Utils.nonNull(type).getValue()));
  }

  private native long[] getLearnedLiterals(long pointer, int type);

  public Term[] getUnsatAssumptions()
  {
    return Utils.getTerms(d_tm, getUnsatAssumptions(pointer));
  }

  private native long[] getUnsatAssumptions(long pointer);

  public Term[] getUnsatCore()
  {
    return Utils.getTerms(d_tm, getUnsatCore(pointer));
  }

  private native long[] getUnsatCore(long pointer);

  public Term[] getUnsatCoreLemmas()
  {
    return Utils.getTerms(d_tm, getUnsatCoreLemmas(pointer));
  }

  private native long[] getUnsatCoreLemmas(long pointer);

  /** The difficulty of each assertion. */
  public Map<Term, Term> getDifficulty()
  {
    Map<Term, Term> result = new HashMap<>();
    for (Map.Entry<Long, Long> e : getDifficulty(pointer).entrySet())
    {
      result.put(new Term(d_tm, e.getKey()), new Term(d_tm, e.getValue()));
    }
    return result;
  }

  private native Map<Long, Long> getDifficulty(long pointer);

  public Pair<Result, Term[]> getTimeoutCore()
  {
    return timeoutCore(getTimeoutCore(pointer));
  }

  private native Pair<Long, long[]> getTimeoutCore(long pointer);

  public Pair<Result, Term[]> getTimeoutCoreAssuming(Term[] assumptions)
  {
    return timeoutCore(getTimeoutCoreAssuming(pointer, Utils.getPointers(assumptions)));
  }

  private native Pair<Long, long[]> getTimeoutCoreAssuming(long pointer, long[] assumptions);

  private Pair<Result, Term[]> timeoutCore(Pair<Long, long[]> p)
  {
    return new Pair<>(new Result(d_tm, p.first), Utils.getTerms(d_tm, p.second));
  }

  public String getInstantiations()
  {
    return getInstantiations(pointer);
  }

  private native String getInstantiations(long pointer);

  public Proof[] getProof()
  {
    return proofs(getProof(pointer));
  }

  private native long[] getProof(long pointer);

  public Proof[] getProof(ProofComponent c)
  {
    return proofs(getProof(pointer, Utils.nonNull(c).getValue()));
  }

  private native long[] getProof(long pointer, int c);

  private Proof[] proofs(long[] pointers)
  {
    Proof[] proofs = new Proof[pointers.length];
    for (int i = 0; i < pointers.length; i++)
    {
      proofs[i] = new Proof(d_tm, pointers[i]);
    }
    return proofs;
  }

  public String proofToString(Proof proof)
  {
    return proofToString(pointer, Utils.pointer(proof));
  }

  private native String proofToString(long pointer, long proof);

  public String proofToString(Proof proof, ProofFormat format)
  {
    return proofToString(pointer, Utils.pointer(proof), Utils.nonNull(format).getValue());
  }

  private native String proofToString(long pointer, long proof, int format);

  /** With the names of assertions, keyed by their terms. */
  public String proofToString(Proof proof, ProofFormat format, Map<Term, String> assertionNames)
  {
    return proofToString(pointer, Utils.pointer(proof), Utils.nonNull(format).getValue(), assertionNames);
  }

  private native String proofToString(long pointer, long proof, int format, Map<Term, String> assertionNames);

  public Term getValue(Term term)
  {
    return new Term(d_tm, getValue(pointer, Utils.pointer(term)));
  }

  private native long getValue(long pointer, long term);

  public Term[] getValue(Term[] terms)
  {
    return Utils.getTerms(d_tm, getValue(pointer, Utils.getPointers(terms)));
  }

  private native long[] getValue(long pointer, long[] terms);

  public Term[] getModelDomainElements(Sort sort)
  {
    return Utils.getTerms(d_tm, getModelDomainElements(pointer, Utils.pointer(sort)));
  }

  private native long[] getModelDomainElements(long pointer, long sort);

  public boolean isModelCoreSymbol(Term v)
  {
    return isModelCoreSymbol(pointer, Utils.pointer(v));
  }

  private native boolean isModelCoreSymbol(long pointer, long v);

  public String getModel(Sort[] sorts, Term[] vars)
  {
    return getModel(pointer, Utils.getPointers(sorts), Utils.getPointers(vars));
  }

  private native String getModel(long pointer, long[] sorts, long[] vars);

  public void blockModel(BlockModelsMode mode)
  {
    blockModel(pointer, Utils.nonNull(mode).getValue());
  }

  private native void blockModel(long pointer, int mode);

  public void blockModelValues(Term[] terms)
  {
    blockModelValues(pointer, Utils.getPointers(terms));
  }

  private native void blockModelValues(long pointer, long[] terms);

  public void declareSepHeap(Sort locSort, Sort dataSort)
  {
    declareSepHeap(pointer, Utils.pointer(locSort), Utils.pointer(dataSort));
  }

  private native void declareSepHeap(long pointer, long locSort, long dataSort);

  public Term getValueSepHeap()
  {
    return new Term(d_tm, getValueSepHeap(pointer));
  }

  private native long getValueSepHeap(long pointer);

  public Term getValueSepNil()
  {
    return new Term(d_tm, getValueSepNil(pointer));
  }

  private native long getValueSepNil(long pointer);

  public Term getQuantifierElimination(Term q)
  {
    return new Term(d_tm, getQuantifierElimination(pointer, Utils.pointer(q)));
  }

  private native long getQuantifierElimination(long pointer, long q);

  public Term getQuantifierEliminationDisjunct(Term q)
  {
    return new Term(d_tm, getQuantifierEliminationDisjunct(pointer, Utils.pointer(q)));
  }

  private native long getQuantifierEliminationDisjunct(long pointer, long q);

  public Term getInterpolant(Term conj)
  {
    return new Term(d_tm, getInterpolant(pointer, Utils.pointer(conj)));
  }

  private native long getInterpolant(long pointer, long conj);

  public Term getInterpolant(Term conj, Grammar grammar)
  {
    return new Term(d_tm, getInterpolant(pointer, Utils.pointer(conj), Utils.pointer(grammar)));
  }

  private native long getInterpolant(long pointer, long conj, long grammar);

  public Term getInterpolantNext()
  {
    return new Term(d_tm, getInterpolantNext(pointer));
  }

  private native long getInterpolantNext(long pointer);

  public Term getAbduct(Term conj)
  {
    return new Term(d_tm, getAbduct(pointer, Utils.pointer(conj)));
  }

  private native long getAbduct(long pointer, long conj);

  public Term getAbduct(Term conj, Grammar grammar)
  {
    return new Term(d_tm, getAbduct(pointer, Utils.pointer(conj), Utils.pointer(grammar)));
  }

  private native long getAbduct(long pointer, long conj, long grammar);

  public Term getAbductNext()
  {
    return new Term(d_tm, getAbductNext(pointer));
  }

  private native long getAbductNext(long pointer);

  public Term declareSygusVar(String symbol, Sort sort)
  {
    return new Term(d_tm, declareSygusVar(pointer, symbol, Utils.pointer(sort)));
  }

  private native long declareSygusVar(long pointer, String symbol, long sort);

  public Grammar mkGrammar(Term[] boundVars, Term[] ntSymbols)
  {
    return new Grammar(d_tm, mkGrammar(pointer, Utils.getPointers(boundVars), Utils.getPointers(ntSymbols)));
  }

  private native long mkGrammar(long pointer, long[] boundVars, long[] ntSymbols);

  public Term synthFun(String symbol, Term[] boundVars, Sort sort)
  {
    return new Term(d_tm, synthFun(pointer, symbol, Utils.getPointers(boundVars), Utils.pointer(sort)));
  }

  private native long synthFun(long pointer, String symbol, long[] boundVars, long sort);

  public Term synthFun(String symbol, Term[] boundVars, Sort sort, Grammar grammar)
  {
    return new Term(d_tm, synthFun(pointer, symbol, Utils.getPointers(boundVars), Utils.pointer(sort), Utils.pointer(grammar)));
  }

  private native long synthFun(long pointer, String symbol, long[] boundVars, long sort, long grammar);

  public void addSygusConstraint(Term term)
  {
    addSygusConstraint(pointer, Utils.pointer(term));
  }

  private native void addSygusConstraint(long pointer, long term);

  public Term[] getSygusConstraints()
  {
    return Utils.getTerms(d_tm, getSygusConstraints(pointer));
  }

  private native long[] getSygusConstraints(long pointer);

  public void addSygusAssume(Term term)
  {
    addSygusAssume(pointer, Utils.pointer(term));
  }

  private native void addSygusAssume(long pointer, long term);

  public Term[] getSygusAssumptions()
  {
    return Utils.getTerms(d_tm, getSygusAssumptions(pointer));
  }

  private native long[] getSygusAssumptions(long pointer);

  public void addSygusInvConstraint(Term inv, Term pre, Term trans, Term post)
  {
    addSygusInvConstraint(pointer, Utils.pointer(inv), Utils.pointer(pre), Utils.pointer(trans), Utils.pointer(post));
  }

  private native void addSygusInvConstraint(long pointer, long inv, long pre, long trans, long post);

  public SynthResult checkSynth()
  {
    return new SynthResult(d_tm, checkSynth(pointer));
  }

  private native long checkSynth(long pointer);

  public SynthResult checkSynthNext()
  {
    return new SynthResult(d_tm, checkSynthNext(pointer));
  }

  private native long checkSynthNext(long pointer);

  public Term getSynthSolution(Term term)
  {
    return new Term(d_tm, getSynthSolution(pointer, Utils.pointer(term)));
  }

  private native long getSynthSolution(long pointer, long term);

  public Term[] getSynthSolutions(Term[] terms)
  {
    return Utils.getTerms(d_tm, getSynthSolutions(pointer, Utils.getPointers(terms)));
  }

  private native long[] getSynthSolutions(long pointer, long[] terms);

  public Term findSynth(FindSynthTarget target)
  {
    return new Term(d_tm, findSynth(pointer, Utils.nonNull(target).getValue()));
  }

  private native long findSynth(long pointer, int target);

  public Term findSynth(FindSynthTarget target, Grammar grammar)
  {
    return new Term(d_tm, findSynth(pointer, Utils.nonNull(target).getValue(), Utils.pointer(grammar)));
  }

  private native long findSynth(long pointer, int target, long grammar);

  public Term findSynthNext()
  {
    return new Term(d_tm, findSynthNext(pointer));
  }

  private native long findSynthNext(long pointer);

  /** An oracle function whose values the oracle computes while solving. */
  public Term declareOracleFun(String symbol, Sort[] sorts, Sort sort, Oracle oracle)
  {
    if (oracle == null)
    {
      throw new TOVRAApiException("invalid null argument for 'oracle'");
    }
    return new Term(d_tm, declareOracleFun(pointer, symbol, Utils.getPointers(sorts), Utils.pointer(sort), oracle));
  }

  private native long declareOracleFun(long pointer, String symbol, long[] sorts, long sort, Object oracle);

  /** The solver keeps the plug-in until it is closed. */
  public void addPlugin(AbstractPlugin plugin)
  {
    if (plugin == null)
    {
      throw new TOVRAApiException("invalid null argument for 'plugin'");
    }
    addPlugin(pointer, plugin.getTermManager().getPointer(), plugin);
  }

  private native void addPlugin(long pointer, long termManager, Object plugin);
}
