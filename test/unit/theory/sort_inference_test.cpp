// Sort inference: the classes of sort ids, the assertions rebuilt over the
// inferred sorts, the new assertions, and the queries of later components.
#include "theory/sort_inference.h"

#include "theory_engine_fixture.h"
#include "util/rational.h"

namespace tovra::internal::test {

using namespace theory;

class SortInferenceTest : public TheoryEngineTest
{
 protected:
  void SetUp() override { makeEngine("QF_UFLIA"); }
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }
  Node rewrite(const Node& n) { return d_env->getRewriter()->rewrite(n); }
  /** The assertions simplified in one run, and the new ones appended. */
  std::vector<Node> run(SortInference& si, const std::vector<Node>& as)
  {
    si.initialize(as);
    std::map<Node, Node> replaceF;
    SortInference::RebuildCache cache;
    std::vector<Node> result;
    for (const Node& a : as)
    {
      result.push_back(si.simplify(a, replaceF, cache));
    }
    si.getNewAssertions(result);
    return result;
  }
};

TEST_F(SortInferenceTest, EqualitiesJoinClassesOfUninterpretedSorts)
{
  SortInference si(*d_env);
  Node ab = eq(d_a, d_b);
  Node cd = eq(d_c, d_d);
  si.initialize({ab, cd});
  EXPECT_NE(si.getSortId(d_a), 0);
  EXPECT_EQ(si.getSortId(d_a), si.getSortId(d_b));
  EXPECT_EQ(si.getSortId(d_c), si.getSortId(d_d));
  EXPECT_NE(si.getSortId(d_a), si.getSortId(d_c));
  // Equalities over Booleans do not join their sides with each other but
  // each with the Boolean type, whose id is the first one made.
  Node p = d_nm.mkVar("pp", d_bool);
  Node q = d_nm.mkVar("qq", d_bool);
  SortInference si2(*d_env);
  si2.initialize({p.eqNode(q)});
  EXPECT_EQ(si2.getSortId(p), 1);
  EXPECT_EQ(si2.getSortId(q), 1);
}

TEST_F(SortInferenceTest, ASecondClassOfASortGetsAFreshSort)
{
  SortInference si(*d_env);
  std::vector<Node> out = run(si, {eq(d_a, d_b), eq(d_c, d_d)});
  ASSERT_EQ(out.size(), 2u);
  // The first class met keeps U; the other gets a fresh sort.
  EXPECT_EQ(out[0], eq(d_a, d_b));
  EXPECT_NE(out[1][0].getType(), d_u);
  EXPECT_EQ(out[1][0].getType(), out[1][1].getType());
  std::stringstream ss;
  ss << out[1][0].getType();
  EXPECT_EQ(ss.str().substr(0, 3), "it_");
  // A run ends with getNewAssertions: every id question answers 0 again.
  EXPECT_EQ(si.getSortId(d_a), 0);
}

TEST_F(SortInferenceTest, FiniteInterpretedTypesKeepTheirSize)
{
  // f : Bool -> U with three distinct applications: the argument class of
  // f never meets the Boolean type's id, yet a fresh sort could hold three
  // values and make the input satisfiable.
  TypeNode fbt = d_nm.mkFunctionType({d_bool}, d_u);
  Node fb = d_nm.mkVar("fb", fbt);
  Node p = d_nm.mkVar("pp", d_bool);
  Node q = d_nm.mkVar("qq", d_bool);
  Node r = d_nm.mkVar("rr", d_bool);
  auto app = [&](Node x) { return d_nm.mkNode(kind::APPLY_UF, {fb, x}); };
  Node dist = d_nm.mkNode(kind::DISTINCT, {app(p), app(q), app(r)});
  SortInference si(*d_env);
  std::vector<Node> out = run(si, {dist});
  EXPECT_EQ(out, std::vector<Node>{rewrite(dist)});
}

TEST_F(SortInferenceTest, InfiniteTypesMayGetFreshSorts)
{
  // Integer constants used only as arguments of g : Int -> U.
  Node g1 = g(num(1));
  Node g2 = g(num(2));
  SortInference si(*d_env);
  std::vector<Node> out = run(si, {neq(g1, g2)});
  ASSERT_EQ(out.size(), 2u);
  Node atom = out[0][0];
  TypeNode argType = atom[0][0].getType();
  EXPECT_FALSE(argType.isInteger());
  EXPECT_EQ(out[1].getKind(), kind::DISTINCT);
  EXPECT_EQ(out[1].getNumChildren(), 2u);
  // One such constant adds no distinctness.
  SortInference si2(*d_env);
  std::vector<Node> single = run(si2, {eq(g1, d_a)});
  EXPECT_EQ(single.size(), 1u);
}

TEST_F(SortInferenceTest, FunctionsKeepTheirSymbolWhenNothingChanges)
{
  // The argument and the result of f share one class: f keeps U -> U.
  SortInference si(*d_env);
  Node faa = eq(f(d_a), d_a);
  EXPECT_EQ(run(si, {faa}), std::vector<Node>{rewrite(faa)});
  // In (= (f a) b) they are two classes: f gets a symbol between them.
  SortInference si2(*d_env);
  std::vector<Node> out = run(si2, {eq(f(d_a), d_b)});
  ASSERT_EQ(out.size(), 1u);
  Node app = out[0][0].getKind() == kind::APPLY_UF ? out[0][0] : out[0][1];
  EXPECT_NE(app.getOperator(), d_f);
  EXPECT_NE(app[0].getType(), app.getType());
}

TEST_F(SortInferenceTest, WellSortedTermsAndFormulas)
{
  SortInference si(*d_env);
  Node pa = p(d_a);
  Node v = d_nm.mkVar("vv", d_bool);
  si.initialize({pa, eq(d_a, d_b), v});
  EXPECT_TRUE(si.isWellSorted(pa));
  EXPECT_TRUE(si.isWellSortedFormula(mkAnd({pa, v})));
  // b's class is a's, which is p's parameter class.
  EXPECT_TRUE(si.isWellSortedFormula(p(d_b)));
  // c has no id.
  EXPECT_FALSE(si.isWellSortedFormula(p(d_c)));
  EXPECT_TRUE(si.isWellSortedFormula(eq(d_a, d_b)));
  EXPECT_FALSE(si.isWellSorted(d_nm.mkNode(kind::ADD, {d_x, d_y})));
  EXPECT_TRUE(si.isHandledApplyUf(kind::APPLY_UF));
  EXPECT_FALSE(si.isHandledApplyUf(kind::HO_APPLY));
  EXPECT_TRUE(si.isMonotonic(d_u));
}

TEST_F(SortInferenceTest, DeepTermsAndLongChainsNeedNoRecursion)
{
  SortInference si(*d_env);
  Node t = d_a;
  for (size_t i = 0; i < 1000000; ++i)
  {
    t = f(t);
  }
  // A long chain of equalities makes long paths in the union-find.
  std::vector<Node> chain{eq(t, d_b)};
  Node prev = d_b;
  for (size_t i = 0; i < 20000; ++i)
  {
    Node c = d_nm.mkVar("c" + std::to_string(i), d_u);
    chain.push_back(eq(prev, c));
    prev = c;
  }
  si.initialize(chain);
  EXPECT_EQ(si.getSortId(prev), si.getSortId(d_b));
  std::map<Node, Node> replaceF;
  SortInference::RebuildCache cache;
  EXPECT_EQ(si.simplify(chain[0], replaceF, cache), rewrite(chain[0]));
}

}  // namespace tovra::internal::test
