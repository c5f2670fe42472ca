// The separation-logic heap of the solver engine: its declaration and the
// refusals around it, with their exact texts.
#include "solver_engine_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {

class SepHeapTest : public SolverEngineFixture
{
 protected:
  template <class E, class F>
  std::string refusal(F f)
  {
    try
    {
      f();
    }
    catch (const E& e)
    {
      return e.getMessage();
    }
    return "";
  }
};

TEST_F(SepHeapTest, DeclaringTheHeap)
{
  TypeNode i = d_nm.integerType();
  auto slv = makeEngine("ALL", {{"produce-models", "true"}});
  TypeNode loc = d_u, data = d_u;
  EXPECT_FALSE(slv->getSepHeapTypes(loc, data));
  EXPECT_EQ(loc, d_u);
  slv->declareSepHeap(i, d_bool);
  ASSERT_TRUE(slv->getSepHeapTypes(loc, data));
  EXPECT_EQ(loc, i);
  EXPECT_EQ(data, d_bool);
  // A second declaration, even of the same sorts.
  EXPECT_EQ(refusal<LogicException>([&] { slv->declareSepHeap(i, d_bool); }),
            "ERROR: cannot declare heap types for separation logic more than "
            "once.  We are declaring heap of type Int -> Bool, but we already "
            "have Int -> Bool");
}

TEST_F(SepHeapTest, RefusalsOutsideSeparationLogic)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  EXPECT_EQ(refusal<RecoverableModalException>(
                [&] { slv->declareSepHeap(d_u, d_u); }),
            "Cannot declare heap if not using the separation logic theory.");
  slv->assertFormula(d_p);
  ASSERT_EQ(slv->checkSat().getStatus(), Result::SAT);
  // After initialisation the first refusal wins, whatever the logic.
  EXPECT_EQ(
      refusal<ModalException>([&] { slv->declareSepHeap(d_u, d_u); }),
      "Cannot set logic in SolverEngine after the engine has finished "
      "initializing.");
  EXPECT_EQ(refusal<RecoverableModalException>(
                [&] { slv->getSepHeapAndNilExpr(); }),
            "Cannot obtain separation logic expressions if not using the "
            "separation logic theory.");
}

TEST_F(SepHeapTest, AModelWithoutAHeap)
{
  auto slv = makeEngine("ALL", {{"produce-models", "true"}});
  slv->assertFormula(d_p);
  ASSERT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(refusal<RecoverableModalException>(
                [&] { slv->getSepHeapExpr(); }),
            "Failed to obtain heap/nil expressions from theory model.");
  EXPECT_EQ(refusal<RecoverableModalException>(
                [&] { slv->getSepNilExpr(); }),
            "Failed to obtain heap/nil expressions from theory model.");
}

}  // namespace tovra::internal::test
