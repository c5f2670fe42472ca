#include "util/output.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "util/container_to_stream.h"
#include "util/contains_key.h"
#include "util/stream_format_scope.h"

namespace tovra::internal {
namespace {

TEST(Output, NullStreamDiscardsAndNeverFails)
{
  null_os << "anything" << 42 << std::endl;
  EXPECT_TRUE(null_os.good());
}

TEST(Output, ChannelsStartOnTheStandardStreams)
{
  EXPECT_EQ(&WarningChannel.getStream(), &std::cerr);
  EXPECT_TRUE(WarningChannel.isOn());
  EXPECT_EQ(&TraceChannel.getStream(), &std::cout);
  EXPECT_FALSE(TraceChannel.isOn("arith"));
}

TEST(Output, WarnOnce)
{
  WarningC channel(std::cerr);
  EXPECT_TRUE(channel.warnOnce("file.cpp", 10));
  EXPECT_FALSE(channel.warnOnce("file.cpp", 10));
  EXPECT_TRUE(channel.warnOnce("file.cpp", 11));
  EXPECT_TRUE(channel.warnOnce("other.cpp", 10));
}

TEST(Output, ChannelsMuteAndShareStreams)
{
  WarningC channel(std::cerr);
  channel.setStream(null_os);
  EXPECT_FALSE(channel.isOn());
  auto owned = std::make_shared<std::stringstream>();
  std::weak_ptr<std::stringstream> watch = owned;
  channel.setStream(std::shared_ptr<std::ostream>(owned));
  owned.reset();
  channel.getStream() << "kept alive";
  EXPECT_FALSE(watch.expired());
  channel.setStream(std::cerr);
  EXPECT_TRUE(watch.expired());
  channel.setStream(std::shared_ptr<std::ostream>());
  EXPECT_FALSE(channel.isOn());

  TraceC trace(std::cout);
  trace.on("arith");
  trace.on("bv");
  EXPECT_TRUE(trace.isOn("bv"));
  EXPECT_FALSE(trace.isOn("b"));
}

TEST(StreamFormatScope, RestoresPrecisionButNotWidth)
{
  std::stringstream ss;
  ss.precision(3);
  {
    StreamFormatScope scope(ss);
    ss.precision(10);
    ss << std::hex;
    ss.width(8);
  }
  EXPECT_EQ(ss.precision(), 3);
  EXPECT_FALSE(ss.flags() & std::ios_base::hex);
  EXPECT_EQ(ss.width(), 8);
}

TEST(ContainerToStream, ElementsMapsAndEmpty)
{
  std::stringstream a;
  container_to_stream(a, std::vector<std::string>{"a", "b", "c"});
  EXPECT_EQ(a.str(), "[a, b, c]");
  std::stringstream b;
  container_to_stream(b, std::set<int>{});
  EXPECT_EQ(b.str(), "[]");
  std::stringstream c;
  container_to_stream(c, std::map<int, int>{{1, 2}, {3, 4}}, "{", "}", "; ");
  EXPECT_EQ(c.str(), "{[1,2]; [3,4]}");
}

TEST(ContainsKey, FindsEntries)
{
  std::map<std::string, int> m{{"a", 1}};
  EXPECT_TRUE(ContainsKey(m, "a"));
  EXPECT_FALSE(ContainsKey(m, "b"));
}

}  // namespace
}  // namespace tovra::internal
