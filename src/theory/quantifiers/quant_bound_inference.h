// Which bound variables of quantified formulas range over finite domains.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANT_BOUND_INFERENCE_H
#define TOVRA__THEORY__QUANTIFIERS__QUANT_BOUND_INFERENCE_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory {

class RepSetIterator;

namespace quantifiers {

class BoundedIntegers;

/** The kind of bound of a variable. */
enum BoundVarType
{
  /** Its domain is finite, by its type or by finite model finding. */
  BOUND_FINITE = 0,
  BOUND_INT_RANGE = 1,
  BOUND_SET_MEMBER = 2,
  BOUND_FIXED_SET = 3,
  BOUND_NONE = 4,
};

class QuantifiersBoundInference
{
 public:
  QuantifiersBoundInference(uint32_t cardMax, bool isFmf = false);

  /** Records the bounded-integers module, which may be null. */
  void finishInit(BoundedIntegers* b);
  /** Whether tn may be enumerated completely; cached. */
  bool mayComplete(TypeNode tn);
  /** Closed enumerable, finite and with fewer than cardMax elements. */
  static bool mayComplete(TypeNode tn, uint32_t cardMax);
  bool isFiniteBound(Node q, Node v);
  BoundVarType getBoundVarType(Node q, Node v);
  /** All variable indices of q, the bounded ones first. */
  void getBoundVarIndices(Node q, std::vector<size_t>& indices) const;
  bool getBoundElements(RepSetIterator* rsi,
                        bool initial,
                        Node q,
                        Node v,
                        std::vector<Node>& elements) const;

 private:
  uint32_t d_cardMax;
  bool d_isFmf;
  std::unordered_map<TypeNode, bool> d_may_complete;
  BoundedIntegers* d_bint;
};

}  // namespace quantifiers
}  // namespace tovra::internal::theory

#endif
