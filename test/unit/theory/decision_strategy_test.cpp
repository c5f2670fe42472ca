// Decision strategies and the decision manager: the order in which
// strategies are asked, how long registrations last, and the walk of a
// strategy along its literals as the SAT solver assigns them.
#include "theory/decision_manager.h"
#include "theory/decision_strategy.h"
#include "theory_interface_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::DecisionManager;
using theory::DecisionStrategySingleton;
using theory::DecisionStrategyVector;
using theory::Valuation;

class DecisionStrategyTest : public TheoryInterfaceTest
{
 protected:
  DecisionStrategyTest()
      : d_valuation(d_engine.get()), d_manager(userContext())
  {
  }

  std::unique_ptr<DecisionStrategyVector> vector(std::vector<Node> lits)
  {
    auto ds = std::make_unique<DecisionStrategyVector>(
        *d_env, "vector", d_valuation);
    for (const Node& lit : lits)
    {
      ds->addLiteral(lit);
    }
    return ds;
  }
  std::unique_ptr<DecisionStrategySingleton> singleton(Node lit)
  {
    return std::make_unique<DecisionStrategySingleton>(
        *d_env, "singleton", lit, d_valuation);
  }
  void assign(TNode atom, bool value)
  {
    fakeEngines().d_satValues[atom] = value;
  }

  Valuation d_valuation;
  DecisionManager d_manager;
};

TEST_F(DecisionStrategyTest, VectorWalksAlongItsLiterals)
{
  auto ds = vector({d_x, d_y, d_z});
  ds->initialize();
  uint32_t index = 7;
  EXPECT_FALSE(ds->getAssertedLiteralIndex(index));
  EXPECT_EQ(index, 7u);
  EXPECT_TRUE(ds->getAssertedLiteral().isNull());
  EXPECT_EQ(ds->getNextDecisionRequest(), d_x);
  assign(d_x, false);
  EXPECT_EQ(ds->getNextDecisionRequest(), d_y);
  assign(d_y, true);
  EXPECT_TRUE(ds->getNextDecisionRequest().isNull());
  EXPECT_TRUE(ds->getAssertedLiteralIndex(index));
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(ds->getAssertedLiteral(), d_y);
  EXPECT_EQ(ds->mkLiteral(3), Node::null());
}

TEST_F(DecisionStrategyTest, VectorWithEveryLiteralFalseRequestsNothing)
{
  auto ds = vector({d_x, d_y});
  ds->initialize();
  assign(d_x, false);
  assign(d_y, false);
  EXPECT_TRUE(ds->getNextDecisionRequest().isNull());
  uint32_t index;
  EXPECT_FALSE(ds->getAssertedLiteralIndex(index));
}

TEST_F(DecisionStrategyTest, BacktrackingResumesTheWalk)
{
  auto ds = vector({d_x, d_y, d_z});
  ds->initialize();
  satContext()->push();
  assign(d_x, false);
  assign(d_y, true);
  EXPECT_TRUE(ds->getNextDecisionRequest().isNull());
  satContext()->pop();
  fakeEngines().d_satValues.clear();
  EXPECT_EQ(ds->getNextDecisionRequest(), d_x);
  uint32_t index;
  EXPECT_FALSE(ds->getAssertedLiteralIndex(index));
}

TEST_F(DecisionStrategyTest, LiteralsAreRewrittenAndGivenSatLiterals)
{
  auto ds = vector({mkOr({d_y, d_x})});
  ds->initialize();
  Node rewritten = mkOr({d_x, d_y});
  EXPECT_EQ(ds->getNextDecisionRequest(), rewritten);
  EXPECT_EQ(fakeEngines().d_ensured, std::vector<Node>{rewritten});
  EXPECT_EQ(ds->getLiteral(0), rewritten);
  EXPECT_TRUE(ds->getLiteral(1).isNull());
}

TEST_F(DecisionStrategyTest, SingletonOffersItsLiteralUntilAssigned)
{
  auto ds = singleton(d_x);
  ds->initialize();
  EXPECT_EQ(ds->getSingleLiteral(), d_x);
  EXPECT_EQ(ds->identify(), "singleton");
  EXPECT_TRUE(ds->mkLiteral(1).isNull());
  EXPECT_EQ(ds->getNextDecisionRequest(), d_x);
  EXPECT_EQ(ds->getNextDecisionRequest(), d_x);
  assign(d_x, false);
  EXPECT_TRUE(ds->getNextDecisionRequest().isNull());
}

TEST_F(DecisionStrategyTest, SmallerIdentifiersAreAskedFirst)
{
  auto uf = singleton(d_x);
  auto cex = singleton(d_y);
  auto cex2 = singleton(d_z);
  d_manager.registerStrategy(
      DecisionManager::STRATEGY_UF_CARD, uf.get(),
      DecisionManager::SCOPE_CONTEXT_INDEPENDENT);
  d_manager.registerStrategy(
      DecisionManager::STRATEGY_QUANT_CEX, cex.get(),
      DecisionManager::SCOPE_CONTEXT_INDEPENDENT);
  d_manager.registerStrategy(
      DecisionManager::STRATEGY_QUANT_CEX, cex2.get(),
      DecisionManager::SCOPE_CONTEXT_INDEPENDENT);
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_y);
  assign(d_y, true);
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_z);
  assign(d_z, false);
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_x);
  assign(d_x, false);
  EXPECT_TRUE(d_manager.getNextDecisionRequest().isNull());
}

TEST_F(DecisionStrategyTest, RegistrationsLastAsLongAsTheirScope)
{
  auto local = singleton(d_x);
  auto user = singleton(d_y);
  auto always = singleton(d_z);
  d_manager.registerStrategy(DecisionManager::STRATEGY_QUANT_ORACLE,
                             local.get(),
                             DecisionManager::SCOPE_LOCAL_SOLVE);
  userContext()->push();
  d_manager.registerStrategy(DecisionManager::STRATEGY_UF_CARD,
                             user.get(),
                             DecisionManager::SCOPE_USER_CONTEXT);
  d_manager.registerStrategy(DecisionManager::STRATEGY_ARRAYS,
                             always.get(),
                             DecisionManager::SCOPE_CONTEXT_INDEPENDENT);
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_x);

  // The strategy local to the solve is gone after the next presolve.
  d_manager.presolve();
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_y);
  // The user-context one goes with the pop and the following presolve.
  userContext()->pop();
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_y);
  d_manager.presolve();
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_z);
  d_manager.presolve();
  EXPECT_EQ(d_manager.getNextDecisionRequest(), d_z);
}

}  // namespace
}  // namespace tovra::internal::test
