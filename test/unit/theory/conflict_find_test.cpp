// The conflict finder: its module answers, zero terms, the flattening of a
// formula into variables, the validity of its generators and the
// constraint store of a record.
#include "theory/quantifiers/qcf_match_gen.h"
#include "theory/quantifiers/qcf_quant_info.h"
#include "theory/quantifiers/quant_conflict_find.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory/quantifiers_engine.h"
#include "theory_engine_fixture.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

using namespace theory;
using namespace theory::quantifiers;

class ConflictFindTest : public TheoryEngineTest
{
 protected:
  void SetUp() override
  {
    makeEngine("UFLIA");
    TheoryQuantifiers& tq = *static_cast<TheoryQuantifiers*>(
        d_engine->theoryOf(THEORY_QUANTIFIERS));
    d_qs = static_cast<QuantifiersState*>(tq.getTheoryState());
    d_qcf = std::make_unique<QuantConflictFind>(
        *d_env,
        *d_qs,
        *static_cast<QuantifiersInferenceManager*>(tq.getInferenceManager()),
        tq.getQuantifiersEngine()->getQuantifiersRegistry(),
        tq.getTermRegistry());
    d_tr = &tq.getTermRegistry();
    d_bx = NodeManager::mkBoundVar("x", d_u);
    d_by = NodeManager::mkBoundVar("y", d_u);
  }
  Node forall(const std::vector<Node>& vars, Node body)
  {
    return d_nm.mkNode(
        kind::FORALL, d_nm.mkNode(kind::BOUND_VAR_LIST, vars), body);
  }
  std::unique_ptr<QuantInfo> record(Node q)
  {
    return std::make_unique<QuantInfo>(*d_env, *d_qs, *d_tr, d_qcf.get(), q);
  }
  Node app(TNode f, TNode a) { return d_nm.mkNode(kind::APPLY_UF, f, a); }

  QuantifiersState* d_qs = nullptr;
  TermRegistry* d_tr = nullptr;
  std::unique_ptr<QuantConflictFind> d_qcf;
  Node d_bx;
  Node d_by;
  Node d_h = d_nm.mkVar("h", d_nm.mkFunctionType({d_u}, d_u));
  Node d_fi = d_nm.mkVar("fi", d_nm.mkFunctionType({d_int}, d_u));
};

TEST_F(ConflictFindTest, ModuleAnswers)
{
  EXPECT_EQ(d_qcf->identify(), "cbqi");
  EXPECT_FALSE(d_qcf->needsCheck(Theory::EFFORT_STANDARD));
  EXPECT_FALSE(d_qcf->needsCheck(Theory::EFFORT_LAST_CALL));
  EXPECT_TRUE(d_qcf->needsCheck(Theory::EFFORT_FULL));
  d_qs->notifyConflictingInst();
  EXPECT_FALSE(d_qcf->needsCheck(Theory::EFFORT_FULL));
  EXPECT_EQ(d_qcf->getZero(d_int, kind::ADD), d_nm.mkConstInt(Rational(0)));
  EXPECT_EQ(d_qcf->getZero(d_nm.realType(), kind::ADD),
            d_nm.mkConstReal(Rational(0)));
  EXPECT_TRUE(d_qcf->getZero(d_int, kind::MULT).isNull());
  EXPECT_TRUE(d_qcf->getZero(d_int, kind::MULT).isNull());
  EXPECT_EQ(d_qcf->getEffort(), QuantConflictFind::EFFORT_INVALID);
}

TEST_F(ConflictFindTest, FlatteningAndValidity)
{
  // f(x) = h(y): the variables x, y, f(x), h(y), all handled
  Node fx = app(d_f, d_bx);
  Node hy = app(d_h, d_by);
  std::unique_ptr<QuantInfo> qi = record(forall({d_bx, d_by}, fx.eqNode(hy)));
  EXPECT_TRUE(qi->getMatchGenerator()->isValid());
  EXPECT_EQ(qi->getVarNum(d_bx), 0);
  EXPECT_EQ(qi->getVarNum(d_by), 1);
  EXPECT_EQ(qi->getVarNum(fx), 2);
  EXPECT_EQ(qi->getVarNum(hy), 3);
  EXPECT_EQ(qi->getVarNum(d_a), -1);
  // an interpreted argument needs theory constraints: the record is invalid
  Node xi = NodeManager::mkBoundVar("xi", d_int);
  Node fx1 = app(d_fi, d_nm.mkNode(kind::ADD, xi, d_nm.mkConstInt(Rational(1))));
  std::unique_ptr<QuantInfo> qi2 = record(forall({xi}, fx1.eqNode(d_a)));
  EXPECT_FALSE(qi2->getMatchGenerator()->isValid());
  EXPECT_TRUE(MatchGen::isHandled(fx.eqNode(hy)));
  EXPECT_FALSE(MatchGen::isHandled(fx1.eqNode(d_a)));
}

TEST_F(ConflictFindTest, ConstraintStore)
{
  Node fx = app(d_f, d_bx);
  std::unique_ptr<QuantInfo> qi = record(forall({d_bx, d_by}, fx.eqNode(d_by)));
  // a variable with its own term
  EXPECT_EQ(qi->addConstraint(0, d_bx, true), 0);
  EXPECT_EQ(qi->addConstraint(0, d_bx, false), -1);
  // a disequality twice, then removed
  EXPECT_EQ(qi->addConstraint(0, d_a, false), 1);
  EXPECT_EQ(qi->addConstraint(0, d_a, false), 0);
  EXPECT_TRUE(qi->isConstrainedVar(0));
  EXPECT_EQ(qi->addConstraint(0, d_a, -1, false, true), 1);
  EXPECT_FALSE(qi->isConstrainedVar(0));
  // bound to a: equal to a holds, to b contradicts
  EXPECT_EQ(qi->addConstraint(0, d_a, true), 1);
  EXPECT_EQ(qi->getCurrentValue(d_bx), d_a);
  EXPECT_EQ(qi->addConstraint(0, d_a, true), 0);
  EXPECT_EQ(qi->addConstraint(0, d_b, true), -1);
  std::vector<Node> terms;
  qi->getMatch(terms);
  EXPECT_EQ(terms, (std::vector<Node>{d_a, Node::null()}));
  qi->unsetMatch(0);
  EXPECT_EQ(qi->getCurrentValue(d_bx), d_bx);
}

}  // namespace
}  // namespace tovra::internal::test
