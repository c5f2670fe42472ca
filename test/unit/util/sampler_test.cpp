#include "util/sampler.h"

#include <gtest/gtest.h>

#include "util/random.h"

namespace tovra::internal {
namespace {

class SamplerTest : public ::testing::Test
{
 protected:
  void SetUp() override { Random::getRandom().setSeed(1234); }
  void TearDown() override { Random::getRandom().setSeed(0); }
};

TEST_F(SamplerTest, UniformBitVectorTakesOneDrawPerBitFromTheTop)
{
  Random twin(1234);
  BitVector bv = Sampler::pickBvUniform(8);
  EXPECT_EQ(bv.getSize(), 8u);
  for (uint32_t i = 8; i > 0; --i)
  {
    EXPECT_EQ(bv.isBitSet(i - 1), twin.pickWithProb(0.5)) << "bit " << i - 1;
  }
  EXPECT_EQ(Random::getRandom().rand(), twin.rand());
}

TEST_F(SamplerTest, UniformFloatingPointIsTheUniformEncoding)
{
  for (uint64_t seed = 1; seed < 50; ++seed)
  {
    Random::getRandom().setSeed(seed);
    FloatingPoint fp = Sampler::pickFpUniform(5, 11);
    Random::getRandom().setSeed(seed);
    BitVector bv = Sampler::pickBvUniform(16);
    EXPECT_EQ(fp, FloatingPoint(5, 11, bv)) << seed;
  }
}

TEST_F(SamplerTest, BiasedSpecialValues)
{
  FloatingPointSize size(5, 11);
  const FloatingPoint specials[] = {
      FloatingPoint::makeNaN(size),
      FloatingPoint::makeInf(size, true),
      FloatingPoint::makeInf(size, false),
      FloatingPoint::makeZero(size, true),
      FloatingPoint::makeZero(size, false),
      FloatingPoint::makeMaxSubnormal(size, true),
      FloatingPoint::makeMaxSubnormal(size, false),
      FloatingPoint::makeMinSubnormal(size, true),
      FloatingPoint::makeMinSubnormal(size, false),
      FloatingPoint::makeMaxNormal(size, true),
      FloatingPoint::makeMaxNormal(size, false),
      FloatingPoint::makeMinNormal(size, true),
      FloatingPoint::makeMinNormal(size, false),
  };
  bool seen[13] = {};
  size_t general = 0;
  for (uint64_t seed = 1; seed < 3000; ++seed)
  {
    Random::getRandom().setSeed(seed);
    FloatingPoint fp = Sampler::pickFpBiased(5, 11);
    // Replay the first draws to learn which value was chosen.
    Random twin(seed);
    if (twin.pickWithProb(0.2))
    {
      uint64_t draw = twin.pick(0, 12);
      seen[draw] = true;
      EXPECT_EQ(fp, specials[draw]) << "special " << draw;
    }
    else
    {
      ++general;
      EXPECT_FALSE(fp.isNaN()) << fp;
      EXPECT_FALSE(fp.isInfinite()) << fp;
    }
  }
  for (size_t i = 0; i < 13; ++i)
  {
    EXPECT_TRUE(seen[i]) << "special " << i << " never drawn";
  }
  EXPECT_GT(general, 0u);
}

TEST_F(SamplerTest, BiasedSmallFormats)
{
  for (auto [e, s] : {std::pair<uint32_t, uint32_t>{2, 2}, {3, 2}, {2, 5}})
  {
    for (int i = 0; i < 300; ++i)
    {
      FloatingPoint fp = Sampler::pickFpBiased(e, s);
      EXPECT_EQ(fp.getSize(), FloatingPointSize(e, s));
    }
  }
  EXPECT_DEATH(Sampler::pickFpBiased(1, 5), "format \\(1, 5\\)");
}

}  // namespace
}  // namespace tovra::internal
