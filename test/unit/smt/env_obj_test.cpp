#include "smt/env_obj.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "options/options.h"
#include "options/options_public.h"
#include "smt/env.h"
#include "util/exception.h"
#include "util/output.h"

namespace tovra::internal {
namespace {

using options::OutputTag;

/** A component that shows what its base reaches. */
class Component : protected EnvObj
{
 public:
  explicit Component(Env& env) : EnvObj(env) {}

  using EnvObj::context;
  using EnvObj::evaluate;
  using EnvObj::extendedRewrite;
  using EnvObj::isOutputOn;
  using EnvObj::isVerboseOn;
  using EnvObj::logicInfo;
  using EnvObj::nodeManager;
  using EnvObj::options;
  using EnvObj::output;
  using EnvObj::resourceManager;
  using EnvObj::rewrite;
  using EnvObj::rewriteEqualityExt;
  using EnvObj::statisticsRegistry;
  using EnvObj::userContext;
  using EnvObj::verbose;
  using EnvObj::warning;
};

TEST(EnvObjTest, ShortcutsReachTheEnvironment)
{
  NodeManager nm;
  Options opts;
  options::set(opts, "output", "trigger");
  opts.write_base().verbosity = 1;
  Env env(&nm, &opts);
  Component c(env);

  EXPECT_EQ(c.nodeManager(), &nm);
  EXPECT_EQ(&c.options(), &env.getOptions());
  EXPECT_EQ(c.context(), env.getContext());
  EXPECT_EQ(c.userContext(), env.getUserContext());
  EXPECT_EQ(&c.logicInfo(), &env.getLogicInfo());
  EXPECT_EQ(c.resourceManager(), env.getResourceManager());
  EXPECT_EQ(&c.statisticsRegistry(), &env.getStatisticsRegistry());

  EXPECT_TRUE(c.isOutputOn(OutputTag::Trigger));
  EXPECT_EQ(&c.output(OutputTag::Trigger), &env.output(OutputTag::Trigger));
  EXPECT_EQ(&c.output(OutputTag::Inst), &null_os);
  EXPECT_TRUE(c.isVerboseOn(1));
  EXPECT_FALSE(c.isVerboseOn(2));
  EXPECT_EQ(&c.verbose(1), &env.verbose(1));
  EXPECT_EQ(&c.verbose(2), &null_os);
  EXPECT_EQ(&c.warning(), &env.warning());
  EXPECT_NE(&c.warning(), &null_os);
}

TEST(EnvObjTest, RewritingAndEvaluationGoThroughTheEnvironment)
{
  NodeManager nm;
  Env env(&nm, nullptr);
  Component c(env);
  Node x = nm.mkVar("x", nm.integerType());
  Node s = nm.mkVar("s", nm.mkTypeNode(kind::BAG_TYPE, nm.integerType()));
  Node sum = nm.mkNode(kind::BAG_UNION_DISJOINT, s, s);
  EXPECT_EQ(c.rewrite(x), x);
  EXPECT_THROW(c.rewrite(sum), LogicException);
  EXPECT_THROW(c.rewriteEqualityExt(sum), LogicException);
  EXPECT_THROW(c.extendedRewrite(sum, true), LogicException);
  EXPECT_THROW(c.evaluate(sum, {s}, {s}, false), LogicException);
  EXPECT_THROW(c.evaluate(sum, {s}, {s}, {}, true), LogicException);
}

TEST(EnvObjTest, ResourceManagerGoesWithShutdown)
{
  NodeManager nm;
  Env env(&nm, nullptr);
  Component c(env);
  env.shutdown();
  EXPECT_EQ(c.resourceManager(), nullptr);
}

}  // namespace
}  // namespace tovra::internal
