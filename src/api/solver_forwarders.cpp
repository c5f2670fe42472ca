// The solver's makers of sorts, terms and operators: each forwards to the
// term manager's method of the same name, which checks and translates.
#include "tovra/tovra_solver.h"

namespace tovra {

Sort Solver::getBooleanSort() const { return d_tm.getBooleanSort(); }

Sort Solver::getIntegerSort() const { return d_tm.getIntegerSort(); }

Sort Solver::getRealSort() const { return d_tm.getRealSort(); }

Sort Solver::getRegExpSort() const { return d_tm.getRegExpSort(); }

Sort Solver::getStringSort() const { return d_tm.getStringSort(); }

Sort Solver::getRoundingModeSort() const { return d_tm.getRoundingModeSort(); }

Sort Solver::mkArraySort(const Sort& indexSort, const Sort& elemSort) const
{
  return d_tm.mkArraySort(indexSort, elemSort);
}

Sort Solver::mkBitVectorSort(uint32_t size) const
{
  return d_tm.mkBitVectorSort(size);
}

Sort Solver::mkFiniteFieldSort(const std::string& size, uint32_t base) const
{
  return d_tm.mkFiniteFieldSort(size, base);
}

Sort Solver::mkFloatingPointSort(uint32_t exp, uint32_t sig) const
{
  return d_tm.mkFloatingPointSort(exp, sig);
}

Sort Solver::mkDatatypeSort(const DatatypeDecl& dtypedecl) const
{
  return d_tm.mkDatatypeSort(dtypedecl);
}

std::vector<Sort> Solver::mkDatatypeSorts(
    const std::vector<DatatypeDecl>& dtypedecls) const
{
  return d_tm.mkDatatypeSorts(dtypedecls);
}

Sort Solver::mkFunctionSort(const std::vector<Sort>& sorts,
                            const Sort& codomain) const
{
  return d_tm.mkFunctionSort(sorts, codomain);
}

Sort Solver::mkParamSort(const std::optional<std::string>& symbol) const
{
  return d_tm.mkParamSort(symbol);
}

Sort Solver::mkPredicateSort(const std::vector<Sort>& sorts) const
{
  return d_tm.mkPredicateSort(sorts);
}

Sort Solver::mkRecordSort(
    const std::vector<std::pair<std::string, Sort>>& fields) const
{
  return d_tm.mkRecordSort(fields);
}

Sort Solver::mkSetSort(const Sort& elemSort) const
{
  return d_tm.mkSetSort(elemSort);
}

Sort Solver::mkBagSort(const Sort& elemSort) const
{
  return d_tm.mkBagSort(elemSort);
}

Sort Solver::mkSequenceSort(const Sort& elemSort) const
{
  return d_tm.mkSequenceSort(elemSort);
}

Sort Solver::mkAbstractSort(SortKind k) const { return d_tm.mkAbstractSort(k); }

Sort Solver::mkUninterpretedSort(const std::optional<std::string>& symbol) const
{
  return d_tm.mkUninterpretedSort(symbol);
}

Sort Solver::mkUnresolvedDatatypeSort(const std::string& symbol,
                                      size_t arity) const
{
  return d_tm.mkUnresolvedDatatypeSort(symbol, arity);
}

Sort Solver::mkUninterpretedSortConstructorSort(
    size_t arity, const std::optional<std::string>& symbol) const
{
  return d_tm.mkUninterpretedSortConstructorSort(arity, symbol);
}

Sort Solver::mkTupleSort(const std::vector<Sort>& sorts) const
{
  return d_tm.mkTupleSort(sorts);
}

Sort Solver::mkNullableSort(const Sort& sort) const
{
  return d_tm.mkNullableSort(sort);
}

Term Solver::mkTerm(Kind kind, const std::vector<Term>& children) const
{
  return d_tm.mkTerm(kind, children);
}

Term Solver::mkTerm(const Op& op, const std::vector<Term>& children) const
{
  return d_tm.mkTerm(op, children);
}

Term Solver::mkTuple(const std::vector<Term>& terms) const
{
  return d_tm.mkTuple(terms);
}

Term Solver::mkNullableSome(const Term& term) const
{
  return d_tm.mkNullableSome(term);
}

Term Solver::mkNullableVal(const Term& term) const
{
  return d_tm.mkNullableVal(term);
}

Term Solver::mkNullableIsNull(const Term& term) const
{
  return d_tm.mkNullableIsNull(term);
}

Term Solver::mkNullableIsSome(const Term& term) const
{
  return d_tm.mkNullableIsSome(term);
}

Term Solver::mkNullableNull(const Sort& sort) const
{
  return d_tm.mkNullableNull(sort);
}

Term Solver::mkNullableLift(Kind kind, const std::vector<Term>& args) const
{
  return d_tm.mkNullableLift(kind, args);
}

Op Solver::mkOp(Kind kind, const std::vector<uint32_t>& args) const
{
  return d_tm.mkOp(kind, args);
}

Op Solver::mkOp(Kind kind, const std::initializer_list<uint32_t>& args) const
{
  return d_tm.mkOp(kind, args);
}

Op Solver::mkOp(Kind kind, const std::string& arg) const
{
  return d_tm.mkOp(kind, arg);
}

Term Solver::mkTrue() const { return d_tm.mkTrue(); }

Term Solver::mkFalse() const { return d_tm.mkFalse(); }

Term Solver::mkBoolean(bool val) const { return d_tm.mkBoolean(val); }

Term Solver::mkPi() const { return d_tm.mkPi(); }

Term Solver::mkInteger(const std::string& s) const { return d_tm.mkInteger(s); }

Term Solver::mkInteger(int64_t val) const { return d_tm.mkInteger(val); }

Term Solver::mkReal(const std::string& s) const { return d_tm.mkReal(s); }

Term Solver::mkReal(int64_t val) const { return d_tm.mkReal(val); }

Term Solver::mkReal(int64_t num, int64_t den) const
{
  return d_tm.mkReal(num, den);
}

Term Solver::mkRegexpAll() const { return d_tm.mkRegexpAll(); }

Term Solver::mkRegexpAllchar() const { return d_tm.mkRegexpAllchar(); }

Term Solver::mkRegexpNone() const { return d_tm.mkRegexpNone(); }

Term Solver::mkEmptySet(const Sort& sort) const
{
  return d_tm.mkEmptySet(sort);
}

Term Solver::mkEmptyBag(const Sort& sort) const
{
  return d_tm.mkEmptyBag(sort);
}

Term Solver::mkSepEmp() const { return d_tm.mkSepEmp(); }

Term Solver::mkSepNil(const Sort& sort) const { return d_tm.mkSepNil(sort); }

Term Solver::mkString(const std::string& s, bool useEscSequences) const
{
  return d_tm.mkString(s, useEscSequences);
}

Term Solver::mkString(const std::wstring& s) const { return d_tm.mkString(s); }

Term Solver::mkEmptySequence(const Sort& sort) const
{
  return d_tm.mkEmptySequence(sort);
}

Term Solver::mkUniverseSet(const Sort& sort) const
{
  return d_tm.mkUniverseSet(sort);
}

Term Solver::mkBitVector(uint32_t size, uint64_t val) const
{
  return d_tm.mkBitVector(size, val);
}

Term Solver::mkBitVector(uint32_t size,
                         const std::string& s,
                         uint32_t base) const
{
  return d_tm.mkBitVector(size, s, base);
}

Term Solver::mkFiniteFieldElem(const std::string& value,
                               const Sort& sort,
                               uint32_t base) const
{
  return d_tm.mkFiniteFieldElem(value, sort, base);
}

Term Solver::mkConstArray(const Sort& sort, const Term& val) const
{
  return d_tm.mkConstArray(sort, val);
}

Term Solver::mkFloatingPointPosInf(uint32_t exp, uint32_t sig) const
{
  return d_tm.mkFloatingPointPosInf(exp, sig);
}

Term Solver::mkFloatingPointNegInf(uint32_t exp, uint32_t sig) const
{
  return d_tm.mkFloatingPointNegInf(exp, sig);
}

Term Solver::mkFloatingPointNaN(uint32_t exp, uint32_t sig) const
{
  return d_tm.mkFloatingPointNaN(exp, sig);
}

Term Solver::mkFloatingPointPosZero(uint32_t exp, uint32_t sig) const
{
  return d_tm.mkFloatingPointPosZero(exp, sig);
}

Term Solver::mkFloatingPointNegZero(uint32_t exp, uint32_t sig) const
{
  return d_tm.mkFloatingPointNegZero(exp, sig);
}

Term Solver::mkRoundingMode(RoundingMode rm) const
{
  return d_tm.mkRoundingMode(rm);
}

Term Solver::mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val) const
{
  return d_tm.mkFloatingPoint(exp, sig, val);
}

Term Solver::mkFloatingPoint(const Term& sign,
                             const Term& exp,
                             const Term& sig) const
{
  return d_tm.mkFloatingPoint(sign, exp, sig);
}

Term Solver::mkCardinalityConstraint(const Sort& sort,
                                     uint32_t upperBound) const
{
  return d_tm.mkCardinalityConstraint(sort, upperBound);
}

Term Solver::mkConst(const Sort& sort,
                     const std::optional<std::string>& symbol) const
{
  return d_tm.mkConst(sort, symbol);
}

Term Solver::mkVar(const Sort& sort,
                   const std::optional<std::string>& symbol) const
{
  return d_tm.mkVar(sort, symbol);
}

DatatypeConstructorDecl Solver::mkDatatypeConstructorDecl(
    const std::string& name)
{
  return d_tm.mkDatatypeConstructorDecl(name);
}

DatatypeDecl Solver::mkDatatypeDecl(const std::string& name, bool isCoDatatype)
{
  return d_tm.mkDatatypeDecl(name, isCoDatatype);
}

DatatypeDecl Solver::mkDatatypeDecl(const std::string& name,
                                    const std::vector<Sort>& params,
                                    bool isCoDatatype)
{
  return d_tm.mkDatatypeDecl(name, params, isCoDatatype);
}

}  // namespace tovra
