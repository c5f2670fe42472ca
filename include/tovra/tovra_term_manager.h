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
  TermManager();
  ~TermManager();
  TermManager(const TermManager&) = delete;
  TermManager& operator=(const TermManager&) = delete;

  /** A snapshot of the statistics of the terms made. */
  Statistics getStatistics() const;
  /** Prints the changed public statistics without allocating. */
  void printStatisticsSafe(int fd) const;
  /** The calling thread's default term manager, made on first use. */
  static TermManager& currentTM();

  // Sorts.

  Sort getBooleanSort();
  Sort getIntegerSort();
  Sort getRealSort();
  Sort getRegExpSort();
  Sort getStringSort();
  Sort getRoundingModeSort();
  Sort mkArraySort(const Sort& indexSort, const Sort& elemSort);
  Sort mkBitVectorSort(uint32_t size);
  /** The field of the prime size, given as digits in the base. */
  Sort mkFiniteFieldSort(const std::string& size, uint32_t base = 10);
  Sort mkFloatingPointSort(uint32_t exp, uint32_t sig);
  /** Uses the declaration up: it cannot make a second sort. */
  Sort mkDatatypeSort(const DatatypeDecl& dtypedecl);
  /**
   * Mutually recursive datatypes; placeholder sorts of their names are
   * replaced by them.
   */
  std::vector<Sort> mkDatatypeSorts(const std::vector<DatatypeDecl>& dtypedecls);
  Sort mkFunctionSort(const std::vector<Sort>& sorts, const Sort& codomain);
  Sort mkPredicateSort(const std::vector<Sort>& sorts);
  Sort mkRecordSort(const std::vector<std::pair<std::string, Sort>>& fields);
  Sort mkSetSort(const Sort& elemSort);
  Sort mkBagSort(const Sort& elemSort);
  Sort mkSequenceSort(const Sort& elemSort);
  /** An abstract sort standing for every sort of kind k. */
  Sort mkAbstractSort(SortKind k);
  /** A new uninterpreted sort on every call. */
  Sort mkUninterpretedSort(const std::optional<std::string>& symbol =
                               std::nullopt);
  /** A placeholder for a datatype of that name made later. */
  Sort mkUnresolvedDatatypeSort(const std::string& symbol, size_t arity = 0);
  Sort mkUninterpretedSortConstructorSort(
      size_t arity, const std::optional<std::string>& symbol = std::nullopt);
  Sort mkTupleSort(const std::vector<Sort>& sorts);
  Sort mkNullableSort(const Sort& sort);
  /** A new sort parameter on every call. */
  Sort mkParamSort(const std::optional<std::string>& symbol = std::nullopt);

  // Skolems.

  /** The skolem of the identifier over the indices, the same each time. */
  Term mkSkolem(SkolemId id, const std::vector<Term>& indices);
  size_t getNumIndicesForSkolemId(SkolemId id);

  // Terms and operators.

  Term mkTerm(Kind kind, const std::vector<Term>& children = {});
  Term mkTerm(const Op& op, const std::vector<Term>& children = {});
  Term mkTuple(const std::vector<Term>& terms);
  Term mkNullableSome(const Term& term);
  Term mkNullableVal(const Term& term);
  Term mkNullableIsNull(const Term& term);
  Term mkNullableIsSome(const Term& term);
  Term mkNullableNull(const Sort& sort);
  /** kind applied to the values inside the nullable args. */
  Term mkNullableLift(Kind kind, const std::vector<Term>& args);
  Op mkOp(Kind kind, const std::vector<uint32_t>& args = {});
  Op mkOp(Kind kind, const std::initializer_list<uint32_t>& args);
  /** A DIVISIBLE operator whose divisor is given as decimal text. */
  Op mkOp(Kind kind, const std::string& arg);

  // Values.

  Term mkTrue();
  Term mkFalse();
  Term mkBoolean(bool val);
  Term mkPi();
  Term mkInteger(const std::string& s);
  Term mkInteger(int64_t val);
  /** A decimal, integer or fraction text. */
  Term mkReal(const std::string& s);
  Term mkReal(int64_t val);
  Term mkReal(int64_t num, int64_t den);
  Term mkRegexpAll();
  Term mkRegexpAllchar();
  Term mkRegexpNone();
  Term mkEmptySet(const Sort& sort);
  Term mkEmptyBag(const Sort& sort);
  Term mkSepEmp();
  Term mkSepNil(const Sort& sort);
  /** Bytes 0x20 to 0x7F; with escapes, \u sequences denote characters. */
  Term mkString(const std::string& s, bool useEscSequences = false);
  /** One character per wide character, each below 196608. */
  Term mkString(const std::wstring& s);
  /** One character per character, each below 196608. */
  Term mkString(const std::u32string& s);
  Term mkEmptySequence(const Sort& sort);
  Term mkUniverseSet(const Sort& sort);
  /** The value modulo 2 to the power of size. */
  Term mkBitVector(uint32_t size, uint64_t val = 0);
  /** The value of the text in base 2, 10 or 16; it must fit the size. */
  Term mkBitVector(uint32_t size, const std::string& s, uint32_t base);
  Term mkFiniteFieldElem(const std::string& value,
                         const Sort& sort,
                         uint32_t base = 10);
  Term mkConstArray(const Sort& sort, const Term& val);
  Term mkFloatingPointPosInf(uint32_t exp, uint32_t sig);
  Term mkFloatingPointNegInf(uint32_t exp, uint32_t sig);
  Term mkFloatingPointNaN(uint32_t exp, uint32_t sig);
  Term mkFloatingPointPosZero(uint32_t exp, uint32_t sig);
  Term mkFloatingPointNegZero(uint32_t exp, uint32_t sig);
  Term mkRoundingMode(RoundingMode rm);
  /** The value whose IEEE bit pattern is val. */
  Term mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val);
  Term mkFloatingPoint(const Term& sign, const Term& exp, const Term& sig);
  Term mkCardinalityConstraint(const Sort& sort, uint32_t upperBound);

  // Variables, constants and declarations.

  /** A new free constant on every call. */
  Term mkConst(const Sort& sort,
               const std::optional<std::string>& symbol = std::nullopt);
  /** A new bound variable on every call. */
  Term mkVar(const Sort& sort,
             const std::optional<std::string>& symbol = std::nullopt);
  DatatypeConstructorDecl mkDatatypeConstructorDecl(const std::string& name);
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              bool isCoDatatype = false);
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              const std::vector<Sort>& params,
                              bool isCoDatatype = false);

 private:
  internal::NodeManager* getNodeManager() const { return d_nm.get(); }
  /** Whether a handle of tm belongs to this term manager. */
  bool isSameAs(const TermManager* tm) const;

  void resetStatistics();
  void increment_term_stats(Kind kind) const;
  void increment_vars_consts_stats(const internal::TypeNode& type,
                                   bool is_var) const;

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
