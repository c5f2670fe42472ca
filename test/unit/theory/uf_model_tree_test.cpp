#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "context/context.h"
#include "expr/quantifiers_attributes.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/ee/equality_engine.h"
#include "theory/uf/uf_model_tree.h"
#include "uf_test_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::uf::UfModelTree;
using theory::uf::UfModelTreeNode;

class UfModelTreeTest : public UfTermsTest
{
 protected:
  UfModelTreeTest() : d_env(std::make_unique<Env>(&d_nm, nullptr))
  {
    d_env->getLogicInfo().lock();
    d_context.push();
    d_modelEe = std::make_unique<theory::eq::EqualityEngine>(
        *d_env, &d_context, "DefaultModel::ee", false);
    d_model = std::make_unique<theory::TheoryModel>(*d_env, "DefaultModel", true);
    d_model->finishInit(d_modelEe.get());
  }

  Node f(const Node& a) { return apply(d_f, {a}); }
  Node g(const Node& a, const Node& b) { return apply(d_g, {a, b}); }
  /** The body of the tree's lambda over x (and y). */
  Node body(const UfModelTree& t, bool binary = false)
  {
    std::vector<Node> args{d_x};
    if (binary)
    {
      args.push_back(d_y);
    }
    Node lam = t.getFunctionValue(args, nullptr);
    EXPECT_EQ(lam[0], d_nm.mkNode(kind::BOUND_VAR_LIST, args));
    return lam[1];
  }
  Node ite(const Node& v, const Node& k, const Node& t, const Node& e)
  {
    return v.eqNode(k).iteNode(t, e);
  }

  std::unique_ptr<Env> d_env;
  context::Context d_context;
  std::unique_ptr<theory::eq::EqualityEngine> d_modelEe;
  std::unique_ptr<theory::TheoryModel> d_model;
  // Made in this order, so their ids increase.
  Node d_v0 = value(d_u, 0);
  Node d_va = value(d_u, 10);
  Node d_vb = value(d_u, 11);
  Node d_vc = value(d_u, 12);
  Node d_vd = value(d_u, 13);
  Node d_v1 = value(d_u, 1);
  Node d_v2 = value(d_u, 2);
};

TEST_F(UfModelTreeTest, TestsFollowNodeOrder)
{
  UfModelTree t(d_f);
  // Entered out of order: the tests still follow the ids of the values.
  t.setValue(d_model.get(), f(d_vb), d_v2, true);
  t.setValue(d_model.get(), f(d_va), d_v1, true);
  t.setDefaultValue(d_model.get(), d_v0);
  EXPECT_EQ(body(t), ite(d_x, d_va, d_v1, ite(d_x, d_vb, d_v2, d_v0)));

  UfModelTree g2(d_g);
  g2.setValue(d_model.get(), g(d_va, d_vc), d_v1, true);
  g2.setValue(d_model.get(), g(d_va, d_vd), d_v2, true);
  g2.setValue(d_model.get(), g(d_vb, d_vc), d_v1, true);
  g2.setDefaultValue(d_model.get(), d_v0);
  EXPECT_EQ(body(g2, true),
            ite(d_x,
                d_va,
                ite(d_y, d_vc, d_v1, ite(d_y, d_vd, d_v2, d_v0)),
                ite(d_x, d_vb, ite(d_y, d_vc, d_v1, d_v0), d_v0)));
}

TEST_F(UfModelTreeTest, Simplification)
{
  UfModelTree t(d_f);
  t.setValue(d_model.get(), f(d_va), d_v0, true);
  t.setValue(d_model.get(), f(d_vb), d_v2, true);
  t.setDefaultValue(d_model.get(), d_v0);
  t.simplify();
  EXPECT_EQ(body(t), ite(d_x, d_vb, d_v2, d_v0));

  // Every entry equal to the default: only the default is left.
  UfModelTree all(d_g);
  all.setValue(d_model.get(), g(d_va, d_vc), d_v0, true);
  all.setValue(d_model.get(), g(d_vb, d_vd), d_v0, true);
  all.setDefaultValue(d_model.get(), d_v0);
  all.simplify();
  EXPECT_EQ(body(all, true), d_v0);

  // A default branch that reaches no value is no default: the siblings
  // that equal the given default stay.
  UfModelTreeNode partial;
  std::vector<int32_t> order{0, 1};
  partial.setValue(d_model.get(), g(d_va, d_vc), d_v1, order, true, 0);
  partial.d_children[Node::null()].d_children[d_vd].d_nodeValue = d_v2;
  partial.simplify(d_g, d_v1, 0);
  EXPECT_EQ(partial.d_children.count(d_va), 1u);
  EXPECT_EQ(partial.d_children.count(Node::null()), 1u);
}

TEST_F(UfModelTreeTest, EntriesAndDefaults)
{
  // A later value for the same arguments replaces the earlier one at the
  // leaf and clears the shared values above it.
  UfModelTreeNode root;
  std::vector<int32_t> order{0, 1};
  root.setValue(d_model.get(), g(d_va, d_vc), d_v1, order, true, 0);
  root.setValue(d_model.get(), g(d_va, d_vc), d_v2, order, true, 0);
  EXPECT_TRUE(root.d_nodeValue.isNull());
  EXPECT_TRUE(root.d_children.at(d_va).d_nodeValue.isNull());
  EXPECT_EQ(root.d_children.at(d_va).d_children.at(d_vc).d_nodeValue, d_v2);
  EXPECT_FALSE(root.isTotal(d_g, 0));
  root.setValue(d_model.get(), Node::null(), d_v0, order, false, 0);
  EXPECT_TRUE(root.isTotal(d_g, 0));

  // Without ground, a model-basis argument goes to the default branch.
  Node basis = var("basis", d_u);
  d_nm.setAttribute(basis, theory::quantifiers::ModelBasisAttribute(), true);
  UfModelTreeNode nonGround;
  std::vector<int32_t> unary{0};
  nonGround.setValue(d_model.get(), f(basis), d_v1, unary, false, 0);
  EXPECT_EQ(nonGround.d_children.count(Node::null()), 1u);
  UfModelTreeNode ground;
  ground.setValue(d_model.get(), f(basis), d_v1, unary, true, 0);
  EXPECT_EQ(ground.d_children.count(basis), 1u);
  ground.clear();
  EXPECT_TRUE(ground.d_children.empty());
  EXPECT_TRUE(ground.d_nodeValue.isNull());
}

TEST_F(UfModelTreeTest, ArgumentsGoByTheirModelValue)
{
  d_model->assertEquality(d_a, d_b, true);
  Node r = d_modelEe->getRepresentative(d_a);
  UfModelTreeNode root;
  std::vector<int32_t> unary{0};
  root.setValue(d_model.get(), f(d_a), d_b, unary, true, 0);
  EXPECT_EQ(root.d_children.count(r), 1u);
  d_model->assignRepresentative(r, d_va, true);
  // Re-keying maps keys and values to their representatives.
  root.update(d_model.get());
  EXPECT_EQ(root.d_children.count(d_va), 1u);
  EXPECT_EQ(root.d_children.at(d_va).d_nodeValue, d_va);
  EXPECT_EQ(root.d_nodeValue, d_va);

  UfModelTree t(d_f);
  t.setValue(d_model.get(), f(d_a), d_v1, true);
  t.setValue(d_model.get(), f(d_b), d_v2, true);
  t.setDefaultValue(d_model.get(), d_v0);
  EXPECT_EQ(body(t), ite(d_x, d_va, d_v2, d_v0));
}

TEST_F(UfModelTreeTest, NamedVariablesAndRewriting)
{
  UfModelTree t(d_g);
  Node a = var("late", d_u);
  t.setValue(d_model.get(), g(a, a), d_v1, true);
  t.setDefaultValue(d_model.get(), d_v0);
  Node plain = t.getFunctionValue("_arg_", nullptr);
  ASSERT_EQ(plain[0].getNumChildren(), 2u);
  EXPECT_EQ(plain[0][0].getName(), "_arg_1");
  EXPECT_EQ(plain[0][1].getName(), "_arg_2");
  // The equalities test the fresh variables against an older term, which
  // the rewriter puts first.
  Node x1 = plain[0][0];
  EXPECT_EQ(plain[1][0], x1.eqNode(a));
  Node rewritten = t.getFunctionValue(std::vector<Node>(plain[0].begin(),
                                                        plain[0].end()),
                                      &d_rewriter);
  EXPECT_EQ(rewritten[1][0], a.eqNode(x1));
}

TEST_F(UfModelTreeTest, DebugListing)
{
  UfModelTreeNode root;
  std::vector<int32_t> order{0, 1};
  root.setValue(d_model.get(), g(d_va, d_vc), d_v1, order, true, 0);
  root.setValue(d_model.get(), Node::null(), d_v0, order, false, 0);
  std::stringstream ss;
  root.debugPrint(ss, d_model.get(), order, 0, 0);
  std::stringstream va, vc, v0, v1;
  va << d_va;
  vc << d_vc;
  v0 << d_v0;
  v1 << d_v1;
  EXPECT_EQ(ss.str(),
            "if x_0 == " + va.str() + "\n  if x_1 == " + vc.str()
                + "\n    return " + v1.str() + "\nreturn " + v0.str()
                + "\n");
}

}  // namespace
}  // namespace tovra::internal::test
