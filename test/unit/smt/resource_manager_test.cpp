#include "util/resource_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_public.h"
#include "theory/inference_id.h"
#include "util/statistics_registry.h"

namespace tovra::internal {
namespace {

const std::string s_prefix = "Error in option parsing: ";

/** Remembers which listeners were told, in order. */
class RecordingListener : public Listener
{
 public:
  RecordingListener(std::vector<int>& log, int id) : d_log(log), d_id(id) {}
  void notify() override { d_log.push_back(d_id); }

 private:
  std::vector<int>& d_log;
  int d_id;
};

class ResourceManagerTest : public ::testing::Test
{
 protected:
  ResourceManagerTest() : d_stats(false, false, false) {}

  /** A manager over the options as they are now, with one listener. */
  ResourceManager& makeManager()
  {
    d_rm = std::make_unique<ResourceManager>(d_stats, d_opts);
    d_rm->registerListener(&d_listener);
    return *d_rm;
  }

  /** The statistic's value as "name = value" prints it. */
  std::string stat(const std::string& name)
  {
    d_stats.setStatsAll(true);
    d_stats.setStatsInternal(true);
    std::stringstream ss;
    ss << d_stats;
    std::string all = ss.str();
    size_t pos = all.find(name + " = ");
    if (pos == std::string::npos)
    {
      return "<none>";
    }
    pos += name.size() + 3;
    return all.substr(pos, all.find('\n', pos) - pos);
  }

  static void sleepMillis(int ms)
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  StatisticsRegistry d_stats;
  Options d_opts;
  std::vector<int> d_notified;
  RecordingListener d_listener{d_notified, 1};
  std::unique_ptr<ResourceManager> d_rm;
};

TEST_F(ResourceManagerTest, NoLimitsNeverNotify)
{
  ResourceManager& rm = makeManager();
  EXPECT_FALSE(rm.limitOn());
  rm.beginCall();
  for (int i = 0; i < 1000; ++i)
  {
    rm.spendResource(Resource::RewriteStep);
  }
  EXPECT_TRUE(d_notified.empty());
  EXPECT_FALSE(rm.outOfResources());
  EXPECT_FALSE(rm.outOfTime());
  EXPECT_EQ(rm.getResourceUsage(), 1000u);
  EXPECT_EQ(rm.getResourceRemaining(), 0u);
}

TEST_F(ResourceManagerTest, PerCallLimitRestartsWithEachCall)
{
  options::set(d_opts, "rlimit-per", "5");
  ResourceManager& rm = makeManager();
  EXPECT_TRUE(rm.limitOn());
  rm.beginCall();
  for (int i = 0; i < 4; ++i)
  {
    rm.spendResource(Resource::CnfStep);
  }
  EXPECT_TRUE(d_notified.empty());
  rm.spendResource(Resource::CnfStep);
  EXPECT_EQ(d_notified.size(), 1u);
  EXPECT_TRUE(rm.outOfResources());
  // Nothing is remembered: every further charge tells the listener again.
  rm.spendResource(Resource::CnfStep);
  EXPECT_EQ(d_notified.size(), 2u);

  rm.beginCall();
  EXPECT_FALSE(rm.outOfResources());
  rm.spendResource(Resource::CnfStep);
  EXPECT_EQ(d_notified.size(), 2u);
  EXPECT_EQ(rm.getResourceUsage(), 7u);
}

TEST_F(ResourceManagerTest, CumulativeLimitSpansCalls)
{
  options::set(d_opts, "rlimit", "10");
  ResourceManager& rm = makeManager();
  rm.beginCall();
  for (int i = 0; i < 6; ++i)
  {
    rm.spendResource(Resource::DecisionStep);
  }
  rm.refresh();
  EXPECT_EQ(rm.getResourceRemaining(), 4u);
  rm.beginCall();
  for (int i = 0; i < 3; ++i)
  {
    rm.spendResource(Resource::DecisionStep);
  }
  EXPECT_TRUE(d_notified.empty());
  rm.spendResource(Resource::DecisionStep);
  EXPECT_EQ(d_notified.size(), 1u);
  EXPECT_EQ(rm.getResourceRemaining(), 0u);
  rm.spendResource(Resource::DecisionStep);
  EXPECT_EQ(rm.getResourceRemaining(), 0u);
  rm.refresh();
  // Unlike the per-call budget, the cumulative one stays spent.
  EXPECT_TRUE(rm.outOfResources());
  rm.beginCall();
  EXPECT_TRUE(rm.outOfResources());
}

TEST_F(ResourceManagerTest, LimitsAreReadAtEveryCheck)
{
  ResourceManager& rm = makeManager();
  rm.beginCall();
  rm.spendResource(uint64_t{3});
  EXPECT_FALSE(rm.outOfResources());
  options::set(d_opts, "rlimit", "3");
  EXPECT_TRUE(rm.outOfResources());
  rm.spendResource(uint64_t{0});
  EXPECT_EQ(d_notified.size(), 1u);
}

TEST_F(ResourceManagerTest, ListenersAreToldInOrder)
{
  options::set(d_opts, "rlimit", "1");
  ResourceManager& rm = makeManager();
  RecordingListener second(d_notified, 2);
  rm.registerListener(&second);
  rm.spendResource(Resource::ParseStep);
  EXPECT_EQ(d_notified, (std::vector<int>{1, 2}));
}

TEST_F(ResourceManagerTest, WeightsFromOptions)
{
  options::set(d_opts, "rweight", "RewriteStep=3");
  options::set(d_opts, "rweight", "CnfStep=4x");
  options::set(d_opts, "rweight", "DecisionStep");
  options::set(d_opts, "rweight", "ARITH_CONF_EQ=7");
  ResourceManager& rm = makeManager();

  rm.spendResource(Resource::RewriteStep);
  EXPECT_EQ(rm.getResourceUsage(), 3u);
  // A malformed entry is ignored: the weights stay 1.
  rm.spendResource(Resource::CnfStep);
  rm.spendResource(Resource::DecisionStep);
  EXPECT_EQ(rm.getResourceUsage(), 5u);
  rm.spendResource(theory::InferenceId::ARITH_CONF_EQ);
  EXPECT_EQ(rm.getResourceUsage(), 12u);
  rm.spendResource(theory::InferenceId::ARITH_CONF_LOWER);
  EXPECT_EQ(rm.getResourceUsage(), 13u);
}

TEST_F(ResourceManagerTest, LaterWeightOverridesEarlier)
{
  options::set(d_opts, "rweight", "RewriteStep=3");
  options::set(d_opts, "rweight", "RewriteStep=0");
  ResourceManager& rm = makeManager();
  rm.spendResource(Resource::RewriteStep);
  EXPECT_EQ(rm.getResourceUsage(), 0u);
}

TEST_F(ResourceManagerTest, RefusedWeights)
{
  struct Case
  {
    std::string entry;
    std::string message;
  };
  std::vector<Case> cases = {
      {"rewritestep=3", "Did not recognize resource type rewritestep"},
      {"=3", "Did not recognize resource type "},
      // Written into the record directly, past the option's own check.
      {"RewriteStep=18446744073709551616",
       "Argument 'RewriteStep=18446744073709551616' for option rweight: the "
       "weight does not fit in 64 bits"},
      {"ARITH_CONF_EQ=99999999999999999999999999",
       "Argument 'ARITH_CONF_EQ=99999999999999999999999999' for option "
       "rweight: the weight does not fit in 64 bits"},
  };
  for (const Case& c : cases)
  {
    Options opts;
    opts.write_base().resourceWeights.push_back(c.entry);
    try
    {
      ResourceManager rm(d_stats, opts);
      ADD_FAILURE() << c.entry << " was accepted";
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(e.what(), s_prefix + c.message) << c.entry;
    }
  }
}

TEST_F(ResourceManagerTest, WeightThatIsNoNumber)
{
  d_opts.write_base().resourceWeights.push_back("RewriteStep=abc");
  EXPECT_THROW(ResourceManager(d_stats, d_opts), std::invalid_argument);
}

TEST_F(ResourceManagerTest, LargestWeightIsAccepted)
{
  options::set(d_opts, "rweight", "RewriteStep=18446744073709551615");
  ResourceManager& rm = makeManager();
  rm.spendResource(Resource::RewriteStep);
  EXPECT_EQ(rm.getResourceUsage(), UINT64_MAX);
}

TEST_F(ResourceManagerTest, WeightsSetLaterApplyFromTheNextCall)
{
  ResourceManager& rm = makeManager();
  options::set(d_opts, "rweight", "RewriteStep=5");
  rm.spendResource(Resource::RewriteStep);
  EXPECT_EQ(rm.getResourceUsage(), 1u);
  rm.beginCall();
  rm.spendResource(Resource::RewriteStep);
  EXPECT_EQ(rm.getResourceUsage(), 6u);
}

TEST_F(ResourceManagerTest, UnknownWeightSetLaterIsRefusedOnce)
{
  ResourceManager& rm = makeManager();
  options::set(d_opts, "rweight", "NoSuchStep=2");
  options::set(d_opts, "rweight", "CnfStep=2");
  try
  {
    rm.beginCall();
    ADD_FAILURE() << "the unknown name was accepted";
  }
  catch (const OptionException& e)
  {
    EXPECT_EQ(e.what(),
              s_prefix + "Did not recognize resource type NoSuchStep");
  }
  // The refused entry is passed over; the next one still takes effect.
  rm.beginCall();
  rm.spendResource(Resource::CnfStep);
  EXPECT_EQ(rm.getResourceUsage(), 2u);
}

TEST_F(ResourceManagerTest, PerCallTimeLimit)
{
  ResourceManager& rm = makeManager();
  rm.beginCall();
  EXPECT_FALSE(rm.outOfTime());
  EXPECT_EQ(rm.getRemainingTime(), 0u);

  options::set(d_opts, "tlimit-per", "1");
  EXPECT_TRUE(rm.limitOn());
  // The timer starts with the call, not with the option.
  sleepMillis(5);
  EXPECT_FALSE(rm.outOfTime());
  rm.beginCall();
  sleepMillis(5);
  EXPECT_TRUE(rm.outOfTime());
  EXPECT_EQ(rm.getRemainingTime(), 0u);
  rm.spendResource(Resource::TheoryCheckStep);
  EXPECT_EQ(d_notified.size(), 1u);
  EXPECT_FALSE(rm.outOfResources());

  rm.refresh();
  EXPECT_FALSE(rm.outOfTime());
  EXPECT_GE(rm.getTimeUsage(), 5u);
}

TEST_F(ResourceManagerTest, HugeTimeLimitsNeverExpire)
{
  options::set(d_opts, "tlimit-per", "18446744073709551615");
  options::set(d_opts, "tlimit", "18446744073709551615");
  ResourceManager& rm = makeManager();
  rm.beginCall();
  EXPECT_FALSE(rm.outOfTime());
  EXPECT_GT(rm.getRemainingTime(), 0u);
}

TEST_F(ResourceManagerTest, CumulativeTimeLimit)
{
  options::set(d_opts, "tlimit", "1");
  ResourceManager& rm = makeManager();
  EXPECT_TRUE(rm.limitOn());
  sleepMillis(5);
  // Counted from the manager's creation, across and between calls.
  EXPECT_TRUE(rm.outOfTime());
  rm.beginCall();
  rm.spendResource(Resource::SatConflictStep);
  EXPECT_EQ(d_notified.size(), 1u);
  EXPECT_FALSE(rm.outOfResources());
  rm.refresh();
  EXPECT_TRUE(rm.outOfTime());
}

TEST_F(ResourceManagerTest, CumulativeTimeLimitNotYetReached)
{
  options::set(d_opts, "tlimit", "3600000");
  ResourceManager& rm = makeManager();
  rm.beginCall();
  rm.spendResource(Resource::SatConflictStep);
  EXPECT_FALSE(rm.outOfTime());
  EXPECT_TRUE(d_notified.empty());
}

TEST_F(ResourceManagerTest, RefreshWithoutCall)
{
  ResourceManager& rm = makeManager();
  rm.refresh();
  EXPECT_EQ(rm.getTimeUsage(), 0u);
}

TEST_F(ResourceManagerTest, Statistics)
{
  options::set(d_opts, "rweight", "RewriteStep=2");
  ResourceManager& rm = makeManager();
  rm.spendResource(Resource::RewriteStep);
  rm.spendResource(Resource::RewriteStep);
  rm.spendResource(Resource::FindSynthStep);
  rm.spendResource(theory::InferenceId::PLUGIN_LEMMA);
  rm.spendResource(uint64_t{10});
  EXPECT_EQ(rm.getResource(Resource::RewriteStep), 2u);
  EXPECT_EQ(rm.getResource(Resource::FindSynthStep), 1u);
  EXPECT_EQ(rm.getResource(Resource::ArithPivotStep), 0u);
  EXPECT_EQ(rm.getResource(Resource::TheoryFullCheckStep), 0u);

  EXPECT_EQ(stat("resource::spendResourceCalls"), "5");
  EXPECT_EQ(stat("resource::resourceUnitsUsed"), "16");
  EXPECT_EQ(stat("resource::steps::resource"),
            "{ FindSynthStep: 1, RewriteStep: 2 }");
  EXPECT_EQ(stat("resource::steps::inference-id"), "{ PLUGIN_LEMMA: 1 }");

  const StatisticBaseValue* units = d_stats.get("resource::resourceUnitsUsed");
  ASSERT_NE(units, nullptr);
  EXPECT_TRUE(units->isInternal());

  // The registry keeps the final count after the manager is gone.
  d_rm.reset();
  EXPECT_EQ(stat("resource::resourceUnitsUsed"), "16");
}

TEST(ResourceTest, Names)
{
  EXPECT_STREQ(toString(Resource::ArithPivotStep), "ArithPivotStep");
  EXPECT_STREQ(toString(Resource::RewriteStep), "RewriteStep");
  EXPECT_STREQ(toString(Resource::FindSynthStep), "FindSynthStep");
  EXPECT_STREQ(toString(static_cast<Resource>(19)), "?Resource?");
  std::stringstream ss;
  ss << Resource::TheoryFullCheckStep;
  EXPECT_EQ(ss.str(), "TheoryFullCheckStep");
}

TEST(WallClockTimerTest, OffAndOn)
{
  WallClockTimer timer;
  EXPECT_FALSE(timer.on());
  EXPECT_FALSE(timer.expired());
  EXPECT_EQ(timer.elapsed(), 0u);
  timer.set(1);
  EXPECT_TRUE(timer.on());
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_TRUE(timer.expired());
  EXPECT_GE(timer.elapsed(), 3u);
  timer.set(0);
  EXPECT_FALSE(timer.on());
  EXPECT_FALSE(timer.expired());
}

}  // namespace
}  // namespace tovra::internal
