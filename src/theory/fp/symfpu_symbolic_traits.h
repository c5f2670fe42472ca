// SymFPU's trait class over terms: every operation SymFPU performs on these
// values builds a bit-vector term, so running a SymFPU template over them
// yields the circuit of the floating-point operation. Propositions are
// bit-vectors of width 1; rounding modes are the 5-bit one-hot code.
#ifndef TOVRA__THEORY__FP__SYMFPU_SYMBOLIC_TRAITS_H
#define TOVRA__THEORY__FP__SYMFPU_SYMBOLIC_TRAITS_H

// SymFPU's headers use size_t without including its header.
#include <cstddef>
#include <symfpu/core/ite.h>

#include <cstdint>
#include <type_traits>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/bitvector.h"
#include "util/floating_point_size.h"

namespace tovra::internal {

class NodeManager;

namespace theory::fp::symfpuSymbolic {

/**
 * Sets the node manager in which the traits make constants, for the
 * duration of a scope on this thread; the previous one is restored on every
 * exit.
 */
class SymFpuNM
{
 public:
  explicit SymFpuNM(NodeManager* nm) : d_saved(s_nm) { s_nm = nm; }
  ~SymFpuNM() { s_nm = d_saved; }
  SymFpuNM(const SymFpuNM&) = delete;
  SymFpuNM& operator=(const SymFpuNM&) = delete;

  static NodeManager* get() { return s_nm; }

 private:
  static thread_local NodeManager* s_nm;
  NodeManager* d_saved;
};

template <bool isSigned>
class symbolicBitVector;
class symbolicProposition;
class symbolicRoundingMode;
class floatingPointTypeInfo;

using bwt = uint32_t;
using prop = symbolicProposition;
using rm = symbolicRoundingMode;
using fpt = floatingPointTypeInfo;
using sbv = symbolicBitVector<true>;
using ubv = symbolicBitVector<false>;

/** The term a symbolic value wraps. */
class nodeWrapper : public Node
{
 protected:
  explicit nodeWrapper(const Node& n) : Node(n) {}
};

/** A truth value: a bit-vector term of width 1, 1 being true. */
class symbolicProposition : public nodeWrapper
{
 public:
  explicit symbolicProposition(const Node& n) : nodeWrapper(n) {}
  symbolicProposition(bool v);  // NOLINT: SymFPU converts bools implicitly
  symbolicProposition(const symbolicProposition& old) = default;

  static bool checkNodeType(TNode node);

  symbolicProposition operator!() const;
  symbolicProposition operator&&(const symbolicProposition& op) const;
  symbolicProposition operator||(const symbolicProposition& op) const;
  symbolicProposition operator==(const symbolicProposition& op) const;
  symbolicProposition operator^(const symbolicProposition& op) const;
};

/** A rounding mode: a 5-bit term holding the one-hot code. */
class symbolicRoundingMode : public nodeWrapper
{
 public:
  explicit symbolicRoundingMode(const Node& n) : nodeWrapper(n) {}
  explicit symbolicRoundingMode(uint32_t code);
  symbolicRoundingMode(const symbolicRoundingMode& old) = default;

  static bool checkNodeType(TNode node);

  /** Exactly one bit is set. */
  symbolicProposition valid() const;
  symbolicProposition operator==(const symbolicRoundingMode& op) const;
};

/** A floating-point format. */
class floatingPointTypeInfo : public FloatingPointSize
{
 public:
  explicit floatingPointTypeInfo(const TypeNode& type);
  floatingPointTypeInfo(uint32_t exponentWidth, uint32_t significandWidth)
      : FloatingPointSize(exponentWidth, significandWidth)
  {
  }
  floatingPointTypeInfo(const floatingPointTypeInfo& old) = default;

  TypeNode getTypeNode(NodeManager* nm) const;
};

/**
 * A bit-vector term, read as two's complement (isSigned) or unsigned; the
 * flag chooses between the signed and unsigned kinds where they differ.
 */
template <bool isSigned>
class symbolicBitVector : public nodeWrapper
{
 public:
  explicit symbolicBitVector(const Node& n) : nodeWrapper(n) {}
  symbolicBitVector(bwt w, uint32_t v);
  explicit symbolicBitVector(const BitVector& v);
  /** The proposition's term as a 1-bit value (unsigned only). */
  template <bool S = isSigned, class = std::enable_if_t<!S>>
  explicit symbolicBitVector(const symbolicProposition& p) : nodeWrapper(p)
  {
  }
  symbolicBitVector(const symbolicBitVector& old) = default;

  bwt getWidth() const;

  static symbolicBitVector one(bwt w);
  static symbolicBitVector zero(bwt w);
  static symbolicBitVector allOnes(bwt w);
  static symbolicBitVector maxValue(const bwt& w);
  static symbolicBitVector minValue(const bwt& w);

  symbolicProposition isAllOnes() const;
  symbolicProposition isAllZeros() const;

  symbolicBitVector operator<<(const symbolicBitVector& op) const;
  symbolicBitVector operator>>(const symbolicBitVector& op) const;
  symbolicBitVector operator|(const symbolicBitVector& op) const;
  symbolicBitVector operator&(const symbolicBitVector& op) const;
  symbolicBitVector operator+(const symbolicBitVector& op) const;
  symbolicBitVector operator-(const symbolicBitVector& op) const;
  symbolicBitVector operator*(const symbolicBitVector& op) const;
  symbolicBitVector operator/(const symbolicBitVector& op) const;
  symbolicBitVector operator%(const symbolicBitVector& op) const;
  symbolicBitVector operator-() const;
  symbolicBitVector operator~() const;
  symbolicBitVector increment() const;
  symbolicBitVector decrement() const;
  symbolicBitVector signExtendRightShift(const symbolicBitVector& op) const;

  symbolicBitVector modularLeftShift(const symbolicBitVector& op) const;
  symbolicBitVector modularRightShift(const symbolicBitVector& op) const;
  symbolicBitVector modularIncrement() const;
  symbolicBitVector modularDecrement() const;
  symbolicBitVector modularAdd(const symbolicBitVector& op) const;
  symbolicBitVector modularNegate() const;

  symbolicProposition operator==(const symbolicBitVector& op) const;
  symbolicProposition operator<=(const symbolicBitVector& op) const;
  symbolicProposition operator>=(const symbolicBitVector& op) const;
  symbolicProposition operator<(const symbolicBitVector& op) const;
  symbolicProposition operator>(const symbolicBitVector& op) const;

  symbolicBitVector<true> toSigned() const;
  symbolicBitVector<false> toUnsigned() const;

  /** Sign extension when signed, zero extension when unsigned. */
  symbolicBitVector extend(bwt extension) const;
  /** Drops the top `reduction` bits. */
  symbolicBitVector contract(bwt reduction) const;
  symbolicBitVector resize(bwt newSize) const;
  symbolicBitVector matchWidth(const symbolicBitVector& op) const;
  /** This value in the high bits, op in the low bits. */
  symbolicBitVector append(const symbolicBitVector& op) const;
  symbolicBitVector extract(bwt upper, bwt lower) const;
};

/** The trait class SymFPU is instantiated with; no state. */
struct traits
{
  using bwt = symfpuSymbolic::bwt;
  using rm = symfpuSymbolic::rm;
  using fpt = symfpuSymbolic::fpt;
  using prop = symfpuSymbolic::prop;
  using sbv = symfpuSymbolic::sbv;
  using ubv = symfpuSymbolic::ubv;

  static rm RNE();
  static rm RNA();
  static rm RTP();
  static rm RTN();
  static rm RTZ();

  // Validity conditions are not checked.
  static void precondition(const bool) {}
  static void postcondition(const bool) {}
  static void invariant(const bool) {}
  static void precondition(const prop&) {}
  static void postcondition(const prop&) {}
  static void invariant(const prop&) {}
};

/**
 * BITVECTOR_ITE(c, l, r), folding a constant c and merging an ITE in one
 * branch whose other branch is the other side.
 */
Node iteOp(const Node& c, const Node& l, const Node& r);

extern template class symbolicBitVector<true>;
extern template class symbolicBitVector<false>;

}  // namespace theory::fp::symfpuSymbolic
}  // namespace tovra::internal

namespace symfpu {

#define TOVRA_SYMFPU_SYMBOLIC_ITE(T)                                       \
  template <>                                                              \
  struct ite<tovra::internal::theory::fp::symfpuSymbolic::prop, T>         \
  {                                                                        \
    static const T iteOp(                                                  \
        const tovra::internal::theory::fp::symfpuSymbolic::prop& cond,     \
        const T& l,                                                        \
        const T& r)                                                        \
    {                                                                      \
      return T(tovra::internal::theory::fp::symfpuSymbolic::iteOp(         \
          cond, l, r));                                                    \
    }                                                                      \
  }

TOVRA_SYMFPU_SYMBOLIC_ITE(tovra::internal::theory::fp::symfpuSymbolic::prop);
TOVRA_SYMFPU_SYMBOLIC_ITE(tovra::internal::theory::fp::symfpuSymbolic::sbv);
TOVRA_SYMFPU_SYMBOLIC_ITE(tovra::internal::theory::fp::symfpuSymbolic::ubv);

#undef TOVRA_SYMFPU_SYMBOLIC_ITE

}  // namespace symfpu

#endif
