// Beta reduction and sort normalisation on the node converter base.
#include <gtest/gtest.h>

#include "expr/beta_reduce_node_converter.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/normalize_sort_node_converter.h"

namespace tovra::internal {
namespace {

class BinderConverterTest : public ::testing::Test
{
 protected:
  Node bvl(std::vector<Node> vars)
  {
    return d_nm.mkNode(kind::BOUND_VAR_LIST, vars);
  }
  Node lambda(std::vector<Node> vars, Node body)
  {
    return d_nm.mkNode(kind::LAMBDA, {bvl(vars), body});
  }
  Node apply(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  Node d_x = d_nm.mkBoundVar("x", d_int);
  Node d_y = d_nm.mkBoundVar("y", d_int);
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_b = d_nm.mkVar("b", d_int);
};

TEST_F(BinderConverterTest, ApplicationsOfLambdasAreReduced)
{
  BetaReduceNodeConverter brc(&d_nm);
  Node sum = d_nm.mkNode(kind::ADD, {d_x, d_y});
  Node app = apply(lambda({d_x, d_y}, sum), {d_a, d_b});
  Node t = d_nm.mkNode(kind::GT, {app, d_a});
  EXPECT_EQ(brc.convert(t),
            d_nm.mkNode(kind::GT, {d_nm.mkNode(kind::ADD, {d_a, d_b}), d_a}));
  // Too few arguments, or an application through HO_APPLY: unchanged.
  Node partial = apply(lambda({d_x, d_y}, sum), {d_a});
  EXPECT_EQ(brc.convert(partial), partial);
  Node ho = d_nm.mkNode(kind::HO_APPLY, {lambda({d_x}, d_x), d_a});
  EXPECT_EQ(brc.convert(ho), ho);
}

TEST_F(BinderConverterTest, ReductionDoesNotCaptureFreeVariables)
{
  // ((lambda ((x Int)) (lambda ((y Int)) (+ x y))) y) with y free in the
  // argument: the inner lambda gets a fresh variable instead of capturing
  // y (so with any binder, as (exists ((y Int)) (> x y))).
  Node body = lambda({d_y}, d_nm.mkNode(kind::ADD, {d_x, d_y}));
  Node app = apply(lambda({d_x}, body), {d_y});
  BetaReduceNodeConverter brc(&d_nm);
  Node r = brc.convert(app);
  ASSERT_EQ(r.getKind(), kind::LAMBDA);
  Node v = r[0][0];
  EXPECT_NE(v, d_y);
  EXPECT_EQ(r[1], d_nm.mkNode(kind::ADD, {d_y, v}));
  expr::NodeSet fvs;
  expr::getFreeVariables(r, fvs);
  EXPECT_EQ(fvs, expr::NodeSet{d_y});
  // Deterministic: a second converter gives the same term.
  BetaReduceNodeConverter again(&d_nm);
  EXPECT_EQ(again.convert(app), r);
  // No capture possible: the binder keeps its variable.
  Node noCapture = apply(lambda({d_x}, body), {d_a});
  EXPECT_EQ(brc.convert(noCapture),
            lambda({d_y}, d_nm.mkNode(kind::ADD, {d_a, d_y})));
}

TEST_F(BinderConverterTest, SortsAreRenamedByTheMap)
{
  TypeNode s = d_nm.mkSort("S");
  TypeNode t = d_nm.mkSort("T");
  NormalizeSortNodeConverter none({}, &d_nm);
  EXPECT_EQ(none.convertType(d_nm.mkArrayType(s, s)), d_nm.mkArrayType(s, s));
  NormalizeSortNodeConverter rename({{s, t}}, &d_nm);
  EXPECT_EQ(rename.convertType(d_nm.mkArrayType(s, s)),
            d_nm.mkArrayType(t, t));
  EXPECT_EQ(rename.convertType(d_int), d_int);
}

}  // namespace
}  // namespace tovra::internal
