// The generic bit-blaster: two tables with one bit-blasting strategy per
// kind (one for atoms, one for terms) and the cache of the bits of every
// term bit-blasted so far. The bits of a term are a vector, element 0 the
// least significant bit. Nothing here is context-dependent: a term stays
// bit-blasted for the life of the bit-blaster.
#ifndef TOVRA__THEORY__BV__BITBLAST__BITBLASTER_H
#define TOVRA__THEORY__BV__BITBLAST__BITBLASTER_H

#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "theory/bv/bitblast/bitblast_strategies_template.h"

namespace tovra::internal {

namespace prop {
class SatSolver;
}

namespace theory::bv {

template <class T>
class TBitblaster
{
 public:
  using Bits = std::vector<T>;
  using TermBBStrategy = void (*)(TNode, Bits&, TBitblaster<T>*);
  using AtomBBStrategy = T (*)(TNode, TBitblaster<T>*);

  TBitblaster();
  virtual ~TBitblaster() {}

  /** The constant the current SAT values give term. */
  virtual Node getModelFromSatSolver(TNode term, bool fullModel) = 0;
  virtual prop::SatSolver* getSatSolver() = 0;
  /** Makes sure atom (below one NOT) has a stored definition. */
  virtual void bbAtom(TNode atom) = 0;
  /** The bits of term, bit-blasting it first when needed. */
  virtual void bbTerm(TNode term, Bits& bits) = 0;
  /** Appends the variable bits of term. */
  virtual void makeVariable(TNode term, Bits& bits) = 0;
  virtual T getBBAtom(TNode atom) const = 0;
  virtual bool hasBBAtom(TNode atom) const = 0;
  virtual void storeBBAtom(TNode atom, T def) = 0;
  /** Keeps the first bits stored for a term. */
  virtual void storeBBTerm(TNode term, const Bits& bits)
  {
    d_termCache.emplace(term, bits);
  }

  bool hasBBTerm(TNode term) const
  {
    return d_termCache.find(term) != d_termCache.end();
  }
  /** Replaces bits by the cached bits of term, which must be cached. */
  void getBBTerm(TNode term, Bits& bits) const { bits = d_termCache.at(term); }

 protected:
  std::unordered_map<Node, Bits> d_termCache;
  TermBBStrategy d_termBBStrategies[kind::LAST_KIND];
  AtomBBStrategy d_atomBBStrategies[kind::LAST_KIND];
};

template <class T>
TBitblaster<T>::TBitblaster()
{
  for (int k = 0; k < kind::LAST_KIND; ++k)
  {
    d_atomBBStrategies[k] = UndefinedAtomBBStrategy<T>;
    d_termBBStrategies[k] = DefaultVarBB<T>;
  }
  d_atomBBStrategies[kind::EQUAL] = DefaultEqBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_ULT] = DefaultUltBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_ULE] = DefaultUleBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_UGT] = DefaultUgtBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_UGE] = DefaultUgeBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_SLT] = DefaultSltBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_SLE] = DefaultSleBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_SGT] = DefaultSgtBB<T>;
  d_atomBBStrategies[kind::BITVECTOR_SGE] = DefaultSgeBB<T>;

  // Interpreted bit-vector kinds that nothing here can bit-blast: as
  // variables they would be unconstrained.
  d_termBBStrategies[kind::CONST_BITVECTOR_SYMBOLIC] = UnsupportedTermBB<T>;
  d_termBBStrategies[kind::BITVECTOR_REDAND] = UnsupportedTermBB<T>;
  d_termBBStrategies[kind::BITVECTOR_REDOR] = UnsupportedTermBB<T>;

  d_termBBStrategies[kind::CONST_BITVECTOR] = DefaultConstBB<T>;
  d_termBBStrategies[kind::BITVECTOR_FROM_BOOLS] = DefaultFromBoolsBB<T>;
  d_termBBStrategies[kind::BITVECTOR_NOT] = DefaultNotBB<T>;
  d_termBBStrategies[kind::BITVECTOR_CONCAT] = DefaultConcatBB<T>;
  d_termBBStrategies[kind::BITVECTOR_AND] = DefaultAndBB<T>;
  d_termBBStrategies[kind::BITVECTOR_OR] = DefaultOrBB<T>;
  d_termBBStrategies[kind::BITVECTOR_XOR] = DefaultXorBB<T>;
  d_termBBStrategies[kind::BITVECTOR_XNOR] = DefaultXnorBB<T>;
  d_termBBStrategies[kind::BITVECTOR_NAND] = DefaultNandBB<T>;
  d_termBBStrategies[kind::BITVECTOR_NOR] = DefaultNorBB<T>;
  d_termBBStrategies[kind::BITVECTOR_COMP] = DefaultCompBB<T>;
  d_termBBStrategies[kind::BITVECTOR_MULT] = DefaultMultBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ADD] = DefaultAddBB<T>;
  d_termBBStrategies[kind::BITVECTOR_SUB] = DefaultSubBB<T>;
  d_termBBStrategies[kind::BITVECTOR_NEG] = DefaultNegBB<T>;
  d_termBBStrategies[kind::BITVECTOR_UDIV] = DefaultUdivBB<T>;
  d_termBBStrategies[kind::BITVECTOR_UREM] = DefaultUremBB<T>;
  d_termBBStrategies[kind::BITVECTOR_SDIV] = UndefinedTermBBStrategy<T>;
  d_termBBStrategies[kind::BITVECTOR_SREM] = UndefinedTermBBStrategy<T>;
  d_termBBStrategies[kind::BITVECTOR_SMOD] = UndefinedTermBBStrategy<T>;
  d_termBBStrategies[kind::BITVECTOR_SHL] = DefaultShlBB<T>;
  d_termBBStrategies[kind::BITVECTOR_LSHR] = DefaultLshrBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ASHR] = DefaultAshrBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ULTBV] = DefaultUltbvBB<T>;
  d_termBBStrategies[kind::BITVECTOR_SLTBV] = DefaultSltbvBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ITE] = DefaultIteBB<T>;
  d_termBBStrategies[kind::BITVECTOR_EXTRACT] = DefaultExtractBB<T>;
  d_termBBStrategies[kind::BITVECTOR_REPEAT] = DefaultRepeatBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ZERO_EXTEND] = DefaultZeroExtendBB<T>;
  d_termBBStrategies[kind::BITVECTOR_SIGN_EXTEND] = DefaultSignExtendBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ROTATE_RIGHT] = DefaultRotateRightBB<T>;
  d_termBBStrategies[kind::BITVECTOR_ROTATE_LEFT] = DefaultRotateLeftBB<T>;
}

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
