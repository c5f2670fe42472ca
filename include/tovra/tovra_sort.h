// The handle of a sort: a term manager and a shared internal type. Copies
// share the type; a default-constructed sort is the null sort. Every sort
// must be destroyed before the term manager that made it.
#ifndef TOVRA__TOVRA_SORT_H
#define TOVRA__TOVRA_SORT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_types.h"

namespace tovra {

class Sort
{
  friend class Datatype;
  friend class DatatypeConstructor;
  friend class DatatypeConstructorDecl;
  friend class DatatypeDecl;
  friend class DatatypeSelector;
  friend class Grammar;
  friend class Op;
  friend class Solver;
  friend class Term;
  friend class TermManager;
  friend struct std::hash<Sort>;

 public:
  // The is... queries answer false for the null sort. The other queries
  // throw TOVRAApiException for the null sort; each get... of a part of a
  // sort requires the matching is... (named beside it) and throws
  // TOVRAApiException otherwise.

  /** The null sort. */
  Sort();
  /** Releases the handle; the term manager must still exist. */
  ~Sort();
  /** Copies share the internal type. */
  Sort(const Sort& s) = default;
  /** The handle shares s's internal type. */
  Sort& operator=(const Sort& s) = default;

  /** Identity of the internal types; all null sorts are equal. */
  bool operator==(const Sort& s) const;
  /** Negation of operator==. */
  bool operator!=(const Sort& s) const;
  /** Order by the identifiers of the internal types. */
  bool operator<(const Sort& s) const;
  /** Order by the identifiers of the internal types. */
  bool operator>(const Sort& s) const;
  /** Order by the identifiers of the internal types. */
  bool operator<=(const Sort& s) const;
  /** Order by the identifiers of the internal types. */
  bool operator>=(const Sort& s) const;

  /** The kind of the sort. */
  SortKind getKind() const;
  /** Whether the sort has a symbol (a name). */
  bool hasSymbol() const;
  /** The symbol; requires hasSymbol(). */
  std::string getSymbol() const;
  /** Whether this is the null sort. */
  bool isNull() const;

  /** Whether this is the Boolean sort. */
  bool isBoolean() const;
  /** Whether this is the integer sort. */
  bool isInteger() const;
  /** Whether this is the real sort; the integer sort is not real. */
  bool isReal() const;
  /** Whether this is the string sort. */
  bool isString() const;
  /** Whether this is the sort of regular expressions. */
  bool isRegExp() const;
  /** Whether this is the rounding-mode sort. */
  bool isRoundingMode() const;
  /** Whether this is a bit-vector sort. */
  bool isBitVector() const;
  /** Whether this is a floating-point sort. */
  bool isFloatingPoint() const;
  /** Whether this is a datatype sort; tuple and nullable sorts are. */
  bool isDatatype() const;
  /** Whether this is the sort of a datatype constructor. */
  bool isDatatypeConstructor() const;
  /** Whether this is the sort of a datatype selector. */
  bool isDatatypeSelector() const;
  /** Whether this is the sort of a datatype tester. */
  bool isDatatypeTester() const;
  /** Whether this is the sort of a datatype updater. */
  bool isDatatypeUpdater() const;
  /** Whether this is a function sort. */
  bool isFunction() const;
  /** Whether this is a function sort with Boolean codomain. */
  bool isPredicate() const;
  /** Whether this is a tuple sort. */
  bool isTuple() const;
  /** Whether this is a nullable sort. */
  bool isNullable() const;
  /** Whether this is a record sort. */
  bool isRecord() const;
  /** Whether this is an array sort. */
  bool isArray() const;
  /** Whether this is a finite-field sort. */
  bool isFiniteField() const;
  /** Whether this is a set sort. */
  bool isSet() const;
  /** Whether this is a bag sort. */
  bool isBag() const;
  /** Whether this is a sequence sort. */
  bool isSequence() const;
  /** Whether this is an abstract sort. */
  bool isAbstract() const;
  /** Whether this is an uninterpreted sort (or an instance of a sort
   * constructor). */
  bool isUninterpretedSort() const;
  /** Whether this is an uninterpreted sort constructor. */
  bool isUninterpretedSortConstructor() const;
  /** Whether this is a parametric datatype or sort constructor applied to
   * parameters. */
  bool isInstantiated() const;

  /** The sort constructor of an instantiated uninterpreted sort; requires
   * isInstantiated() and isUninterpretedSort(). */
  Sort getUninterpretedSortConstructor() const;
  /** The datatype; requires isDatatype(). */
  Datatype getDatatype() const;
  /**
   * A parametric datatype or sort constructor applied to params, as many
   * as its arity; throws TOVRAApiException otherwise.
   */
  Sort instantiate(const std::vector<Sort>& params) const;
  /** The parameters of an instantiated sort; requires isInstantiated(). */
  std::vector<Sort> getInstantiatedParameters() const;
  /** The sort with sort replaced by replacement; both non-null and of this
   * term manager. */
  Sort substitute(const Sort& sort, const Sort& replacement) const;
  /**
   * Simultaneous; the first occurrence of a sort in sorts wins. The lists
   * have equal size; throws TOVRAApiException otherwise.
   */
  Sort substitute(const std::vector<Sort>& sorts,
                  const std::vector<Sort>& replacements) const;

  /** The sort in the output language of the calling thread. */
  std::string toString() const;

  /** The number of fields; requires isDatatypeConstructor(). */
  size_t getDatatypeConstructorArity() const;
  /** The sorts of the fields; requires isDatatypeConstructor(). */
  std::vector<Sort> getDatatypeConstructorDomainSorts() const;
  /** The datatype built; requires isDatatypeConstructor(). */
  Sort getDatatypeConstructorCodomainSort() const;
  /** The datatype read; requires isDatatypeSelector(). */
  Sort getDatatypeSelectorDomainSort() const;
  /** The sort of the field; requires isDatatypeSelector(). */
  Sort getDatatypeSelectorCodomainSort() const;
  /** The datatype tested; requires isDatatypeTester(). */
  Sort getDatatypeTesterDomainSort() const;
  /** The Boolean sort; requires isDatatypeTester(). */
  Sort getDatatypeTesterCodomainSort() const;
  /** The number of arguments; requires isFunction(). */
  size_t getFunctionArity() const;
  /** The argument sorts; requires isFunction(). */
  std::vector<Sort> getFunctionDomainSorts() const;
  /** The result sort; requires isFunction(). */
  Sort getFunctionCodomainSort() const;
  /** The index sort; requires isArray(). */
  Sort getArrayIndexSort() const;
  /** The element sort; requires isArray(). */
  Sort getArrayElementSort() const;
  /** The element sort; requires isSet(). */
  Sort getSetElementSort() const;
  /** The element sort; requires isBag(). */
  Sort getBagElementSort() const;
  /** The element sort; requires isSequence(). */
  Sort getSequenceElementSort() const;
  /** The kind of sorts it stands for; requires isAbstract(). */
  SortKind getAbstractedKind() const;
  /** The arity; requires isUninterpretedSortConstructor(). */
  size_t getUninterpretedSortConstructorArity() const;
  /** The width; requires isBitVector(). */
  uint32_t getBitVectorSize() const;
  /** The size in decimal digits; requires isFiniteField(). */
  std::string getFiniteFieldSize() const;
  /** The exponent width; requires isFloatingPoint(). */
  uint32_t getFloatingPointExponentSize() const;
  /** The significand width; requires isFloatingPoint(). */
  uint32_t getFloatingPointSignificandSize() const;
  /** The number of parameters; requires isDatatype(). */
  size_t getDatatypeArity() const;
  /** The number of elements; requires isTuple(). */
  size_t getTupleLength() const;
  /** The element sorts; requires isTuple(). */
  std::vector<Sort> getTupleSorts() const;
  /** The sort of the value held; requires isNullable(). */
  Sort getNullableElementSort() const;

  // For the library's own use: the internal type behind the handle.

  /** The handle of t, a type of tm's node manager. */
  Sort(TermManager* tm, const internal::TypeNode& t);
  /** The internal type; the null type for the null sort. */
  const internal::TypeNode& getTypeNode() const;
  /** The internal types of the sorts. */
  static std::vector<internal::TypeNode> sortVectorToTypeNodes(
      const std::vector<Sort>& sorts);
  /** The handles of the types of tm. */
  static std::vector<Sort> typeNodeVectorToSorts(
      TermManager* tm, const std::vector<internal::TypeNode>& types);
  /** isNull without the API's entry checks. */
  bool isNullHelper() const;

 private:
  TermManager* d_tm;
  std::shared_ptr<internal::TypeNode> d_type;
};

/** Writes toString of the sort. */
std::ostream& operator<<(std::ostream& out, const Sort& s);

}  // namespace tovra

namespace std {

/** The low 32 bits of the identifier of the internal type. */
template <>
struct hash<tovra::Sort>
{
  size_t operator()(const tovra::Sort& s) const;
};

}  // namespace std

#endif
