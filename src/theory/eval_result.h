// The value the evaluator computes for one term: a Boolean, a bit-vector,
// a rational, a string or a value of an uninterpreted sort, or no value.
#ifndef TOVRA__THEORY__EVAL_RESULT_H
#define TOVRA__THEORY__EVAL_RESULT_H

#include <cstdint>

#include "expr/node.h"
#include "expr/type_node.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory {

/** A tagged union: only the member named by the tag is alive. */
class EvalResult
{
 public:
  enum Tag : uint32_t
  {
    EVAL_BOOL,
    EVAL_BITVECTOR,
    /** Integers and reals alike; toNode chooses the sort. */
    EVAL_RATIONAL,
    EVAL_STRING,
    EVAL_UNINTERPRETED,
    /** The term has no constant value. */
    EVAL_INVALID,
  };

  EvalResult() : d_tag(EVAL_INVALID) {}
  explicit EvalResult(bool b);
  explicit EvalResult(const BitVector& bv);
  explicit EvalResult(const Rational& q);
  explicit EvalResult(const String& str);
  explicit EvalResult(const UninterpretedSortValue& v);
  EvalResult(const EvalResult& other);
  EvalResult& operator=(const EvalResult& other);
  ~EvalResult();

  Tag getTag() const { return d_tag; }
  bool isValid() const { return d_tag != EVAL_INVALID; }

  /**
   * The constant of the value, of sort tn where the value is a rational
   * (an integer constant for the integer sort); null without a value.
   */
  Node toNode(const TypeNode& tn) const;

  Tag d_tag;
  union
  {
    bool d_bool;
    BitVector d_bv;
    Rational d_rat;
    String d_str;
    UninterpretedSortValue d_uc;
  };

 private:
  /** Constructs the member of other's tag as a copy of it. */
  void copyFrom(const EvalResult& other);
  /** Destroys the alive member. */
  void release();
};

}  // namespace tovra::internal::theory

#endif
