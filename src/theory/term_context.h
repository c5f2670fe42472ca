// Term contexts: a small value for every position in a term, computed
// top-down from the parent, so that traversals can key their caches by a
// subterm together with where it occurs.
#ifndef TOVRA__THEORY__TERM_CONTEXT_H
#define TOVRA__THEORY__TERM_CONTEXT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class TermContext
{
 public:
  virtual ~TermContext() {}
  /** The value of the root. */
  virtual uint32_t initialValue() const = 0;
  /** The value of child index of t, where t has the value tval. */
  virtual uint32_t computeValue(TNode t, uint32_t tval, size_t index) const
      = 0;
  /** The value of the operator of t. */
  virtual uint32_t computeValueOp(TNode t, uint32_t tval) const;
};

/**
 * Bit 0: below a binder; bit 1: in a term position (below a term that is
 * not a Boolean connective or an equality).
 */
class RtfTermContext : public TermContext
{
 public:
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;
  static uint32_t getValue(bool inQuant, bool inTerm);
  static void getFlags(uint32_t val, bool& inQuant, bool& inTerm);
  /** Whether the children of t are in term positions. */
  static bool hasNestedTermChildren(TNode t);
};

/** 1 below a binder, else 0. */
class InQuantTermContext : public TermContext
{
 public:
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;
  static uint32_t getValue(bool inQuant);
  static bool inQuant(uint32_t val);
};

/** 0: no polarity; 1: negative; 2: positive. */
class PolarityTermContext : public TermContext
{
 public:
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;
  static uint32_t getValue(bool hasPol, bool pol);
  static void getFlags(uint32_t val, bool& hasPol, bool& pol);
};

/** 1 at or below a term of a theory other than the given one. */
class TheoryLeafTermContext : public TermContext
{
 public:
  explicit TheoryLeafTermContext(theory::TheoryId id) : d_theoryId(id) {}
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;

 private:
  theory::TheoryId d_theoryId;
};

/** 0 while every ancestor is a Boolean connective, 1 below an atom. */
class BoolSkeletonTermContext : public TermContext
{
 public:
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;
};

/** 1 strictly below a term of the given kind. */
class WithinKindTermContext : public TermContext
{
 public:
  explicit WithinKindTermContext(Kind k) : d_kind(k) {}
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;

 private:
  Kind d_kind;
};

/**
 * v >= 1: on the path after v - 1 steps (the path starts over once used
 * up); 0: off the path.
 */
class WithinPathTermContext : public TermContext
{
 public:
  /** path must not be empty. */
  explicit WithinPathTermContext(const std::vector<size_t>& path);
  uint32_t initialValue() const override;
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;

 private:
  std::vector<size_t> d_path;
};

}  // namespace tovra::internal

#endif
