#include "context/context.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovra::context {
namespace {

/** A minimal backtrackable object that counts its saves and restores. */
class Cell : public ContextObj
{
 public:
  Cell(Context* context, int value = 0) : ContextObj(context), d_value(value) {}
  ~Cell() override { destroy(); }

  int get() const { return d_value; }
  void set(int value)
  {
    prepareWrite();
    d_value = value;
  }

  int d_saves = 0;
  int d_restores = 0;
  /** Restores of all cells, including those already destroyed. */
  static inline int s_restores = 0;

 protected:
  Cell(const Cell& other) : ContextObj(other), d_value(other.d_value) {}

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    ++d_saves;
    return new (pCMM->newDataFor<Cell>()) Cell(*this);
  }

  void restore(ContextObj* copy) override
  {
    ++d_restores;
    ++s_restores;
    d_value = static_cast<Cell*>(copy)->d_value;
  }

 private:
  int d_value;
};

/** Records the level seen at each notification in a shared log. */
class LevelListener : public ContextNotifyObj
{
 public:
  LevelListener(Context* context, bool pre, std::string name, std::vector<std::string>* log)
      : ContextNotifyObj(context, pre), d_context(context), d_name(name), d_log(log)
  {
  }

 protected:
  void contextNotifyPop() override
  {
    d_log->push_back(d_name + std::to_string(d_context->getLevel()));
  }

 private:
  Context* d_context;
  std::string d_name;
  std::vector<std::string>* d_log;
};

TEST(ContextTest, LevelsAndPopto)
{
  Context ctx;
  EXPECT_EQ(ctx.getLevel(), 0u);
  EXPECT_EQ(ctx.getTopScope(), ctx.bottomScope());
  ctx.popto(0);
  EXPECT_EQ(ctx.getLevel(), 0u);

  std::vector<std::string> log;
  LevelListener pre(&ctx, true, "pre", &log);
  LevelListener post(&ctx, false, "post", &log);
  for (int i = 0; i < 4; ++i)
  {
    ctx.push();
  }
  EXPECT_EQ(ctx.getLevel(), 4u);
  EXPECT_EQ(ctx.getTopScope()->getLevel(), 4u);
  EXPECT_EQ(ctx.getTopScope()->getContext(), &ctx);
  ctx.popto(5);
  EXPECT_EQ(ctx.getLevel(), 4u);
  ctx.popto(1);
  EXPECT_EQ(ctx.getLevel(), 1u);
  // Pre-pop listeners see the level being closed, post-pop ones the new one.
  EXPECT_EQ(log,
            (std::vector<std::string>{
                "pre4", "post3", "pre3", "post2", "pre2", "post1"}));
}

TEST(ContextTest, ObjectSavedOncePerLevelAndRestoredStepByStep)
{
  Context ctx;
  Cell cell(&ctx, 1);
  ctx.push();
  cell.set(2);
  cell.set(3);
  EXPECT_EQ(cell.d_saves, 1);
  ctx.push();
  ctx.push();
  cell.set(4);
  EXPECT_EQ(cell.d_saves, 2);
  EXPECT_TRUE(cell.isAtTopScope());

  ctx.pop();  // level 3 -> 2: back to the level-1 value, in the level-1 scope
  EXPECT_EQ(cell.get(), 3);
  EXPECT_FALSE(cell.isAtTopScope());
  ctx.pop();  // level 2 -> 1: not changed at level 2
  EXPECT_EQ(cell.get(), 3);
  EXPECT_EQ(cell.d_restores, 1);
  EXPECT_TRUE(cell.isAtTopScope());
  ctx.pop();
  EXPECT_EQ(cell.get(), 1);
  EXPECT_EQ(cell.d_restores, 2);
  EXPECT_TRUE(cell.isAtTopScope());
}

TEST(ContextTest, ObjectCreatedAboveLevelZeroOutlivesItsLevel)
{
  Context ctx;
  ctx.push();
  ctx.push();
  Cell cell(&ctx, 5);
  cell.set(6);
  ctx.pop();
  EXPECT_EQ(cell.get(), 5);
  cell.set(7);
  ctx.pop();
  EXPECT_EQ(cell.get(), 5);
}

TEST(ContextTest, ListenersInReverseOrderOfRegistration)
{
  Context ctx;
  std::vector<std::string> log;
  LevelListener a(&ctx, true, "a", &log);
  LevelListener b(&ctx, true, "b", &log);
  {
    LevelListener gone(&ctx, true, "gone", &log);
  }
  LevelListener c(&ctx, false, "c", &log);
  LevelListener d(&ctx, false, "d", &log);
  ctx.push();
  ctx.pop();
  EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1", "d0", "c0"}));
}

/** A listener that destroys itself when notified. */
class OneShotListener : public ContextNotifyObj
{
 public:
  OneShotListener(Context* context, int* calls) : ContextNotifyObj(context, true), d_calls(calls) {}

 protected:
  void contextNotifyPop() override
  {
    ++*d_calls;
    delete this;
  }

 private:
  int* d_calls;
};

TEST(ContextTest, ListenerMayUnregisterItselfWhileNotified)
{
  Context ctx;
  std::vector<std::string> log;
  LevelListener first(&ctx, true, "first", &log);
  int calls = 0;
  new OneShotListener(&ctx, &calls);
  LevelListener last(&ctx, true, "last", &log);
  ctx.push();
  ctx.pop();
  ctx.push();
  ctx.pop();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"last1", "first1", "last1", "first1"}));
}

TEST(ContextTest, DestructionPopsEveryLevelAndDetachesListeners)
{
  std::vector<std::string> log;
  auto ctx = std::make_unique<Context>();
  LevelListener pre(ctx.get(), true, "pre", &log);
  auto post = std::make_unique<LevelListener>(ctx.get(), false, "post", &log);
  ctx->push();
  ctx->push();
  ctx->push();
  ctx.reset();
  EXPECT_EQ(log,
            (std::vector<std::string>{
                "pre3", "post2", "pre2", "post1", "pre1", "post0"}));
  // Listeners outlive their context without touching it.
  post.reset();
}

TEST(ContextTest, DestroyedObjectLeavesNoTrace)
{
  Context ctx;
  Cell keep(&ctx, 0);
  Cell* cell = new Cell(&ctx, 0);
  ctx.push();
  cell->set(1);
  keep.set(1);
  ctx.push();
  cell->set(2);
  std::ostringstream address;
  address << static_cast<const void*>(cell);
  Cell::s_restores = 0;
  // deleteObject is the way to free a heap-made object; its destroy hands
  // every copy back, releasing what they own.
  cell->deleteObject();
  EXPECT_EQ(Cell::s_restores, 2);
  std::ostringstream out;
  out << ctx;
  // Left: keep in scope 1 and its copy in the bottom scope.
  std::string printed = out.str();
  EXPECT_EQ(printed.find(address.str()), std::string::npos);
  EXPECT_EQ(printed.find("XXX bad scope"), std::string::npos);
  std::regex entry(" <--> ");
  EXPECT_EQ(std::distance(std::sregex_iterator(printed.begin(), printed.end(), entry),
                          std::sregex_iterator()),
            2);
  ctx.pop();
  ctx.pop();
  EXPECT_EQ(keep.get(), 0);
  EXPECT_EQ(Cell::s_restores, 3);
}

/** Queues itself for deletion when its creation level is popped. */
class SelfDeleting : public ContextObj
{
 public:
  SelfDeleting(Context* context, const char* name, std::vector<std::string>* log)
      : ContextObj(context), d_name(name), d_log(log), d_exists(false)
  {
    prepareWrite();
    d_exists = true;
  }

  ~SelfDeleting() override
  {
    destroy();
    d_log->push_back(std::string("delete ") + d_name);
  }

 protected:
  SelfDeleting(const SelfDeleting& other)
      : ContextObj(other), d_name(other.d_name), d_log(other.d_log), d_exists(other.d_exists)
  {
  }

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    return new (pCMM->newDataFor<SelfDeleting>()) SelfDeleting(*this);
  }

  void restore(ContextObj* copy) override
  {
    SelfDeleting* old = static_cast<SelfDeleting*>(copy);
    if (d_exists && !old->d_exists)
    {
      d_log->push_back(std::string("restore ") + d_name);
      d_exists = false;
      enqueueToGarbageCollect();
    }
  }

 private:
  const char* d_name;
  std::vector<std::string>* d_log;
  bool d_exists;
};

TEST(ContextTest, QueuedObjectsDeletedAfterAllRestoresInQueueOrder)
{
  Context ctx;
  std::vector<std::string> log;
  ctx.push();
  new SelfDeleting(&ctx, "a", &log);
  new SelfDeleting(&ctx, "b", &log);
  new SelfDeleting(&ctx, "c", &log);
  ctx.pop();
  // Restored newest saved first; deleted in the order they queued.
  EXPECT_EQ(log,
            (std::vector<std::string>{"restore c", "restore b", "restore a",
                                      "delete c", "delete b", "delete a"}));
}

TEST(ContextTest, PrintsScopesFromTopToBottom)
{
  Context ctx;
  Cell cell(&ctx, 0);
  ctx.push();
  cell.set(1);
  std::ostringstream out;
  out << ctx;
  std::string sep(79, '-');
  std::ostringstream top;
  top << "Scope 1 \\[" << static_cast<const void*>(ctx.getTopScope())
      << "\\]: <--> " << static_cast<const void*>(&cell) << " --> NULL";
  std::ostringstream bottom;
  bottom << "Scope 0 \\[" << static_cast<const void*>(ctx.bottomScope())
         << "\\]: <--> 0x[0-9a-f]+ --> NULL";
  std::regex expected(sep + "\n" + top.str() + "\n" + sep + "\n" + bottom.str()
                      + "\n" + sep + "\n");
  EXPECT_TRUE(std::regex_match(out.str(), expected)) << out.str();
}

TEST(ContextTest, ScopedPushRestoresLevel)
{
  Context ctx;
  Cell cell(&ctx, 0);
  {
    Context::ScopedPush scope(&ctx);
    EXPECT_EQ(ctx.getLevel(), 1u);
    cell.set(1);
  }
  EXPECT_EQ(ctx.getLevel(), 0u);
  EXPECT_EQ(cell.get(), 0);
}

TEST(ContextTest, ObjectMayOutliveItsContext)
{
  auto ctx = std::make_unique<Context>();
  // Backtrackable objects are never deleted with the ordinary delete.
  std::optional<Cell> cell;
  cell.emplace(ctx.get(), 0);
  ctx->push();
  cell->set(1);
  ctx.reset();
  EXPECT_EQ(cell->get(), 0);
  cell.reset();
}

/** A subclass whose constructor fails after its first save. */
class FailingObj : public ContextObj
{
 public:
  FailingObj(Context* context) : ContextObj(context)
  {
    prepareWrite();
    throw std::runtime_error("construction failed");
  }

 protected:
  FailingObj(const FailingObj& other) : ContextObj(other) {}
  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    return new (pCMM->newDataFor<FailingObj>()) FailingObj(*this);
  }
  void restore(ContextObj*) override {}
};

TEST(ContextTest, FailedConstructionLeavesScopesConsistent)
{
  Context ctx;
  Cell before(&ctx, 0);
  ctx.push();
  before.set(1);
  EXPECT_THROW({ FailingObj obj(&ctx); }, std::runtime_error);
  Cell after(&ctx, 0);
  after.set(2);
  ctx.pop();
  EXPECT_EQ(before.get(), 0);
  EXPECT_EQ(after.get(), 0);
}

using ContextDeathTest = ::testing::Test;

TEST_F(ContextDeathTest, OrdinaryDeleteIsFatal)
{
  Context ctx;
  Cell* cell = new Cell(&ctx, 0);
  EXPECT_DEATH(delete cell,
               "Fatal failure within .*operator delete.* at "
               ".*src/context/context\\.cpp:[0-9]+\nCheck failure\n\n false\n"
               "It is not allowed to delete a ContextObj this way!");
  cell->deleteObject();
}

TEST_F(ContextDeathTest, UnevenScopedPushIsFatal)
{
  Context ctx;
  EXPECT_DEATH(
      {
        Context::ScopedPush scope(&ctx);
        ctx.push();
      },
      "Fatal failure within .*ScopedPush.* at .*src/context/context\\.cpp:[0-9]+\n"
      "Check failure\n\n d_context->getTopScope\\(\\) == d_scope\n"
      "Context::ScopedPush observed an uneven Context \\(at pop, top scope "
      "doesn't match what it was at the time the ScopedPush was applied\\)");
}

TEST_F(ContextDeathTest, PopAtLevelZeroIsFatal)
{
  Context ctx;
  EXPECT_DEATH(ctx.pop(), "Context::pop\\(\\) called at level 0");
}

}  // namespace
}  // namespace tovra::context
