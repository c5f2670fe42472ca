// The partition generator, through the theory engine over the fake
// propositional engine, whose decisions and order heap the tests set.
#include "theory/engine/partition_generator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../temp_path.h"
#include "theory_engine_fixture.h"

namespace tovra::internal::test {

using namespace theory;

class PartitionGeneratorTest : public TheoryEngineTest
{
 protected:
  PartitionGeneratorTest() : d_path(uniqueTempPath("partitions")) {}
  ~PartitionGeneratorTest() override { std::remove(d_path.c_str()); }
  TheoryEngine& makePartitioning(uint64_t n, options::PartitionMode mode)
  {
    options::HolderPARALLEL& p = opts().write_parallel();
    p.computePartitions = n;
    p.partitionStrategy = mode;
    p.partitionWhen = options::PartitionWhenMode::Climit;
    p.writePartitionsTo.open(d_path);
    return makeEngine();
  }
  std::vector<std::string> lines()
  {
    static_cast<std::ostream&>(opts().parallel.writePartitionsTo).flush();
    std::ifstream in(d_path);
    std::vector<std::string> result;
    std::string line;
    while (std::getline(in, line))
    {
      result.push_back(line);
    }
    return result;
  }
  static std::string str(const Node& n)
  {
    std::stringstream ss;
    ss << n;
    return ss.str();
  }
  /** The formulas the generator sent, in order. */
  static std::vector<Node> sent()
  {
    std::vector<Node> result;
    for (const FakeEngines::Sent& s : assertedLemmas())
    {
      result.push_back(s.d_node.getProven());
    }
    return result;
  }

  std::string d_path;
};

TEST_F(PartitionGeneratorTest, ScatterBlocksEachCubeThenWritesAll)
{
  TheoryEngine& te = makePartitioning(4, options::PartitionMode::DecisionScatter);
  Node ab = eq(d_a, d_b), cd = eq(d_c, d_d), ac = eq(d_a, d_c);
  // Boolean atoms and constants are never chosen.
  Node v = d_nm.mkVar("v", d_bool);
  std::vector<std::vector<Node>> decisions = {
      {v, ab, cd}, {ac, ab}, {cd, ac}};
  std::vector<Node> cubes;
  for (const std::vector<Node>& ds : decisions)
  {
    fakeEngines().d_decisions = ds;
    te.check(Theory::EFFORT_FULL);
    std::vector<Node> usable(ds.begin() + (ds[0] == v ? 1 : 0), ds.end());
    cubes.push_back(mkAnd({usable[0], usable[1]}));
    ASSERT_EQ(sent().back(), cubes.back().notNode());
  }
  EXPECT_TRUE(lines().empty());
  te.check(Theory::EFFORT_FULL);
  EXPECT_EQ(sent().back(), d_false);
  Node c1 = cubes[0], c2 = cubes[1], c3 = cubes[2];
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
                str(c1),
                str(mkAnd({c1.notNode(), c2})),
                str(mkAnd({c1.notNode(), c2.notNode(), c3})),
                str(mkAnd({c1.notNode(), c2.notNode(), c3.notNode()}))}));
  // The lemmas cut away regions that were not refuted.
  EXPECT_TRUE(te.isRefutationUnsound());
}

TEST_F(PartitionGeneratorTest, CubesCoverEveryCombination)
{
  TheoryEngine& te = makePartitioning(5, options::PartitionMode::HeapCube);
  Node ab = eq(d_a, d_b), cd = eq(d_c, d_d);
  fakeEngines().d_orderHeap = {ab, cd};
  te.check(Theory::EFFORT_FULL);
  EXPECT_EQ(sent(), std::vector<Node>{d_false});
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
                str(mkAnd({ab, cd})),
                str(mkAnd({ab, cd.notNode()})),
                str(mkAnd({ab.notNode(), cd})),
                str(mkAnd({ab.notNode(), cd.notNode()}))}));
}

TEST_F(PartitionGeneratorTest, TooFewLiteralsSendNothing)
{
  TheoryEngine& te = makePartitioning(4, options::PartitionMode::DecisionScatter);
  fakeEngines().d_decisions = {eq(d_a, d_b)};
  te.check(Theory::EFFORT_FULL);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(te.isRefutationUnsound());
}

TEST_F(PartitionGeneratorTest, AnUnfinishedSearchWritesTheRemainder)
{
  TheoryEngine& te = makePartitioning(8, options::PartitionMode::DecisionScatter);
  Node ab = eq(d_a, d_b), cd = eq(d_c, d_d), ac = eq(d_a, d_c);
  fakeEngines().d_decisions = {ab, cd, ac};
  te.check(Theory::EFFORT_FULL);
  Node c1 = mkAnd({ab, cd, ac});
  // A timeout: the cube written so far and the region left.
  te.postsolve(prop::SAT_VALUE_UNKNOWN);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{str(c1), str(c1.notNode())}));
}

TEST_F(PartitionGeneratorTest, AnUnsatSearchWritesNoRemainder)
{
  TheoryEngine& te = makePartitioning(8, options::PartitionMode::DecisionScatter);
  Node ab = eq(d_a, d_b), cd = eq(d_c, d_d), ac = eq(d_a, d_c);
  fakeEngines().d_decisions = {ab, cd, ac};
  te.check(Theory::EFFORT_FULL);
  te.postsolve(prop::SAT_VALUE_FALSE);
  EXPECT_EQ(lines(), std::vector<std::string>{str(mkAnd({ab, cd, ac}))});
}

TEST_F(PartitionGeneratorTest, LemmaAtomsAreCountedAndUsedFirst)
{
  TheoryEngine& te = makePartitioning(2, options::PartitionMode::LemmaCube);
  Node x1 = eq(d_a, d_b), y2 = eq(d_c, d_d);
  te.lemma(TrustNode::mkTrustLemma(mkOr({x1, y2})), InferenceId::UNKNOWN,
           LemmaProperty::NONE, THEORY_UF);
  te.lemma(TrustNode::mkTrustLemma(mkOr({y2, eq(d_a, d_c)})),
           InferenceId::UNKNOWN, LemmaProperty::NONE, THEORY_UF);
  te.check(Theory::EFFORT_FULL);
  // With two partitions one literal splits: the most frequent atom.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{str(y2), str(y2.notNode())}));
}

TEST_F(PartitionGeneratorTest, FullCheckModeIgnoresStandardChecks)
{
  opts().write_parallel().partitionCheck = options::CheckMode::Full;
  TheoryEngine& te = makePartitioning(2, options::PartitionMode::DecisionCube);
  fakeEngines().d_decisions = {eq(d_a, d_b)};
  te.check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(lines().empty());
  te.check(Theory::EFFORT_FULL);
  EXPECT_EQ(lines().size(), 2u);
}

}  // namespace tovra::internal::test
