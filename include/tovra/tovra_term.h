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
  /** Releases the handle; the term manager must still exist. */
  ~Term();
  /** Copies share the internal node. */
  Term(const Term& t) = default;
  /** The handle shares t's internal node. */
  Term& operator=(const Term& t) = default;

  /** Identity of the internal nodes; two null terms are equal. */
  bool operator==(const Term& t) const;
  /** Negation of operator==. */
  bool operator!=(const Term& t) const;
  /** Order by the identifiers of the internal nodes. */
  bool operator<(const Term& t) const;
  /** Order by the identifiers of the internal nodes. */
  bool operator>(const Term& t) const;
  /** Order by the identifiers of the internal nodes. */
  bool operator<=(const Term& t) const;
  /** Order by the identifiers of the internal nodes. */
  bool operator>=(const Term& t) const;

  /**
   * The children as the API presents them: the applied function,
   * constructor, selector, tester or updater first for applications; the
   * operator of an indexed term is not a child. Throws TOVRAApiException
   * for the null term.
   */
  size_t getNumChildren() const;
  /**
   * The child at index, as getNumChildren counts them. Requires a non-null
   * term and index < getNumChildren(); throws TOVRAApiException otherwise.
   */
  Term operator[](size_t index) const;
  /** The unique identifier of the term; throws for the null term. */
  uint64_t getId() const;
  /** The kind of the term; throws TOVRAApiException for the null term. */
  Kind getKind() const;
  /** The sort of the term; throws TOVRAApiException for the null term. */
  Sort getSort() const;
  /**
   * The term with every occurrence of term replaced by replacement. Both
   * must be non-null terms of this term manager with the same sort; throws
   * TOVRAApiException otherwise.
   */
  Term substitute(const Term& term, const Term& replacement) const;
  /**
   * The simultaneous substitution of terms by replacements: the lists have
   * equal size and pairwise equal sorts, their terms are non-null and of
   * this term manager; throws TOVRAApiException otherwise.
   */
  Term substitute(const std::vector<Term>& terms,
                  const std::vector<Term>& replacements) const;
  /** Whether the term is built with an operator (an indexed kind or an
   * application); throws for the null term. */
  bool hasOp() const;
  /** The operator of the term. Requires hasOp(); throws TOVRAApiException
   * otherwise. */
  Op getOp() const;
  /** Whether the term has a symbol (a name); throws for the null term. */
  bool hasSymbol() const;
  /** The symbol of the term. Requires hasSymbol(); throws otherwise. */
  std::string getSymbol() const;
  /** Whether this is the null term. */
  bool isNull() const;

  /** The negation; requires a Boolean term, throws TOVRAApiException
   * otherwise. */
  Term notTerm() const;
  /** The conjunction with t; both Boolean, else TOVRAApiException. */
  Term andTerm(const Term& t) const;
  /** The disjunction with t; both Boolean, else TOVRAApiException. */
  Term orTerm(const Term& t) const;
  /** The exclusive or with t; both Boolean, else TOVRAApiException. */
  Term xorTerm(const Term& t) const;
  /** The equality with t; equal sorts, else TOVRAApiException. */
  Term eqTerm(const Term& t) const;
  /** The implication to t; both Boolean, else TOVRAApiException. */
  Term impTerm(const Term& t) const;
  /**
   * The if-then-else with this term as condition. Requires a Boolean
   * condition and branches of one sort; throws TOVRAApiException otherwise.
   */
  Term iteTerm(const Term& thenTerm, const Term& elseTerm) const;

  /** The term in SMT-LIB syntax. */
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

    /** An iterator without a term. */
    const_iterator();
    /** The iterator at child p of the term e of tm. */
    const_iterator(TermManager* tm,
                   const std::shared_ptr<internal::Node>& e,
                   uint32_t p);
    /** Copies share the term. */
    const_iterator(const const_iterator& it);
    /** Releases the term. */
    ~const_iterator();
    /** Takes it's term and position. */
    const_iterator& operator=(const const_iterator& it);

    /** False when either iterator has no term. */
    bool operator==(const const_iterator& it) const;
    /** Negation of operator==. */
    bool operator!=(const const_iterator& it) const;
    /** Moves to the next child. */
    const_iterator& operator++();
    /** Moves to the next child; returns the iterator as it was. */
    const_iterator operator++(int);
    /** The current child; the iterator must be before end(). */
    Term operator*() const;

   private:
    TermManager* d_tm;
    std::shared_ptr<internal::Node> d_origNode;
    uint32_t d_pos;
  };

  /** The iterator at the first child. */
  const_iterator begin() const;
  /** The iterator past the last child. */
  const_iterator end() const;

  // Values. Each get...Value requires the matching is...Value to hold and
  // throws TOVRAApiException otherwise; the is...Value queries throw only
  // for the null term.

  /** -1, 0 or 1; throws for a term that is not an integer or real value. */
  int32_t getRealOrIntegerValueSign() const;
  /** Whether the term is an integer value that fits 32 signed bits. */
  bool isInt32Value() const;
  /** The value; requires isInt32Value(). */
  std::int32_t getInt32Value() const;
  /** Whether the term is an integer value that fits 32 unsigned bits. */
  bool isUInt32Value() const;
  /** The value; requires isUInt32Value(). */
  std::uint32_t getUInt32Value() const;
  /** Whether the term is an integer value that fits 64 signed bits. */
  bool isInt64Value() const;
  /** The value; requires isInt64Value(). */
  std::int64_t getInt64Value() const;
  /** Whether the term is an integer value that fits 64 unsigned bits. */
  bool isUInt64Value() const;
  /** The value; requires isUInt64Value(). */
  std::uint64_t getUInt64Value() const;
  /** Whether the term is an integer value. */
  bool isIntegerValue() const;
  /** The value in decimal; requires isIntegerValue(). */
  std::string getIntegerValue() const;
  /** Whether the term is a string value. */
  bool isStringValue() const;
  /** One wide character per code point; requires isStringValue(). */
  std::wstring getStringValue() const;
  /** The code points; requires isStringValue(). */
  std::u32string getU32StringValue() const;
  /** Whether the term is a real value whose numerator and denominator fit
   * 32 bits. */
  bool isReal32Value() const;
  /** Numerator and denominator; requires isReal32Value(). */
  std::pair<std::int32_t, std::uint32_t> getReal32Value() const;
  /** Whether the term is a real value whose numerator and denominator fit
   * 64 bits. */
  bool isReal64Value() const;
  /** Numerator and denominator; requires isReal64Value(). */
  std::pair<std::int64_t, std::uint64_t> getReal64Value() const;
  /** Whether the term is a real value. */
  bool isRealValue() const;
  /** Numerator "/" denominator in lowest terms, "/1" included; requires
   * isRealValue(). */
  std::string getRealValue() const;
  /** Whether the term is a constant array. */
  bool isConstArray() const;
  /** The value of every element; requires isConstArray(). */
  Term getConstArrayBase() const;
  /** Whether the term is true or false. */
  bool isBooleanValue() const;
  /** The value; requires isBooleanValue(). */
  bool getBooleanValue() const;
  /** Whether the term is a bit-vector value. */
  bool isBitVectorValue() const;
  /**
   * The value in the base (2 to 62); base 2 is padded with zeros to the
   * bit-width. Requires isBitVectorValue() and such a base.
   */
  std::string getBitVectorValue(std::uint32_t base = 2) const;
  /** Whether the term is a finite-field value. */
  bool isFiniteFieldValue() const;
  /** The representative closest to zero, in decimal; requires
   * isFiniteFieldValue(). */
  std::string getFiniteFieldValue() const;
  /** Whether the term is a value of an uninterpreted sort. */
  bool isUninterpretedSortValue() const;
  /** The printed value; requires isUninterpretedSortValue(). */
  std::string getUninterpretedSortValue() const;
  /** Whether the term is a tuple whose elements are values. */
  bool isTupleValue() const;
  /** The elements; requires isTupleValue(). */
  std::vector<Term> getTupleValue() const;
  /** Whether the term is a rounding-mode value. */
  bool isRoundingModeValue() const;
  /** The value; requires isRoundingModeValue(). */
  RoundingMode getRoundingModeValue() const;
  /** Whether the term is the floating-point value +zero. */
  bool isFloatingPointPosZero() const;
  /** Whether the term is the floating-point value -zero. */
  bool isFloatingPointNegZero() const;
  /** Whether the term is the floating-point value +oo. */
  bool isFloatingPointPosInf() const;
  /** Whether the term is the floating-point value -oo. */
  bool isFloatingPointNegInf() const;
  /** Whether the term is a floating-point NaN. */
  bool isFloatingPointNaN() const;
  /** Whether the term is a floating-point value. */
  bool isFloatingPointValue() const;
  /** Exponent width, significand width and the IEEE bit pattern; requires
   * isFloatingPointValue(). */
  std::tuple<std::uint32_t, std::uint32_t, Term> getFloatingPointValue() const;
  /** Whether the term is a set value. */
  bool isSetValue() const;
  /** The elements, ordered by the identifiers of their nodes; requires
   * isSetValue(). */
  std::set<Term> getSetValue() const;
  /** Whether the term is a sequence value. */
  bool isSequenceValue() const;
  /** The elements; requires isSequenceValue(). */
  std::vector<Term> getSequenceValue() const;
  /** Whether the term is a cardinality constraint. */
  bool isCardinalityConstraint() const;
  /** The sort and its upper bound; requires isCardinalityConstraint(). */
  std::pair<Sort, uint32_t> getCardinalityConstraint() const;
  /** Whether the term is a real algebraic number. */
  bool isRealAlgebraicNumber() const;
  /** The defining polynomial over the variable v (a real variable);
   * requires isRealAlgebraicNumber(). */
  Term getRealAlgebraicNumberDefiningPolynomial(const Term& v) const;
  /** A rational lower bound; requires isRealAlgebraicNumber(). */
  Term getRealAlgebraicNumberLowerBound() const;
  /** A rational upper bound; requires isRealAlgebraicNumber(). */
  Term getRealAlgebraicNumberUpperBound() const;
  /** Whether the term is a skolem with an identifier. */
  bool isSkolem() const;
  /** The identifier; requires isSkolem(). */
  SkolemId getSkolemId() const;
  /** The indices the skolem was made with; requires isSkolem(). */
  std::vector<Term> getSkolemIndices() const;

  // For the library's own use: the internal node behind the handle.

  /** The handle of n, a node of tm's node manager. */
  Term(TermManager* tm, const internal::Node& n);
  /** The internal node; the null node for the null term. */
  const internal::Node& getNode() const;
  /** The internal nodes of the terms. */
  static std::vector<internal::Node> termVectorToNodes(
      const std::vector<Term>& terms);
  /** The handles of the nodes of tm. */
  static std::vector<Term> nodeVectorToTerms(
      TermManager* tm, const std::vector<internal::Node>& nodes);
  /** isNull without the API's entry checks. */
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
