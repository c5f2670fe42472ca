#include "context/cdo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "context/cdmaybe.h"
#include "context/cdraised.h"
#include "counted.h"

namespace tovra::context {
namespace {

using test::Counted;

TEST(CDOTest, PopRestoresValueFromBeforeTheLevel)
{
  Context ctx;
  CDO<int> cell(&ctx, 5);
  ctx.push();
  cell.set(7);
  cell = 9;
  EXPECT_EQ(cell.get(), 9);
  ctx.pop();
  EXPECT_EQ(cell.get(), 5);
  // Created at level 0 with a value: it keeps it for good.
  ctx.push();
  ctx.pop();
  EXPECT_EQ(static_cast<int>(cell), 5);
}

TEST(CDOTest, CellCreatedAboveLevelZeroFallsBackToDefault)
{
  Context ctx;
  ctx.push();
  ctx.push();
  CDO<int> withValue(&ctx, 5);
  CDO<std::string> withoutValue(&ctx);
  withoutValue = "five";
  ctx.pop();
  EXPECT_EQ(withValue.get(), 0);
  EXPECT_EQ(withoutValue.get(), "");
  // Still usable after its level is gone.
  withValue.set(6);
  withoutValue.set("six");
  ctx.pop();
  EXPECT_EQ(withValue.get(), 0);
  EXPECT_EQ(withoutValue.get(), "");
}

TEST(CDOTest, CopiesHoldReferencesUntilTheirLevelIsPopped)
{
  Context ctx;
  auto p = std::make_shared<int>(1);
  auto q = std::make_shared<int>(2);
  CDO<std::shared_ptr<int>> cell(&ctx, p);
  std::weak_ptr<int> onlyInCopy;
  {
    auto r = std::make_shared<int>(3);
    onlyInCopy = r;
    ctx.push();
    cell = r;
  }
  ctx.push();
  cell = q;
  // r is held by the level-2 copy alone.
  EXPECT_FALSE(onlyInCopy.expired());
  EXPECT_EQ(p.use_count(), 2);  // p, the level-1 copy
  ctx.pop();
  EXPECT_EQ(cell.get(), onlyInCopy.lock());
  EXPECT_EQ(q.use_count(), 1);
  ctx.pop();
  EXPECT_TRUE(onlyInCopy.expired());
  EXPECT_EQ(p.use_count(), 2);  // p, the cell
}

TEST(CDOTest, DestructionReleasesEveryCopy)
{
  int baseline = Counted::s_live;
  {
    Context ctx;
    std::optional<CDO<Counted>> cell;
    cell.emplace(&ctx, Counted(1));
    ctx.push();
    cell->set(Counted(2));
    ctx.push();
    cell->set(Counted(3));
    ctx.push();
    cell.reset();
    EXPECT_EQ(Counted::s_live, baseline);
  }
  EXPECT_EQ(Counted::s_live, baseline);
}

TEST(CDOTest, MaybeIsUnsetAgainAfterItsLevel)
{
  Context ctx;
  ctx.push();
  CDMaybe<uint64_t> maybe(&ctx);
  EXPECT_FALSE(maybe.isSet());
  maybe.set(42);
  EXPECT_TRUE(maybe.isSet());
  EXPECT_EQ(maybe.get(), 42u);
  ctx.pop();
  EXPECT_FALSE(maybe.isSet());

  CDMaybe<uint64_t> atZero(&ctx);
  atZero.set(7);
  ctx.push();
  ctx.pop();
  EXPECT_TRUE(atZero.isSet());
}

TEST(CDOTest, RaisedFlagGoesDownWithItsLevel)
{
  Context ctx;
  CDRaised deep(&ctx);
  CDRaised ground(&ctx);
  ground.raise();
  ctx.push();
  ctx.push();
  ctx.push();
  deep.raise();
  EXPECT_TRUE(deep.isRaised());
  ctx.pop();
  EXPECT_FALSE(deep.isRaised());
  ctx.popto(0);
  EXPECT_TRUE(ground.isRaised());
}

}  // namespace
}  // namespace tovra::context
