// The handle of a term: a term manager and a shared internal node. Copies
// share the node; a default-constructed term is the null term. Every term
// must be destroyed before the term manager that made it.
#ifndef TOVRA__TOVRA_TERM_H
#define TOVRA__TOVRA_TERM_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_op.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_types.h"

namespace tovra {

class Term
{
  friend class Datatype;
  friend class DatatypeConstructor;
  friend class DatatypeSelector;
  friend class Grammar;
  friend class Op;
  friend class PluginInternal;
  friend class Proof;
  friend class Solver;
  friend class TermManager;
  friend struct std::hash<Term>;

 public:
  /** The null term. */
  Term();
  ~Term();
  /** Copies share the internal node. */
  Term(const Term& t) = default;
  Term& operator=(const Term& t) = default;

  /** Identity of the internal nodes. */
  bool operator==(const Term& t) const;
  bool operator!=(const Term& t) const;
  /** Order by the identifiers of the internal nodes. */
  bool operator<(const Term& t) const;
  bool operator>(const Term& t) const;
  bool operator<=(const Term& t) const;
  bool operator>=(const Term& t) const;

  /**
   * The children as the API presents them: the applied function,
   * constructor, selector, tester or updater first for applications; the
   * operator of an indexed term is not a child.
   */
  size_t getNumChildren() const;
  Term operator[](size_t index) const;
  uint64_t getId() const;
  Kind getKind() const;
  Sort getSort() const;
  Term substitute(const Term& term, const Term& replacement) const;
  Term substitute(const std::vector<Term>& terms,
                  const std::vector<Term>& replacements) const;
  bool hasOp() const;
  Op getOp() const;
  bool hasSymbol() const;
  std::string getSymbol() const;
  bool isNull() const;

  Term notTerm() const;
  Term andTerm(const Term& t) const;
  Term orTerm(const Term& t) const;
  Term xorTerm(const Term& t) const;
  Term eqTerm(const Term& t) const;
  Term impTerm(const Term& t) const;
  Term iteTerm(const Term& then_t, const Term& else_t) const;

  std::string toString() const;

  /** Iterates the children as operator[] presents them. */
  class const_iterator
  {
    friend class Term;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Term;
    using pointer = const Term*;
    using reference = const Term&;
    using difference_type = std::ptrdiff_t;

    const_iterator();
    const_iterator(TermManager* tm,
                   const std::shared_ptr<internal::Node>& e,
                   uint32_t p);
    const_iterator(const const_iterator& it);
    ~const_iterator();
    const_iterator& operator=(const const_iterator& it);

    /** False when either iterator has no term. */
    bool operator==(const const_iterator& it) const;
    bool operator!=(const const_iterator& it) const;
    const_iterator& operator++();
    const_iterator operator++(int);
    Term operator*() const;

   private:
    TermManager* d_tm;
    std::shared_ptr<internal::Node> d_origNode;
    uint32_t d_pos;
  };

  const_iterator begin() const;
  const_iterator end() const;

  // Values.

  /** -1, 0 or 1; throws for a term that is not an integer or real value. */
  int32_t getRealOrIntegerValueSign() const;
  bool isInt32Value() const;
  std::int32_t getInt32Value() const;
  bool isUInt32Value() const;
  std::uint32_t getUInt32Value() const;
  bool isInt64Value() const;
  std::int64_t getInt64Value() const;
  bool isUInt64Value() const;
  std::uint64_t getUInt64Value() const;
  bool isIntegerValue() const;
  /** The value in decimal. */
  std::string getIntegerValue() const;
  bool isStringValue() const;
  /** One wide character per code point. */
  std::wstring getStringValue() const;
  std::u32string getU32StringValue() const;
  bool isReal32Value() const;
  std::pair<std::int32_t, std::uint32_t> getReal32Value() const;
  bool isReal64Value() const;
  std::pair<std::int64_t, std::uint64_t> getReal64Value() const;
  bool isRealValue() const;
  /** Numerator "/" denominator in lowest terms, "/1" included. */
  std::string getRealValue() const;
  bool isConstArray() const;
  Term getConstArrayBase() const;
  bool isBooleanValue() const;
  bool getBooleanValue() const;
  bool isBitVectorValue() const;
  /**
   * The value in the base (2 to 62); base 2 is padded with zeros to the
   * bit-width.
   */
  std::string getBitVectorValue(std::uint32_t base = 2) const;
  bool isFiniteFieldValue() const;
  /** The representative closest to zero, in decimal. */
  std::string getFiniteFieldValue() const;
  bool isUninterpretedSortValue() const;
  std::string getUninterpretedSortValue() const;
  bool isTupleValue() const;
  std::vector<Term> getTupleValue() const;
  bool isRoundingModeValue() const;
  RoundingMode getRoundingModeValue() const;
  bool isFloatingPointPosZero() const;
  bool isFloatingPointNegZero() const;
  bool isFloatingPointPosInf() const;
  bool isFloatingPointNegInf() const;
  bool isFloatingPointNaN() const;
  bool isFloatingPointValue() const;
  /** Exponent width, significand width and the IEEE bit pattern. */
  std::tuple<std::uint32_t, std::uint32_t, Term> getFloatingPointValue() const;
  bool isSetValue() const;
  /** The elements, ordered by the identifiers of their nodes. */
  std::set<Term> getSetValue() const;
  bool isSequenceValue() const;
  std::vector<Term> getSequenceValue() const;
  bool isCardinalityConstraint() const;
  std::pair<Sort, uint32_t> getCardinalityConstraint() const;
  bool isRealAlgebraicNumber() const;
  Term getRealAlgebraicNumberDefiningPolynomial(const Term& v) const;
  Term getRealAlgebraicNumberLowerBound() const;
  Term getRealAlgebraicNumberUpperBound() const;
  bool isSkolem() const;
  SkolemId getSkolemId() const;
  std::vector<Term> getSkolemIndices() const;

  // For the library's own use: the internal node behind the handle.
  Term(TermManager* tm, const internal::Node& n);
  const internal::Node& getNode() const;
  static std::vector<internal::Node> termVectorToNodes(
      const std::vector<Term>& terms);
  static std::vector<Term> nodeVectorToTerms(
      TermManager* tm, const std::vector<internal::Node>& nodes);
  bool isNullHelper() const;

 private:
  /** Adds the elements of the constant set n to set. */
  static void collectSet(std::set<Term>& set,
                         const internal::Node& n,
                         TermManager* tm);
  Kind getKindHelper() const;
  size_t getNumChildrenHelper() const;
  Term getChildHelper(size_t index) const;
  /**
   * The argument check of a value query: throws when the term is not the
   * value that expectation names.
   */
  void checkValue(bool isValue, const char* expectation) const;

  TermManager* d_tm;
  std::shared_ptr<internal::Node> d_node;
};

/** Writes toString of the term. */
std::ostream& operator<<(std::ostream& out, const Term& t);
/** "[", the terms separated by ", ", "]". */
std::ostream& operator<<(std::ostream& out, const std::vector<Term>& vector);
std::ostream& operator<<(std::ostream& out, const std::set<Term>& set);
std::ostream& operator<<(std::ostream& out,
                         const std::unordered_set<Term>& unordered_set);

}  // namespace tovra

namespace std {

/** The identifier of the internal node; 0 for the null term. */
template <>
struct hash<tovra::Term>
{
  size_t operator()(const tovra::Term& t) const;
};

}  // namespace std

#endif
