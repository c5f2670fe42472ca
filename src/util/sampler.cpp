#include "util/sampler.h"

#include "util/fatal_stream.h"
#include "util/random.h"

namespace tovra::internal {

BitVector Sampler::pickBvUniform(uint32_t width)
{
  Random& rnd = Random::getRandom();
  BitVector bv = BitVector::mkZero(width);
  for (uint32_t i = width; i > 0; --i)
  {
    if (rnd.pickWithProb(0.5))
    {
      bv.setBit(i - 1, true);
    }
  }
  return bv;
}

FloatingPoint Sampler::pickFpUniform(uint32_t e, uint32_t s)
{
  return FloatingPoint(e, s, pickBvUniform(e + s));
}

FloatingPoint Sampler::pickFpBiased(uint32_t e, uint32_t s)
{
  AlwaysAssert(e >= 2 && s >= 2)
      << "biased floating-point sample of format (" << e << ", " << s << ")";
  Random& rnd = Random::getRandom();
  const BitVector zero1 = BitVector::mkZero(1);
  const BitVector one1 = BitVector::mkOne(1);
  BitVector sign = zero1;
  BitVector exp = BitVector::mkZero(e);
  BitVector sig = BitVector::mkZero(s - 1);

  if (rnd.pickWithProb(0.2))
  {
    uint64_t draw = rnd.pick(0, 12);
    // NaN and the odd draws are negative.
    sign = draw == 0 || draw % 2 == 1 ? one1 : zero1;
    switch (draw)
    {
      case 0:
        exp = BitVector::mkOnes(e);
        sig = BitVector::mkOnes(s - 1);
        break;
      case 1:
      case 2: exp = BitVector::mkOnes(e); break;
      case 3:
      case 4: break;
      case 5:
      case 6: sig = BitVector::mkOnes(s - 1); break;
      case 7:
      case 8: sig = BitVector::mkOne(s - 1); break;
      case 9:
      case 10:
        exp = BitVector::mkOnes(e) - BitVector::mkOne(e);
        sig = BitVector::mkOnes(s - 1);
        break;
      case 11:
      case 12: exp = BitVector::mkOne(e); break;
      default: Unreachable();
    }
  }
  else
  {
    sign = rnd.pickWithProb(0.5) ? one1 : zero1;
    uint64_t shape = rnd.pick(0, 5);
    // Every exponent shape has a 0 bit, so no NaN or infinity arises.
    switch (shape)
    {
      case 0:
      case 1:
      case 3: exp = pickBvUniform(e - 1).concat(zero1); break;
      case 2:
      case 4:
        exp = zero1.concat(pickBvUniform(e - 2)).concat(one1);
        break;
      case 5:
      {
        // The zero bit sits at a random position c; with e = 2 there is
        // no range to draw it from and it is the lowest bit.
        uint32_t c = e >= 3 ? static_cast<uint32_t>(rnd.pick(1, e - 2)) : 0;
        BitVector low = pickBvUniform(c);
        exp = pickBvUniform(e - 1 - c).concat(zero1).concat(low);
        break;
      }
      default: Unreachable();
    }
    switch (shape)
    {
      case 0:
      case 2: sig = BitVector::mkOnes(s - 1); break;
      case 1: break;
      default: sig = pickBvUniform(s - 1); break;
    }
  }
  return FloatingPoint(e, s, sign.concat(exp).concat(sig));
}

}  // namespace tovra::internal
