// The instantiation evaluator: its manager, its refusals, the evaluation of
// negations and the match records that push their slots to it.
#include "theory/quantifiers/ieval/inst_evaluator.h"
#include "theory/quantifiers/ieval/inst_evaluator_manager.h"
#include "theory/quantifiers/ieval/state.h"
#include "theory/quantifiers/inst_match.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory_engine_fixture.h"

namespace tovra::internal::test {
namespace {

using namespace theory;
using namespace theory::quantifiers;
using ieval::TermEvaluatorMode;

class IevalTest : public TheoryEngineTest
{
 protected:
  void setUp(options::IevalMode mode)
  {
    opts().write_quantifiers().ieval = mode;
    makeEngine("UF");
    d_bx = NodeManager::mkBoundVar("x", d_u);
    d_by = NodeManager::mkBoundVar("y", d_u);
    Node body = d_nm.mkNode(kind::OR,
                            d_nm.mkNode(kind::APPLY_UF, d_p, d_bx),
                            d_nm.mkNode(kind::APPLY_UF, d_p, d_by));
    d_q = d_nm.mkNode(kind::FORALL,
                      d_nm.mkNode(kind::BOUND_VAR_LIST, d_bx, d_by),
                      body);
  }
  TheoryQuantifiers& tq()
  {
    return *static_cast<TheoryQuantifiers*>(
        d_engine->theoryOf(THEORY_QUANTIFIERS));
  }
  QuantifiersState& qstate()
  {
    return *static_cast<QuantifiersState*>(tq().getTheoryState());
  }
  TermRegistry& treg() { return tq().getTermRegistry(); }
  /**
   * The evaluator assigns exactly the filled slots (its values are those of
   * the terms, here the none value: no term is in the equalities).
   */
  static void expectInSync(const InstMatch& m, ieval::InstEvaluator* ev)
  {
    std::vector<Node> cur = ev->getCurrentTerms();
    ASSERT_EQ(cur.size(), m.get().size());
    for (size_t i = 0; i < cur.size(); i++)
    {
      EXPECT_EQ(cur[i].isNull(), m.get(i).isNull()) << "slot " << i;
    }
  }

  Node d_bx;
  Node d_by;
  Node d_q;
};

TEST_F(IevalTest, ManagerGivesOneEvaluatorPerFormulaAndMode)
{
  setUp(options::IevalMode::Use);
  ieval::InstEvaluator* e1 = treg().getEvaluator(d_q, TermEvaluatorMode::CONFLICT);
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(treg().getEvaluator(d_q, TermEvaluatorMode::CONFLICT), e1);
  EXPECT_NE(treg().getEvaluator(d_q, TermEvaluatorMode::NOT_ENTAILED), e1);
  EXPECT_EQ(treg().getEvaluator(d_q, TermEvaluatorMode::NONE), nullptr);
}

TEST_F(IevalTest, OffGivesNoEvaluator)
{
  setUp(options::IevalMode::Off);
  EXPECT_EQ(treg().getEvaluator(d_q, TermEvaluatorMode::CONFLICT), nullptr);
}

TEST_F(IevalTest, ConflictModeRefusesATermWithoutValue)
{
  // p(a) is no current term: the instance cannot be known false
  setUp(options::IevalMode::Use);
  ieval::InstEvaluator* ev = treg().getEvaluator(d_q, TermEvaluatorMode::CONFLICT);
  EXPECT_FALSE(ev->push(d_bx, d_a));
  EXPECT_EQ(ev->getCurrentTerms(), (std::vector<Node>{Node::null(), Node::null()}));
  std::vector<Node> inst = ev->getInstantiationFor(d_q);
  EXPECT_EQ(inst, (std::vector<Node>{d_bx, d_by}));
  // the same assignment is kept when only non-entailment is asked
  ieval::InstEvaluator* ne =
      treg().getEvaluator(d_q, TermEvaluatorMode::NOT_ENTAILED);
  EXPECT_TRUE(ne->push(d_bx, d_a));
  ne->pop();
}

TEST_F(IevalTest, MatchSlotsStayInSyncWithTheEvaluator)
{
  setUp(options::IevalMode::Use);
  InstMatch m(*d_env, qstate(), treg(), d_q);
  m.setEvaluatorMode(TermEvaluatorMode::NOT_ENTAILED);
  ieval::InstEvaluator* ev =
      treg().getEvaluator(d_q, TermEvaluatorMode::NOT_ENTAILED);
  ASSERT_TRUE(m.set(0, d_a));
  expectInSync(m, ev);
  ASSERT_TRUE(m.set(1, d_b));
  expectInSync(m, ev);
  // backtracking over y, then rebinding it
  m.reset(1);
  expectInSync(m, ev);
  ASSERT_TRUE(m.set(1, d_c));
  expectInSync(m, ev);
  // backing out of x also backs out of y, assigned after it
  m.reset(0);
  expectInSync(m, ev);
  EXPECT_TRUE(m.get(1).isNull());
  ASSERT_TRUE(m.set(0, d_b));
  expectInSync(m, ev);
  EXPECT_EQ(ev->getNumPushed(), 1u);
  m.resetAll();
  expectInSync(m, ev);
  EXPECT_EQ(ev->getNumPushed(), 0u);
}

TEST_F(IevalTest, NegationOfAClassIsNotThatClass)
{
  setUp(options::IevalMode::Use);
  context::Context ctx;
  TermDb& tdb = *treg().getTermDatabase();
  ieval::State s(*d_env, &ctx, qstate(), tdb);
  s.setEvaluatorMode(TermEvaluatorMode::CONFLICT);
  ieval::TermEvaluatorEntailed tev(
      *d_env, TermEvaluatorMode::CONFLICT, qstate(), tdb);
  Node pa = d_nm.mkNode(kind::APPLY_UF, d_p, d_a);
  Node npa = d_nm.mkNode(kind::NOT, pa);
  Node exp;
  // the value of p(a) is a class, not a constant: its negation has a value
  // that is not known
  EXPECT_EQ(tev.partialEvaluateChild(s, npa, pa, d_b, exp), s.getSome());
  EXPECT_EQ(tev.partialEvaluateChild(s, npa, pa, d_true, exp), d_false);
  EXPECT_EQ(tev.partialEvaluateChild(s, npa, pa, s.getNone(), exp), s.getNone());
}

}  // namespace
}  // namespace tovra::internal::test
