// The factory of sorts, terms, operators and datatype declarations. A term
// manager owns the internal node manager in which everything it makes
// lives; it must outlive every handle, solver and parser made from it, and
// it refuses handles made by another term manager.
#ifndef TOVRA__TOVRA_TERM_MANAGER_H
#define TOVRA__TOVRA_TERM_MANAGER_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tovra/tovra_datatype.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_fwd.h"
#include "tovra/tovra_op.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_statistics.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_types.h"

namespace tovra {

class TermManager
{
  friend class Datatype;
  friend class DatatypeConstructor;
  friend class DatatypeConstructorDecl;
  friend class DatatypeDecl;
  friend class DatatypeSelector;
  friend class Grammar;
  friend class Op;
  friend class Plugin;
  friend class PluginInternal;
  friend class Proof;
  friend class Solver;
  friend class Sort;
  friend class Term;

 public:
  // Every method throws TOVRAApiException for a null handle or a handle of
  // another term manager among its arguments, and for arguments that break
  // the preconditions stated; the message names the argument.

  /** A term manager with its own node manager and statistics. */
  TermManager();
  /** Requires that no handle, solver or parser of it is left. */
  ~TermManager();
  TermManager(const TermManager&) = delete;
  TermManager& operator=(const TermManager&) = delete;

  /** A snapshot of the statistics of the terms made. */
  Statistics getStatistics() const;
  /** Prints the changed public statistics to fd without allocating. */
  void printStatisticsSafe(int fd) const;
  /** The calling thread's default term manager, made on first use. */
  static TermManager& currentTM();

  // Sorts.

  /** The Boolean sort. */
  Sort getBooleanSort();
  /** The integer sort. */
  Sort getIntegerSort();
  /** The real sort. */
  Sort getRealSort();
  /** The sort of regular expressions. */
  Sort getRegExpSort();
  /** The string sort. */
  Sort getStringSort();
  /** The sort of floating-point rounding modes. */
  Sort getRoundingModeSort();
  /** The array sort; both sorts non-null and of this term manager. */
  Sort mkArraySort(const Sort& indexSort, const Sort& elemSort);
  /** The bit-vector sort of the width; requires size > 0. */
  Sort mkBitVectorSort(uint32_t size);
  /**
   * The field of the prime size, given as digits in the base; throws
   * TOVRAApiException for a size that is no prime or no number.
   */
  Sort mkFiniteFieldSort(const std::string& size, uint32_t base = 10);
  /** The floating-point sort; requires exp > 1 and sig > 1. */
  Sort mkFloatingPointSort(uint32_t exp, uint32_t sig);
  /**
   * The datatype sort of the declaration, which must have a constructor;
   * uses the declaration up: it cannot make a second sort.
   */
  Sort mkDatatypeSort(const DatatypeDecl& dtypedecl);
  /**
   * Mutually recursive datatypes; placeholder sorts of their names are
   * replaced by them. Throws TOVRAApiException when a declaration is
   * unusable or a placeholder stays unresolved.
   */
  std::vector<Sort> mkDatatypeSorts(const std::vector<DatatypeDecl>& dtypedecls);
  /**
   * The function sort; requires at least one first-class domain sort and a
   * codomain that is no function sort.
   */
  Sort mkFunctionSort(const std::vector<Sort>& sorts, const Sort& codomain);
  /** The sort of predicates over the sorts (at least one, first-class). */
  Sort mkPredicateSort(const std::vector<Sort>& sorts);
  /** The record sort of the named fields. */
  Sort mkRecordSort(const std::vector<std::pair<std::string, Sort>>& fields);
  /** The sort of sets of the element sort. */
  Sort mkSetSort(const Sort& elemSort);
  /** The sort of bags of the element sort. */
  Sort mkBagSort(const Sort& elemSort);
  /** The sort of sequences of the element sort. */
  Sort mkSequenceSort(const Sort& elemSort);
  /**
   * An abstract sort standing for every sort of kind k; throws
   * TOVRAApiException for a kind that cannot be abstracted.
   */
  Sort mkAbstractSort(SortKind k);
  /** A new uninterpreted sort on every call. */
  Sort mkUninterpretedSort(const std::optional<std::string>& symbol =
                               std::nullopt);
  /** A placeholder for a datatype of that name made later. */
  Sort mkUnresolvedDatatypeSort(const std::string& symbol, size_t arity = 0);
  /** A new uninterpreted sort constructor; requires arity > 0. */
  Sort mkUninterpretedSortConstructorSort(
      size_t arity, const std::optional<std::string>& symbol = std::nullopt);
  /** The tuple sort of the (first-class) element sorts. */
  Sort mkTupleSort(const std::vector<Sort>& sorts);
  /** The nullable sort of a first-class sort. */
  Sort mkNullableSort(const Sort& sort);
  /** A new sort parameter on every call. */
  Sort mkParamSort(const std::optional<std::string>& symbol = std::nullopt);

  // Skolems.

  /**
   * The skolem of the identifier over the indices, the same each time;
   * requires as many indices as getNumIndicesForSkolemId(id).
   */
  Term mkSkolem(SkolemId id, const std::vector<Term>& indices);
  /** The number of indices the identifier takes. */
  size_t getNumIndicesForSkolemId(SkolemId id);

  // Terms and operators.

  /**
   * The term of the kind over the children, type checked; throws
   * TOVRAApiException for a kind that needs an operator, a wrong number of
   * children or ill-sorted children.
   */
  Term mkTerm(Kind kind, const std::vector<Term>& children = {});
  /** The term of the operator over the children, type checked. */
  Term mkTerm(const Op& op, const std::vector<Term>& children = {});
  /** The tuple of the terms. */
  Term mkTuple(const std::vector<Term>& terms);
  /** The nullable value holding term. */
  Term mkNullableSome(const Term& term);
  /** The value inside a term of a nullable sort. */
  Term mkNullableVal(const Term& term);
  /** Whether a term of a nullable sort is null. */
  Term mkNullableIsNull(const Term& term);
  /** Whether a term of a nullable sort holds a value. */
  Term mkNullableIsSome(const Term& term);
  /** The null value of a nullable sort. */
  Term mkNullableNull(const Sort& sort);
  /** kind applied to the values inside the nullable args. */
  Term mkNullableLift(Kind kind, const std::vector<Term>& args);
  /**
   * The operator of the kind with the indices; throws TOVRAApiException
   * for a kind without operators or a wrong number of indices.
   */
  Op mkOp(Kind kind, const std::vector<uint32_t>& args = {});
  /** The same as mkOp with a vector of indices. */
  Op mkOp(Kind kind, const std::initializer_list<uint32_t>& args);
  /** A DIVISIBLE operator whose divisor is given as decimal text. */
  Op mkOp(Kind kind, const std::string& arg);

  // Values.

  /** The value true. */
  Term mkTrue();
  /** The value false. */
  Term mkFalse();
  /** The Boolean value val. */
  Term mkBoolean(bool val);
  /** The constant pi. */
  Term mkPi();
  /** The integer of the decimal text; throws for other text. */
  Term mkInteger(const std::string& s);
  /** The integer val. */
  Term mkInteger(int64_t val);
  /** A decimal, integer or fraction text; throws for other text. */
  Term mkReal(const std::string& s);
  /** The real val. */
  Term mkReal(int64_t val);
  /** The real num / den; requires den != 0. */
  Term mkReal(int64_t num, int64_t den);
  /** The regular expression of all strings. */
  Term mkRegexpAll();
  /** The regular expression of all strings of one character. */
  Term mkRegexpAllchar();
  /** The regular expression of no string. */
  Term mkRegexpNone();
  /** The empty set of a set sort. */
  Term mkEmptySet(const Sort& sort);
  /** The empty bag of a bag sort. */
  Term mkEmptyBag(const Sort& sort);
  /** The empty heap of separation logic. */
  Term mkSepEmp();
  /** The nil location of the sort in separation logic. */
  Term mkSepNil(const Sort& sort);
  /** Bytes 0x20 to 0x7F; with escapes, \u sequences denote characters. */
  Term mkString(const std::string& s, bool useEscSequences = false);
  /** One character per wide character, each below 196608. */
  Term mkString(const std::wstring& s);
  /** One character per character, each below 196608. */
  Term mkString(const std::u32string& s);
  /** The empty sequence of a sequence sort. */
  Term mkEmptySequence(const Sort& sort);
  /** The universe set of a set sort. */
  Term mkUniverseSet(const Sort& sort);
  /** The value modulo 2 to the power of size; requires size > 0. */
  Term mkBitVector(uint32_t size, uint64_t val = 0);
  /** The value of the text in base 2, 10 or 16; it must fit the size. */
  Term mkBitVector(uint32_t size, const std::string& s, uint32_t base);
  /** The element of the finite-field sort given as digits in the base. */
  Term mkFiniteFieldElem(const std::string& value,
                         const Sort& sort,
                         uint32_t base = 10);
  /** The array of an array sort whose every element is the value val. */
  Term mkConstArray(const Sort& sort, const Term& val);
  /** Positive infinity; the widths as for mkFloatingPointSort. */
  Term mkFloatingPointPosInf(uint32_t exp, uint32_t sig);
  /** Negative infinity; the widths as for mkFloatingPointSort. */
  Term mkFloatingPointNegInf(uint32_t exp, uint32_t sig);
  /** Not a number; the widths as for mkFloatingPointSort. */
  Term mkFloatingPointNaN(uint32_t exp, uint32_t sig);
  /** Positive zero; the widths as for mkFloatingPointSort. */
  Term mkFloatingPointPosZero(uint32_t exp, uint32_t sig);
  /** Negative zero; the widths as for mkFloatingPointSort. */
  Term mkFloatingPointNegZero(uint32_t exp, uint32_t sig);
  /** The rounding-mode value. */
  Term mkRoundingMode(RoundingMode rm);
  /**
   * The value whose IEEE bit pattern is val, a bit-vector value of width
   * exp + sig.
   */
  Term mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val);
  /**
   * The value of the sign (1 bit), exponent and significand bit-vector
   * values.
   */
  Term mkFloatingPoint(const Term& sign, const Term& exp, const Term& sig);
  /**
   * The constraint that the uninterpreted sort has at most upperBound
   * elements; requires upperBound > 0.
   */
  Term mkCardinalityConstraint(const Sort& sort, uint32_t upperBound);

  // Variables, constants and declarations.

  /** A new free constant on every call. */
  Term mkConst(const Sort& sort,
               const std::optional<std::string>& symbol = std::nullopt);
  /** A new bound variable on every call. */
  Term mkVar(const Sort& sort,
             const std::optional<std::string>& symbol = std::nullopt);
  /** The declaration of a datatype constructor of that name. */
  DatatypeConstructorDecl mkDatatypeConstructorDecl(const std::string& name);
  /** The declaration of a datatype (or codatatype) of that name. */
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              bool isCoDatatype = false);
  /** The declaration of a parametric datatype over the parameter sorts. */
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              const std::vector<Sort>& params,
                              bool isCoDatatype = false);

 private:
  internal::NodeManager* getNodeManager() const { return d_nm.get(); }
  /** Whether a handle of tm belongs to this term manager. */
  bool isSameAs(const TermManager* tm) const;

  void resetStatistics();
  void incrementTermStats(Kind kind) const;
  void incrementVarsConstsStats(const internal::TypeNode& type,
                                   bool isVar) const;

  void checkMkTerm(Kind kind, uint32_t nchildren) const;
  Term mkTermFromKind(Kind kind);
  Term mkTermHelper(Kind kind, const std::vector<Term>& children);
  Term mkTermHelper(const Op& op, const std::vector<Term>& children);
  /** The element checks of term vectors: not null, of this manager. */
  void checkTerms(const std::vector<Term>& terms, const char* name) const;
  /**
   * The element checks of the domain sorts of function-like sorts: not
   * null, of this manager (owner names it in the message), first-class.
   */
  void checkDomainSorts(const std::vector<Sort>& sorts,
                        const char* owner = "this term manager") const;

  template <class T>
  Term mkValHelper(const T& t);
  Term mkRationalValHelper(const internal::Rational& r, bool isInt = true);
  bool isValidInteger(const std::string& s) const;
  Term mkRealOrIntegerFromStrHelper(const std::string& s, bool isInt = true);
  Term mkBVFromIntHelper(uint32_t size, uint64_t val);
  Term mkBVFromStrHelper(uint32_t size, const std::string& s, uint32_t base);
  /** The string of the code points, each below 196608. */
  Term mkCodePointStringHelper(const std::vector<uint32_t>& codes);
  /** The argument checks of floating-point widths. */
  void checkFloatingPointSizes(uint32_t exp, uint32_t sig) const;
  Sort mkTupleSortHelper(const std::vector<Sort>& sorts);
  internal::Node mkVarHelper(const internal::TypeNode& type,
                             const std::optional<std::string>& symbol =
                                 std::nullopt);
  internal::Node mkConstHelper(const internal::TypeNode& type,
                               const std::optional<std::string>& symbol =
                                   std::nullopt,
                               bool fresh = true);
  template <class T>
  Op mkOpHelper(Kind kind, const T& t);

  /** Owned, destroyed last. */
  std::unique_ptr<internal::NodeManager> d_nm;
  std::unique_ptr<TermManagerStatistics> d_stats;
  std::unique_ptr<internal::StatisticsRegistry> d_statsReg;
};

}  // namespace tovra

#endif
