// Sorts: construction for every theory, classification, component getters,
// instantiation, substitution and the checks of the sort makers.
#include <gtest/gtest.h>

#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class SortTest : public ApiTest
{
};

TEST_F(SortTest, BuiltinSorts)
{
  struct Case
  {
    Sort d_sort;
    SortKind d_kind;
    const char* d_text;
  };
  std::vector<Case> cases = {
      {d_tm.getBooleanSort(), SortKind::BOOLEAN_SORT, "Bool"},
      {d_tm.getIntegerSort(), SortKind::INTEGER_SORT, "Int"},
      {d_tm.getRealSort(), SortKind::REAL_SORT, "Real"},
      {d_tm.getStringSort(), SortKind::STRING_SORT, "String"},
      {d_tm.getRegExpSort(), SortKind::REGLAN_SORT, "RegLan"},
      {d_tm.getRoundingModeSort(), SortKind::ROUNDINGMODE_SORT, "RoundingMode"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.d_text);
    EXPECT_EQ(c.d_sort.getKind(), c.d_kind);
    EXPECT_EQ(c.d_sort.toString(), c.d_text);
    EXPECT_FALSE(c.d_sort.isNull());
  }
  Sort i = d_tm.getIntegerSort();
  EXPECT_TRUE(i.isInteger());
  EXPECT_FALSE(i.isReal());
  EXPECT_TRUE(d_tm.getRealSort().isReal());
  EXPECT_EQ(i, d_tm.getIntegerSort());
}

TEST_F(SortTest, StructuredSorts)
{
  Sort b = d_tm.getBooleanSort();
  Sort i = d_tm.getIntegerSort();
  struct Case
  {
    Sort d_sort;
    SortKind d_kind;
    const char* d_text;
  };
  std::vector<Case> cases = {
      {d_tm.mkBitVectorSort(8), SortKind::BITVECTOR_SORT, "(_ BitVec 8)"},
      {d_tm.mkFloatingPointSort(8, 24),
       SortKind::FLOATINGPOINT_SORT,
       "(_ FloatingPoint 8 24)"},
      {d_tm.mkFiniteFieldSort("7"),
       SortKind::FINITE_FIELD_SORT,
       "(_ FiniteField 7)"},
      {d_tm.mkArraySort(i, b), SortKind::ARRAY_SORT, "(Array Int Bool)"},
      {d_tm.mkSetSort(i), SortKind::SET_SORT, "(Set Int)"},
      {d_tm.mkBagSort(i), SortKind::BAG_SORT, "(Bag Int)"},
      {d_tm.mkSequenceSort(i), SortKind::SEQUENCE_SORT, "(Seq Int)"},
      {d_tm.mkTupleSort({i, b}), SortKind::TUPLE_SORT, "(Tuple Int Bool)"},
      {d_tm.mkNullableSort(i), SortKind::NULLABLE_SORT, "(Nullable Int)"},
      {d_tm.mkFunctionSort({i, i}, b),
       SortKind::FUNCTION_SORT,
       "(-> Int Int Bool)"},
      {d_tm.mkUninterpretedSort("U"), SortKind::UNINTERPRETED_SORT, "U"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.d_text);
    EXPECT_EQ(c.d_sort.getKind(), c.d_kind);
    EXPECT_EQ(c.d_sort.toString(), c.d_text);
  }
}

TEST_F(SortTest, Predicates)
{
  Sort b = d_tm.getBooleanSort();
  Sort i = d_tm.getIntegerSort();
  Sort null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.toString(), "null");
  EXPECT_EQ(null, Sort());
  for (bool v : {null.isBoolean(),     null.isInteger(),
                 null.isReal(),        null.isString(),
                 null.isRegExp(),      null.isRoundingMode(),
                 null.isBitVector(),   null.isFloatingPoint(),
                 null.isDatatype(),    null.isDatatypeConstructor(),
                 null.isDatatypeSelector(), null.isDatatypeTester(),
                 null.isDatatypeUpdater(), null.isFunction(),
                 null.isPredicate(),   null.isTuple(),
                 null.isNullable(),    null.isRecord(),
                 null.isArray(),       null.isFiniteField(),
                 null.isSet(),         null.isBag(),
                 null.isSequence(),    null.isAbstract(),
                 null.isUninterpretedSort(),
                 null.isUninterpretedSortConstructor()})
  {
    EXPECT_FALSE(v);
  }
  EXPECT_TRUE(d_tm.mkPredicateSort({i}).isPredicate());
  EXPECT_FALSE(d_tm.mkFunctionSort({i}, i).isPredicate());
  Sort tuple = d_tm.mkTupleSort({i, b});
  EXPECT_TRUE(tuple.isTuple());
  EXPECT_TRUE(tuple.isDatatype());
  EXPECT_TRUE(tuple.isInstantiated());
  EXPECT_EQ(tuple.getDatatypeArity(), 0u);
  Sort nullable = d_tm.mkNullableSort(i);
  EXPECT_TRUE(nullable.isNullable());
  EXPECT_TRUE(nullable.isDatatype());
  Sort record = d_tm.mkRecordSort({{"a", i}, {"b", b}});
  EXPECT_TRUE(record.isRecord());
  EXPECT_EQ(record.getKind(), SortKind::DATATYPE_SORT);
}

TEST_F(SortTest, InterningAndFreshSorts)
{
  Sort i = d_tm.getIntegerSort();
  EXPECT_EQ(d_tm.mkBitVectorSort(32), d_tm.mkBitVectorSort(32));
  EXPECT_EQ(d_tm.mkNullableSort(i), d_tm.mkNullableSort(i));
  EXPECT_EQ(d_tm.mkTupleSort({}), d_tm.mkTupleSort({}));
  EXPECT_EQ(d_tm.mkTupleSort({}).getTupleLength(), 0u);
  EXPECT_TRUE(d_tm.mkTupleSort({}).getTupleSorts().empty());
  EXPECT_NE(d_tm.mkUninterpretedSort("U"), d_tm.mkUninterpretedSort("U"));
  EXPECT_NE(d_tm.mkParamSort("T"), d_tm.mkParamSort("T"));
  EXPECT_TRUE(d_tm.mkRecordSort({}).isRecord());
  EXPECT_EQ(d_tm.mkFloatingPointSort(2, 2).getFloatingPointExponentSize(), 2u);
  EXPECT_EQ(d_tm.mkBitVectorSort(1).getBitVectorSize(), 1u);
  EXPECT_EQ(d_tm.mkFiniteFieldSort("11", 16).getFiniteFieldSize(), "17");
}

TEST_F(SortTest, Getters)
{
  Sort b = d_tm.getBooleanSort();
  Sort i = d_tm.getIntegerSort();
  Sort f = d_tm.mkFunctionSort({i, b}, i);
  EXPECT_EQ(f.getFunctionArity(), 2u);
  EXPECT_EQ(f.getFunctionDomainSorts(), (std::vector<Sort>{i, b}));
  EXPECT_EQ(f.getFunctionCodomainSort(), i);
  Sort a = d_tm.mkArraySort(i, b);
  EXPECT_EQ(a.getArrayIndexSort(), i);
  EXPECT_EQ(a.getArrayElementSort(), b);
  EXPECT_EQ(d_tm.mkSetSort(i).getSetElementSort(), i);
  EXPECT_EQ(d_tm.mkBagSort(i).getBagElementSort(), i);
  EXPECT_EQ(d_tm.mkSequenceSort(i).getSequenceElementSort(), i);
  EXPECT_EQ(d_tm.mkNullableSort(i).getNullableElementSort(), i);
  Sort fp = d_tm.mkFloatingPointSort(5, 11);
  EXPECT_EQ(fp.getFloatingPointExponentSize(), 5u);
  EXPECT_EQ(fp.getFloatingPointSignificandSize(), 11u);
  EXPECT_EQ(d_tm.mkTupleSort({i, b}).getTupleSorts(),
            (std::vector<Sort>{i, b}));
  Sort ctor = d_tm.mkUninterpretedSortConstructorSort(2, "F");
  EXPECT_EQ(ctor.getUninterpretedSortConstructorArity(), 2u);
  EXPECT_TRUE(ctor.hasSymbol());
  EXPECT_EQ(ctor.getSymbol(), "F");
}

TEST_F(SortTest, GetterErrors)
{
  Sort i = d_tm.getIntegerSort();
  Sort null;
  expectErrors({
      {"getKind of null",
       [&] { null.getKind(); },
       nullObject("SortKind tovra::Sort::getKind() const")},
      {"hasSymbol of null",
       [&] { null.hasSymbol(); },
       nullObject("bool tovra::Sort::hasSymbol() const")},
      {"getSymbol without one",
       [&] { i.getSymbol(); },
       "invalid call to 'std::string tovra::Sort::getSymbol() const', "
       "expected the sort to have a symbol."},
      {"getFunctionArity",
       [&] { i.getFunctionArity(); },
       "not a function sort: Int"},
      {"getFunctionCodomainSort",
       [&] { i.getFunctionCodomainSort(); },
       "not a function sortInt"},
      {"getDatatypeConstructorArity",
       [&] { i.getDatatypeConstructorArity(); },
       "not a constructor sort: Int"},
      {"getDatatypeSelectorDomainSort",
       [&] { i.getDatatypeSelectorDomainSort(); },
       "not a selector sort: Int"},
      {"getDatatypeTesterDomainSort",
       [&] { i.getDatatypeTesterDomainSort(); },
       "not a tester sort: Int"},
      {"getArrayIndexSort",
       [&] { i.getArrayIndexSort(); },
       "not an array sort."},
      {"getSetElementSort", [&] { i.getSetElementSort(); }, "not a set sort."},
      {"getBagElementSort", [&] { i.getBagElementSort(); }, "not a bag sort."},
      {"getSequenceElementSort",
       [&] { i.getSequenceElementSort(); },
       "not a sequence sort."},
      {"getAbstractedKind",
       [&] { i.getAbstractedKind(); },
       "not an abstract sort."},
      {"getBitVectorSize",
       [&] { i.getBitVectorSize(); },
       "not a bit-vector sort."},
      {"getFiniteFieldSize",
       [&] { i.getFiniteFieldSize(); },
       "not a finite field sort."},
      {"getFloatingPointExponentSize",
       [&] { i.getFloatingPointExponentSize(); },
       "not a floating-point sort."},
      {"getDatatypeArity",
       [&] { i.getDatatypeArity(); },
       "not a datatype sort."},
      {"getTupleLength", [&] { i.getTupleLength(); }, "not a tuple sort."},
      {"getNullableElementSort",
       [&] { i.getNullableElementSort(); },
       "not a nullable sort."},
      {"getUninterpretedSortConstructorArity",
       [&] { i.getUninterpretedSortConstructorArity(); },
       "not a sort constructor sort."},
      {"getUninterpretedSortConstructor",
       [&] { i.getUninterpretedSortConstructor(); },
       "expected instantiated uninterpreted sort."},
      {"getDatatype", [&] { i.getDatatype(); }, "expected datatype sort."},
      {"getInstantiatedParameters of a sort constructor",
       [&] {
         d_tm.mkUninterpretedSortConstructorSort(1).getInstantiatedParameters();
       },
       "expected instantiated parametric sort"},
  });
}

TEST_F(SortTest, AbstractSorts)
{
  Sort bv = d_tm.mkAbstractSort(SortKind::BITVECTOR_SORT);
  EXPECT_TRUE(bv.isAbstract());
  EXPECT_FALSE(bv.isBitVector());
  EXPECT_EQ(bv.getKind(), SortKind::ABSTRACT_SORT);
  EXPECT_EQ(bv.getAbstractedKind(), SortKind::BITVECTOR_SORT);
  Sort any = d_tm.mkAbstractSort(SortKind::ABSTRACT_SORT);
  EXPECT_EQ(any.getAbstractedKind(), SortKind::ABSTRACT_SORT);
  Sort arr = d_tm.mkAbstractSort(SortKind::ARRAY_SORT);
  EXPECT_TRUE(arr.isArray());
  EXPECT_EQ(arr.getArrayIndexSort(), any);
  EXPECT_EQ(arr.getArrayElementSort(), any);
  EXPECT_EQ(d_tm.mkAbstractSort(SortKind::SET_SORT).getSetElementSort(), any);
  expectErrors({
      {"Boolean",
       [&] { d_tm.mkAbstractSort(SortKind::BOOLEAN_SORT); },
       "cannot construct abstract type for kind BOOLEAN_SORT"},
      {"not a sort kind",
       [&] { d_tm.mkAbstractSort(static_cast<SortKind>(77)); },
       "cannot construct abstract type for kind UNDEFINED_SORT_KIND"},
  });
}

TEST_F(SortTest, MakerChecks)
{
  TermManager other;
  Sort foreign = other.getBooleanSort();
  Sort i = d_tm.getIntegerSort();
  Sort b = d_tm.getBooleanSort();
  Sort abs = d_tm.mkAbstractSort(SortKind::ABSTRACT_SORT);
  Sort fun = d_tm.mkFunctionSort({b}, b);
  const std::string foreignMsg =
      "Given sort is not associated with this term manager";
  expectErrors({
      {"null index sort",
       [&] { d_tm.mkArraySort(Sort(), i); },
       "invalid null argument for 'indexSort'"},
      {"foreign element sort",
       [&] { d_tm.mkArraySort(i, foreign); },
       foreignMsg},
      {"bit-vector width 0",
       [&] { d_tm.mkBitVectorSort(0); },
       "invalid argument '0' for 'size', expected size > 0"},
      {"finite field not prime",
       [&] { d_tm.mkFiniteFieldSort("9"); },
       "invalid argument '9' for 'modulus', expected modulus is prime"},
      {"finite field text", [&] { d_tm.mkFiniteFieldSort("1x"); }, "mpz_set_str"},
      {"floating-point exponent",
       [&] { d_tm.mkFloatingPointSort(1, 24); },
       "invalid argument '1' for 'exp', expected exponent size > 1"},
      {"floating-point significand",
       [&] { d_tm.mkFloatingPointSort(8, 1); },
       "invalid argument '1' for 'sig', expected significand size > 1"},
      {"empty function domain",
       [&] { d_tm.mkFunctionSort({}, b); },
       "invalid size of argument 'sorts', expected at least one parameter "
       "sort for function sort"},
      {"null domain sort",
       [&] { d_tm.mkFunctionSort({b, Sort()}, b); },
       "invalid null domain sort in 'sorts' at index 1"},
      {"foreign domain sort",
       [&] { d_tm.mkFunctionSort({foreign}, b); },
       "invalid domain sort in 'sorts' at index 0, expected a sort "
       "associated with this term manager"},
      {"abstract domain sort",
       [&] { d_tm.mkFunctionSort({b, abs}, b); },
       "invalid domain sort in 'sorts' at index 1, expected first-class sort "
       "as domain sort"},
      {"function codomain",
       [&] { d_tm.mkFunctionSort({b}, fun); },
       "invalid argument '(-> Bool Bool)' for 'codomain', expected "
       "non-function sort as codomain sort"},
      {"empty predicate domain",
       [&] { d_tm.mkPredicateSort({}); },
       "invalid size of argument 'sorts', expected at least one parameter "
       "sort for predicate sort"},
      {"null record field",
       [&] { d_tm.mkRecordSort({{"a", Sort()}}); },
       "invalid null sort in 'fields' at index 0"},
      {"foreign tuple element",
       [&] { d_tm.mkTupleSort({i, foreign}); },
       "invalid domain sort in 'sorts' at index 1, expected a sort "
       "associated with this term manager"},
      {"abstract nullable element",
       [&] { d_tm.mkNullableSort(abs); },
       "invalid argument '?' for 'sort', expected first-class sort as domain "
       "sort"},
      {"null set element",
       [&] { d_tm.mkSetSort(Sort()); },
       "invalid null argument for 'elemSort'"},
      {"foreign bag element", [&] { d_tm.mkBagSort(foreign); }, foreignMsg},
      {"sort constructor arity 0",
       [&] { d_tm.mkUninterpretedSortConstructorSort(0); },
       "invalid argument '0' for 'arity', expected an arity > 0"},
  });
  // A function sort is a first-class domain sort.
  EXPECT_NO_THROW(d_tm.mkFunctionSort({fun}, b));
}

TEST_F(SortTest, InstantiateSortConstructors)
{
  Sort i = d_tm.getIntegerSort();
  Sort b = d_tm.getBooleanSort();
  Sort ctor = d_tm.mkUninterpretedSortConstructorSort(2, "F");
  EXPECT_EQ(ctor.getKind(), SortKind::UNINTERPRETED_SORT);
  EXPECT_TRUE(ctor.isUninterpretedSortConstructor());
  EXPECT_FALSE(ctor.isUninterpretedSort());
  EXPECT_FALSE(ctor.isInstantiated());
  Sort inst = ctor.instantiate({i, b});
  EXPECT_EQ(inst.getKind(), SortKind::INTERNAL_SORT_KIND);
  EXPECT_TRUE(inst.isUninterpretedSort());
  EXPECT_TRUE(inst.isInstantiated());
  EXPECT_EQ(inst.getUninterpretedSortConstructor(), ctor);
  EXPECT_EQ(inst.getInstantiatedParameters(), (std::vector<Sort>{i, b}));
  EXPECT_EQ(inst, ctor.instantiate({i, b}));
  TermManager other;
  Sort foreign = other.getIntegerSort();
  expectErrors({
      {"arity", [&] { ctor.instantiate({i}); },
       "arity mismatch for instantiated sort constructor"},
      {"null parameter before the arity",
       [&] { ctor.instantiate({i, Sort(), b}); },
       "invalid null sort in 'params' at index 1"},
      {"foreign parameter",
       [&] { ctor.instantiate({foreign, i}); },
       "invalid sort in 'params' at index 0, expected a sort associated with "
       "the term manager this object is associated with"},
      {"abstract parameter",
       [&] {
         ctor.instantiate({i, d_tm.mkAbstractSort(SortKind::ABSTRACT_SORT)});
       },
       "invalid argument '?' for 's', expected first-class sort as domain "
       "sort"},
      {"not parametric",
       [&] { i.instantiate({i}); },
       "expected parametric datatype or sort constructor sort."},
      {"instantiated sort",
       [&] { inst.instantiate({i, b}); },
       "expected parametric datatype or sort constructor sort."},
      {"null sort",
       [&] { Sort().instantiate({}); },
       nullObject("Sort tovra::Sort::instantiate(const std::vector<Sort> &) "
                  "const")},
  });
}

TEST_F(SortTest, Substitute)
{
  Sort i = d_tm.getIntegerSort();
  Sort b = d_tm.getBooleanSort();
  Sort u = d_tm.mkUninterpretedSort("U");
  Sort fun = d_tm.mkFunctionSort({u, i}, u);
  EXPECT_EQ(fun.substitute(u, b), d_tm.mkFunctionSort({b, i}, b));
  // Simultaneous: the two sorts are exchanged.
  EXPECT_EQ(fun.substitute({u, i}, {i, u}), d_tm.mkFunctionSort({i, u}, i));
  // The first occurrence of a sort listed twice wins.
  EXPECT_EQ(d_tm.mkSetSort(u).substitute({u, u}, {i, b}), d_tm.mkSetSort(i));
  TermManager other;
  Sort foreign = other.getIntegerSort();
  const std::string foreignMsg =
      "Given sort is not associated with the term manager this object is "
      "associated with";
  expectErrors({
      {"null sort",
       [&] { fun.substitute(Sort(), i); },
       "invalid null argument for 'sort'"},
      {"foreign replacement",
       [&] { fun.substitute(u, foreign); },
       foreignMsg},
      {"null replacement",
       [&] { fun.substitute(u, Sort()); },
       "invalid null argument for 'replacement'"},
      {"arity", [&] { fun.substitute({u, i}, {b}); },
       "expected vectors of the same arity in substitute"},
      {"null in sorts",
       [&] {
         fun.substitute(std::vector<Sort>{Sort()}, std::vector<Sort>{b});
       },
       "invalid null sort in 'sorts' at index 0"},
      {"foreign in replacements",
       [&] {
         fun.substitute(std::vector<Sort>{u}, std::vector<Sort>{foreign});
       },
       "invalid sort in 'replacements' at index 0, expected a sort "
       "associated with term manager this object is associated with"},
  });
}

TEST_F(SortTest, OrderAndTermManagers)
{
  TermManager other;
  Sort mine = d_tm.getIntegerSort();
  Sort theirs = other.getIntegerSort();
  EXPECT_NE(mine, theirs);
  Sort a = d_tm.mkUninterpretedSort("a");
  Sort b = d_tm.mkUninterpretedSort("b");
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a <= a);
  EXPECT_TRUE(a >= a);
  EXPECT_TRUE(Sort() < a);
  Sort copy = a;
  copy = b;
  EXPECT_EQ(copy, b);
  std::stringstream ss;
  ss << d_tm.mkSequenceSort(a);
  EXPECT_EQ(ss.str(), "(Seq a)");
}

}  // namespace
}  // namespace tovra::test
