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
  /** The null sort. */
  Sort();
  ~Sort();
  /** Copies share the internal type. */
  Sort(const Sort& s) = default;
  Sort& operator=(const Sort& s) = default;

  /** Identity of the internal types; all null sorts are equal. */
  bool operator==(const Sort& s) const;
  bool operator!=(const Sort& s) const;
  /** Order by the identifiers of the internal types. */
  bool operator<(const Sort& s) const;
  bool operator>(const Sort& s) const;
  bool operator<=(const Sort& s) const;
  bool operator>=(const Sort& s) const;

  SortKind getKind() const;
  bool hasSymbol() const;
  std::string getSymbol() const;
  bool isNull() const;

  bool isBoolean() const;
  bool isInteger() const;
  /** The integer sort is not real. */
  bool isReal() const;
  bool isString() const;
  bool isRegExp() const;
  bool isRoundingMode() const;
  bool isBitVector() const;
  bool isFloatingPoint() const;
  /** Tuple and nullable sorts are datatype sorts. */
  bool isDatatype() const;
  bool isDatatypeConstructor() const;
  bool isDatatypeSelector() const;
  bool isDatatypeTester() const;
  bool isDatatypeUpdater() const;
  bool isFunction() const;
  bool isPredicate() const;
  bool isTuple() const;
  bool isNullable() const;
  bool isRecord() const;
  bool isArray() const;
  bool isFiniteField() const;
  bool isSet() const;
  bool isBag() const;
  bool isSequence() const;
  bool isAbstract() const;
  bool isUninterpretedSort() const;
  bool isUninterpretedSortConstructor() const;
  bool isInstantiated() const;

  Sort getUninterpretedSortConstructor() const;
  Datatype getDatatype() const;
  /** A parametric datatype or sort constructor applied to params. */
  Sort instantiate(const std::vector<Sort>& params) const;
  std::vector<Sort> getInstantiatedParameters() const;
  Sort substitute(const Sort& sort, const Sort& replacement) const;
  /** Simultaneous; the first occurrence of a sort in sorts wins. */
  Sort substitute(const std::vector<Sort>& sorts,
                  const std::vector<Sort>& replacements) const;

  /** The sort in the output language of the calling thread. */
  std::string toString() const;

  size_t getDatatypeConstructorArity() const;
  std::vector<Sort> getDatatypeConstructorDomainSorts() const;
  Sort getDatatypeConstructorCodomainSort() const;
  Sort getDatatypeSelectorDomainSort() const;
  Sort getDatatypeSelectorCodomainSort() const;
  Sort getDatatypeTesterDomainSort() const;
  Sort getDatatypeTesterCodomainSort() const;
  size_t getFunctionArity() const;
  std::vector<Sort> getFunctionDomainSorts() const;
  Sort getFunctionCodomainSort() const;
  Sort getArrayIndexSort() const;
  Sort getArrayElementSort() const;
  Sort getSetElementSort() const;
  Sort getBagElementSort() const;
  Sort getSequenceElementSort() const;
  SortKind getAbstractedKind() const;
  size_t getUninterpretedSortConstructorArity() const;
  uint32_t getBitVectorSize() const;
  /** The size in decimal digits. */
  std::string getFiniteFieldSize() const;
  uint32_t getFloatingPointExponentSize() const;
  uint32_t getFloatingPointSignificandSize() const;
  size_t getDatatypeArity() const;
  size_t getTupleLength() const;
  std::vector<Sort> getTupleSorts() const;
  Sort getNullableElementSort() const;

  // For the library's own use: the internal type behind the handle.
  Sort(TermManager* tm, const internal::TypeNode& t);
  const internal::TypeNode& getTypeNode() const;
  static std::vector<internal::TypeNode> sortVectorToTypeNodes(
      const std::vector<Sort>& sorts);
  static std::vector<Sort> typeNodeVectorToSorts(
      TermManager* tm, const std::vector<internal::TypeNode>& types);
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
