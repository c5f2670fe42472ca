package pexal;

/**
 * The factory of sorts, terms, operators and datatype declarations. Closing
 * it first closes every object made through it, solvers included, newest
 * first, so that no native object outlives the native term manager.
 */
public class TermManager extends AbstractPointer
{
  /**
   * The newest of the open objects made through this term manager, each
   * linked to the one made before it; a closed object leaves the list.
   */
  private AbstractPointer d_newest;

  public TermManager()
  {
    super(newTermManager());
  }

  private static native long newTermManager();

  void register(AbstractPointer p)
  {
    p.d_older = d_newest;
    if (d_newest != null)
    {
      d_newest.d_newer = p;
    }
    d_newest = p;
  }

  void unregister(AbstractPointer p)
  {
    if (p.d_newer != null)
    {
      p.d_newer.d_older = p.d_older;
    }
    else
    {
      d_newest = p.d_older;
    }
    if (p.d_older != null)
    {
      p.d_older.d_newer = p.d_newer;
    }
    p.d_older = null;
    p.d_newer = null;
  }

  @Override
  public void deletePointer()
  {
    while (d_newest != null)
    {
      AbstractPointer p = d_newest;
      p.deletePointer();
      if (d_newest == p)
      {
        // An object that keeps its handle (a view of another's) leaves too.
        unregister(p);
      }
    }
    super.deletePointer();
  }

  @Override
  protected native void deletePointer(long pointer);

  public Statistics getStatistics()
  {
    return new Statistics(getStatistics(pointer));
  }

  private native long getStatistics(long pointer);

  public Sort getBooleanSort()
  {
    return new Sort(this, getBooleanSort(pointer));
  }

  private native long getBooleanSort(long pointer);

  public Sort getIntegerSort()
  {
    return new Sort(this, getIntegerSort(pointer));
  }

  private native long getIntegerSort(long pointer);

  public Sort getRealSort()
  {
    return new Sort(this, getRealSort(pointer));
  }

  private native long getRealSort(long pointer);

  public Sort getRegExpSort()
  {
    return new Sort(this, getRegExpSort(pointer));
  }

  private native long getRegExpSort(long pointer);

  public Sort getRoundingModeSort()
  {
    return new Sort(this, getRoundingModeSort(pointer));
  }

  private native long getRoundingModeSort(long pointer);

  public Sort getStringSort()
  {
    return new Sort(this, getStringSort(pointer));
  }

  private native long getStringSort(long pointer);

  public Sort mkArraySort(Sort indexSort, Sort elemSort)
  {
    return new Sort(this, mkArraySort(pointer, Utils.pointer(indexSort), Utils.pointer(elemSort)));
  }

  private native long mkArraySort(long pointer, long indexSort, long elemSort);

  public Sort mkBitVectorSort(int size)
  {
    return new Sort(this, mkBitVectorSort(pointer, size));
  }

  private native long mkBitVectorSort(long pointer, int size);

  public Sort mkFiniteFieldSort(String size)
  {
    return new Sort(this, mkFiniteFieldSort(pointer, size, 10));
  }

  public Sort mkFiniteFieldSort(String size, int base)
  {
    return new Sort(this, mkFiniteFieldSort(pointer, size, base));
  }

  private native long mkFiniteFieldSort(long pointer, String size, int base);

  public Sort mkFloatingPointSort(int exp, int sig)
  {
    return new Sort(this, mkFloatingPointSort(pointer, exp, sig));
  }

  private native long mkFloatingPointSort(long pointer, int exp, int sig);

  public Sort mkDatatypeSort(DatatypeDecl dtypedecl)
  {
    return new Sort(this, mkDatatypeSort(pointer, Utils.pointer(dtypedecl)));
  }

  private native long mkDatatypeSort(long pointer, long dtypedecl);

  public Sort[] mkDatatypeSorts(DatatypeDecl[] dtypedecls)
  {
    return Utils.getSorts(this, mkDatatypeSorts(pointer, Utils.getPointers(dtypedecls)));
  }

  private native long[] mkDatatypeSorts(long pointer, long[] dtypedecls);

  public Sort mkFunctionSort(Sort domain, Sort codomain)
  {
    return new Sort(this, mkFunctionSort(pointer, new long[] {Utils.pointer(domain)}, Utils.pointer(codomain)));
  }

  public Sort mkFunctionSort(Sort[] sorts, Sort codomain)
  {
    return new Sort(this, mkFunctionSort(pointer, Utils.getPointers(sorts), Utils.pointer(codomain)));
  }

  private native long mkFunctionSort(long pointer, long[] sorts, long codomain);

  public Sort mkPredicateSort(Sort[] sorts)
  {
    return new Sort(this, mkPredicateSort(pointer, Utils.getPointers(sorts)));
  }

  private native long mkPredicateSort(long pointer, long[] sorts);

  public Sort mkParamSort(String symbol)
  {
    return new Sort(this, mkParamSort(pointer, symbol));
  }

  private native long mkParamSort(long pointer, String symbol);

  public Sort mkParamSort()
  {
    return new Sort(this, mkParamSort(pointer));
  }

  private native long mkParamSort(long pointer);

  public Sort mkRecordSort(Pair<String, Sort>[] fields)
  {
    if (fields == null)
    {
      throw new TOVRAApiException("invalid null array argument");
    }
    @SuppressWarnings({"unchecked", "rawtypes"})
    Pair<String, Long>[] handles = new Pair[fields.length];
    for (int i = 0; i < fields.length; i++)
    {
      if (fields[i] == null || fields[i].first == null || fields[i].second == null)
      {
        throw new TOVRAApiException("invalid null field at index " + i);
      }
      handles[i] = new Pair<>(fields[i].first, fields[i].second.getPointer());
    }
    return new Sort(this, mkRecordSort(pointer, handles));
  }

  private native long mkRecordSort(long pointer, Pair<String, Long>[] fields);

  public Sort mkSetSort(Sort elemSort)
  {
    return new Sort(this, mkSetSort(pointer, Utils.pointer(elemSort)));
  }

  private native long mkSetSort(long pointer, long elemSort);

  public Sort mkBagSort(Sort elemSort)
  {
    return new Sort(this, mkBagSort(pointer, Utils.pointer(elemSort)));
  }

  private native long mkBagSort(long pointer, long elemSort);

  public Sort mkSequenceSort(Sort elemSort)
  {
    return new Sort(this, mkSequenceSort(pointer, Utils.pointer(elemSort)));
  }

  private native long mkSequenceSort(long pointer, long elemSort);

  public Sort mkNullableSort(Sort elemSort)
  {
    return new Sort(this, mkNullableSort(pointer, Utils.pointer(elemSort)));
  }

  private native long mkNullableSort(long pointer, long elemSort);

  public Sort mkTupleSort(Sort[] sorts)
  {
    return new Sort(this, mkTupleSort(pointer, Utils.getPointers(sorts)));
  }

  private native long mkTupleSort(long pointer, long[] sorts);

  public Sort mkAbstractSort(SortKind kind)
  {
    return new Sort(this, mkAbstractSort(pointer, Utils.nonNull(kind).getValue()));
  }

  private native long mkAbstractSort(long pointer, int kind);

  public Sort mkUninterpretedSort(String symbol)
  {
    return new Sort(this, mkUninterpretedSort(pointer, symbol));
  }

  private native long mkUninterpretedSort(long pointer, String symbol);

  public Sort mkUninterpretedSort()
  {
    return new Sort(this, mkUninterpretedSort(pointer));
  }

  private native long mkUninterpretedSort(long pointer);

  public Sort mkUninterpretedSortConstructorSort(int arity, String symbol)
  {
    return new Sort(this, mkUninterpretedSortConstructorSort(pointer, arity, symbol));
  }

  private native long mkUninterpretedSortConstructorSort(long pointer, int arity, String symbol);

  public Sort mkUninterpretedSortConstructorSort(int arity)
  {
    return new Sort(this, mkUninterpretedSortConstructorSort(pointer, arity));
  }

  private native long mkUninterpretedSortConstructorSort(long pointer, int arity);

  public Sort mkUnresolvedDatatypeSort(String symbol)
  {
    return new Sort(this, mkUnresolvedDatatypeSort(pointer, symbol, 0));
  }

  public Sort mkUnresolvedDatatypeSort(String symbol, int arity)
  {
    return new Sort(this, mkUnresolvedDatatypeSort(pointer, symbol, arity));
  }

  private native long mkUnresolvedDatatypeSort(long pointer, String symbol, int arity);

  public Term mkTerm(Kind kind)
  {
    return new Term(this, mkTerm(pointer, Utils.nonNull(kind).getValue()));
  }

  private native long mkTerm(long pointer, int kind);

  public Term mkTerm(Kind kind, Term child)
  {
    return new Term(this, mkTerm(pointer, Utils.nonNull(kind).getValue(), Utils.pointer(child)));
  }

  private native long mkTerm(long pointer, int kind, long child);

  public Term mkTerm(Kind kind, Term child1, Term child2)
  {
    return new Term(this, mkTerm(pointer, Utils.nonNull(kind).getValue(), Utils.pointer(child1), Utils.pointer(child2)));
  }

  private native long mkTerm(long pointer, int kind, long child1, long child2);

  public Term mkTerm(Kind kind, Term child1, Term child2, Term child3)
  {
    return new Term(this, mkTerm(pointer, Utils.nonNull(kind).getValue(), Utils.pointer(child1), Utils.pointer(child2), Utils.pointer(child3)));
  }

  private native long mkTerm(long pointer, int kind, long child1, long child2, long child3);

  public Term mkTerm(Kind kind, Term[] children)
  {
    return new Term(this, mkTerm(pointer, Utils.nonNull(kind).getValue(), Utils.getPointers(children)));
  }

  private native long mkTerm(long pointer, int kind, long[] children);

  public Term mkTerm(Op op)
  {
    return new Term(this, mkTerm(pointer, Utils.pointer(op)));
  }

  private native long mkTerm(long pointer, long op);

  public Term mkTerm(Op op, Term child)
  {
    return new Term(this, mkTerm(pointer, Utils.pointer(op), Utils.pointer(child)));
  }

  private native long mkTerm(long pointer, long op, long child);

  public Term mkTerm(Op op, Term child1, Term child2)
  {
    return new Term(this, mkTerm(pointer, Utils.pointer(op), Utils.pointer(child1), Utils.pointer(child2)));
  }

  private native long mkTerm(long pointer, long op, long child1, long child2);

  public Term mkTerm(Op op, Term child1, Term child2, Term child3)
  {
    return new Term(this, mkTerm(pointer, Utils.pointer(op), Utils.pointer(child1), Utils.pointer(child2), Utils.pointer(child3)));
  }

  private native long mkTerm(long pointer, long op, long child1, long child2, long child3);

  public Term mkTerm(Op op, Term[] children)
  {
    return new Term(this, mkTerm(pointer, Utils.pointer(op), Utils.getPointers(children)));
  }

  private native long mkTerm(long pointer, long op, long[] children);

  public Term mkTuple(Term[] terms)
  {
    return new Term(this, mkTuple(pointer, Utils.getPointers(terms)));
  }

  private native long mkTuple(long pointer, long[] terms);

  public Term mkNullableSome(Term term)
  {
    return new Term(this, mkNullableSome(pointer, Utils.pointer(term)));
  }

  private native long mkNullableSome(long pointer, long term);

  public Term mkNullableVal(Term term)
  {
    return new Term(this, mkNullableVal(pointer, Utils.pointer(term)));
  }

  private native long mkNullableVal(long pointer, long term);

  public Term mkNullableIsNull(Term term)
  {
    return new Term(this, mkNullableIsNull(pointer, Utils.pointer(term)));
  }

  private native long mkNullableIsNull(long pointer, long term);

  public Term mkNullableIsSome(Term term)
  {
    return new Term(this, mkNullableIsSome(pointer, Utils.pointer(term)));
  }

  private native long mkNullableIsSome(long pointer, long term);

  public Term mkNullableNull(Sort sort)
  {
    return new Term(this, mkNullableNull(pointer, Utils.pointer(sort)));
  }

  private native long mkNullableNull(long pointer, long sort);

  public Term mkNullableLift(Kind kind, Term[] args)
  {
    return new Term(this, mkNullableLift(pointer, Utils.nonNull(kind).getValue(), Utils.getPointers(args)));
  }

  private native long mkNullableLift(long pointer, int kind, long[] args);

  public Op mkOp(Kind kind)
  {
    return new Op(this, mkOp(pointer, Utils.nonNull(kind).getValue()));
  }

  private native long mkOp(long pointer, int kind);

  public Op mkOp(Kind kind, int index)
  {
    return new Op(this, mkOp(pointer, Utils.nonNull(kind).getValue(), index));
  }

  private native long mkOp(long pointer, int kind, int index);

  public Op mkOp(Kind kind, int index1, int index2)
  {
    return new Op(this, mkOp(pointer, Utils.nonNull(kind).getValue(), index1, index2));
  }

  private native long mkOp(long pointer, int kind, int index1, int index2);

  public Op mkOp(Kind kind, int[] indices)
  {
    return new Op(this, mkOp(pointer, Utils.nonNull(kind).getValue(), indices));
  }

  private native long mkOp(long pointer, int kind, int[] indices);

  public Op mkOp(Kind kind, String arg)
  {
    return new Op(this, mkOp(pointer, Utils.nonNull(kind).getValue(), arg));
  }

  private native long mkOp(long pointer, int kind, String arg);

  public Term mkConst(Sort sort, String symbol)
  {
    return new Term(this, mkConst(pointer, Utils.pointer(sort), symbol));
  }

  private native long mkConst(long pointer, long sort, String symbol);

  public Term mkConst(Sort sort)
  {
    return new Term(this, mkConst(pointer, Utils.pointer(sort)));
  }

  private native long mkConst(long pointer, long sort);

  public Term mkVar(Sort sort, String symbol)
  {
    return new Term(this, mkVar(pointer, Utils.pointer(sort), symbol));
  }

  private native long mkVar(long pointer, long sort, String symbol);

  public Term mkSkolem(SkolemId id, Term[] indices)
  {
    return new Term(this, mkSkolem(pointer, Utils.nonNull(id).getValue(), Utils.getPointers(indices)));
  }

  private native long mkSkolem(long pointer, int id, long[] indices);

  public int getNumIndicesForSkolemId(SkolemId id)
  {
    return getNumIndicesForSkolemId(pointer, Utils.nonNull(id).getValue());
  }

  private native int getNumIndicesForSkolemId(long pointer, int id);

  public Term mkCardinalityConstraint(Sort sort, int upperBound)
  {
    return new Term(this, mkCardinalityConstraint(pointer, Utils.pointer(sort), upperBound));
  }

  private native long mkCardinalityConstraint(long pointer, long sort, int upperBound);

  public Term mkTrue()
  {
    return new Term(this, mkTrue(pointer));
  }

  private native long mkTrue(long pointer);

  public Term mkFalse()
  {
    return new Term(this, mkFalse(pointer));
  }

  private native long mkFalse(long pointer);

  public Term mkPi()
  {
    return new Term(this, mkPi(pointer));
  }

  private native long mkPi(long pointer);

  public Term mkRegexpNone()
  {
    return new Term(this, mkRegexpNone(pointer));
  }

  private native long mkRegexpNone(long pointer);

  public Term mkRegexpAll()
  {
    return new Term(this, mkRegexpAll(pointer));
  }

  private native long mkRegexpAll(long pointer);

  public Term mkRegexpAllchar()
  {
    return new Term(this, mkRegexpAllchar(pointer));
  }

  private native long mkRegexpAllchar(long pointer);

  public Term mkSepEmp()
  {
    return new Term(this, mkSepEmp(pointer));
  }

  private native long mkSepEmp(long pointer);

  public Term mkBoolean(boolean val)
  {
    return new Term(this, mkBoolean(pointer, val));
  }

  private native long mkBoolean(long pointer, boolean val);

  public Term mkInteger(String s)
  {
    return new Term(this, mkInteger(pointer, s));
  }

  private native long mkInteger(long pointer, String s);

  public Term mkInteger(long val)
  {
    return new Term(this, mkInteger(pointer, val));
  }

  private native long mkInteger(long pointer, long val);

  public Term mkReal(String s)
  {
    return new Term(this, mkReal(pointer, s));
  }

  private native long mkReal(long pointer, String s);

  public Term mkReal(long val)
  {
    return new Term(this, mkRealValue(pointer, val));
  }

  private native long mkRealValue(long pointer, long val);

  public Term mkReal(long num, long den)
  {
    return new Term(this, mkReal(pointer, num, den));
  }

  private native long mkReal(long pointer, long num, long den);

  public Term mkEmptySet(Sort sort)
  {
    return new Term(this, mkEmptySet(pointer, Utils.pointer(sort)));
  }

  private native long mkEmptySet(long pointer, long sort);

  public Term mkEmptyBag(Sort sort)
  {
    return new Term(this, mkEmptyBag(pointer, Utils.pointer(sort)));
  }

  private native long mkEmptyBag(long pointer, long sort);

  public Term mkEmptySequence(Sort sort)
  {
    return new Term(this, mkEmptySequence(pointer, Utils.pointer(sort)));
  }

  private native long mkEmptySequence(long pointer, long sort);

  public Term mkUniverseSet(Sort sort)
  {
    return new Term(this, mkUniverseSet(pointer, Utils.pointer(sort)));
  }

  private native long mkUniverseSet(long pointer, long sort);

  public Term mkSepNil(Sort sort)
  {
    return new Term(this, mkSepNil(pointer, Utils.pointer(sort)));
  }

  private native long mkSepNil(long pointer, long sort);

  public Term mkConstArray(Sort sort, Term val)
  {
    return new Term(this, mkConstArray(pointer, Utils.pointer(sort), Utils.pointer(val)));
  }

  private native long mkConstArray(long pointer, long sort, long val);

  public Term mkString(String s)
  {
    return new Term(this, mkString(pointer, s, false));
  }

  public Term mkString(String s, boolean useEscSequences)
  {
    return new Term(this, mkString(pointer, s, useEscSequences));
  }

  private native long mkString(long pointer, String s, boolean useEscSequences);

  public Term mkBitVector(int size)
  {
    return new Term(this, mkBitVector(pointer, size, 0));
  }

  public Term mkBitVector(int size, long val)
  {
    return new Term(this, mkBitVector(pointer, size, val));
  }

  private native long mkBitVector(long pointer, int size, long val);

  public Term mkBitVector(int size, String s, int base)
  {
    return new Term(this, mkBitVector(pointer, size, s, base));
  }

  private native long mkBitVector(long pointer, int size, String s, int base);

  public Term mkFiniteFieldElem(String val, Sort sort, int base)
  {
    return new Term(this, mkFiniteFieldElem(pointer, val, Utils.pointer(sort), base));
  }

  private native long mkFiniteFieldElem(long pointer, String val, long sort, int base);

  public Term mkFloatingPointPosInf(int exp, int sig)
  {
    return new Term(this, mkFloatingPointPosInf(pointer, exp, sig));
  }

  private native long mkFloatingPointPosInf(long pointer, int exp, int sig);

  public Term mkFloatingPointNegInf(int exp, int sig)
  {
    return new Term(this, mkFloatingPointNegInf(pointer, exp, sig));
  }

  private native long mkFloatingPointNegInf(long pointer, int exp, int sig);

  public Term mkFloatingPointNaN(int exp, int sig)
  {
    return new Term(this, mkFloatingPointNaN(pointer, exp, sig));
  }

  private native long mkFloatingPointNaN(long pointer, int exp, int sig);

  public Term mkFloatingPointPosZero(int exp, int sig)
  {
    return new Term(this, mkFloatingPointPosZero(pointer, exp, sig));
  }

  private native long mkFloatingPointPosZero(long pointer, int exp, int sig);

  public Term mkFloatingPointNegZero(int exp, int sig)
  {
    return new Term(this, mkFloatingPointNegZero(pointer, exp, sig));
  }

  private native long mkFloatingPointNegZero(long pointer, int exp, int sig);

  public Term mkFloatingPoint(int exp, int sig, Term val)
  {
    return new Term(this, mkFloatingPoint(pointer, exp, sig, Utils.pointer(val)));
  }

  private native long mkFloatingPoint(long pointer, int exp, int sig, long val);

  public Term mkFloatingPoint(Term sign, Term exp, Term sig)
  {
    return new Term(this, mkFloatingPointX(pointer, Utils.pointer(sign), Utils.pointer(exp), Utils.pointer(sig)));
  }

  private native long mkFloatingPointX(long pointer, long sign, long exp, long sig);

  public Term mkRoundingMode(RoundingMode rm)
  {
    return new Term(this, mkRoundingMode(pointer, Utils.nonNull(rm).getValue()));
  }

  private native long mkRoundingMode(long pointer, int rm);

  public DatatypeConstructorDecl mkDatatypeConstructorDecl(String name)
  {
    return new DatatypeConstructorDecl(this, mkDatatypeConstructorDecl(pointer, name));
  }

  private native long mkDatatypeConstructorDecl(long pointer, String name);

  public DatatypeDecl mkDatatypeDecl(String name)
  {
    return new DatatypeDecl(this, mkDatatypeDecl(pointer, name, false));
  }

  public DatatypeDecl mkDatatypeDecl(String name, boolean isCoDatatype)
  {
    return new DatatypeDecl(this, mkDatatypeDecl(pointer, name, isCoDatatype));
  }

  private native long mkDatatypeDecl(long pointer, String name, boolean isCoDatatype);

  public DatatypeDecl mkDatatypeDecl(String name, Sort[] params)
  {
    return new DatatypeDecl(this, mkDatatypeDecl(pointer, name, Utils.getPointers(params), false));
  }

  public DatatypeDecl mkDatatypeDecl(String name, Sort[] params, boolean isCoDatatype)
  {
    return new DatatypeDecl(this, mkDatatypeDecl(pointer, name, Utils.getPointers(params), isCoDatatype));
  }

  private native long mkDatatypeDecl(long pointer, String name, long[] params, boolean isCoDatatype);
}
