// Explanations of the equality engine: the asserted literals behind each
// fact, their order, minimality, the proof trees, and a check that the
// literals really imply the fact.
#include <algorithm>
#include <random>

#include "equality_engine_fixture.h"
#include "theory/ee/eq_proof.h"

namespace tovra::internal::theory::eq {
namespace {

using Lits = std::vector<TNode>;

TEST_F(EqualityEngineTest, TransitivityChain)
{
  makeEngine();
  assertEq(d_a, d_b);
  assertEq(d_b, d_c);
  // From the c end towards a.
  EXPECT_EQ(explain(d_a, d_c), (Lits{eq(d_b, d_c), eq(d_a, d_b)}));
  EXPECT_EQ(explain(d_a, d_a), Lits{});

  EqProof pf;
  Lits lits;
  d_ee->explainEquality(d_a, d_c, true, lits, &pf);
  EXPECT_EQ(pf.d_id, REASON_TRANSITIVITY);
  EXPECT_EQ(pf.d_node, eq(d_a, d_c));
  ASSERT_EQ(pf.d_children.size(), 2u);
  EXPECT_EQ(pf.d_children[0]->d_id, REASON_PURE_EQUALITY);
  EXPECT_EQ(pf.d_children[0]->d_node, eq(d_c, d_b));
  EXPECT_EQ(pf.d_children[1]->d_node, eq(d_b, d_a));

  EqProof refl;
  lits.clear();
  d_ee->explainEquality(d_a, d_a, true, lits, &refl);
  EXPECT_EQ(refl.d_id, REASON_REFLEXIVITY);
  EXPECT_EQ(refl.d_node, eq(d_a, d_a));
  EXPECT_TRUE(lits.empty());
}

TEST_F(EqualityEngineTest, OnlyThePathIsExplained)
{
  makeEngine();
  // A star around a, with a chain hanging off it.
  assertEq(d_a, d_b);
  assertEq(d_a, d_c);
  assertEq(d_a, d_d);
  assertEq(d_d, d_e);
  EXPECT_EQ(explain(d_b, d_c), (Lits{eq(d_a, d_c), eq(d_a, d_b)}));
  EXPECT_EQ(explain(d_e, d_b),
            (Lits{eq(d_a, d_b), eq(d_a, d_d), eq(d_d, d_e)}));
}

TEST_F(EqualityEngineTest, PathBetweenHubs)
{
  makeEngine();
  // A chain v0 .. v6 whose ends carry many spokes: the path is found
  // whichever end the search widens, and listed from the t2 end.
  std::vector<Node> chain;
  for (int i = 0; i < 7; ++i)
  {
    chain.push_back(d_nm.mkVar("v" + std::to_string(i), d_u));
  }
  for (int i = 0; i < 20; ++i)
  {
    assertEq(chain[0], d_nm.mkVar("s" + std::to_string(i), d_u));
    assertEq(chain[6], d_nm.mkVar("t" + std::to_string(i), d_u));
  }
  for (int i = 0; i < 6; ++i)
  {
    assertEq(chain[i], chain[i + 1]);
  }
  Lits expected;
  for (int i = 6; i-- > 0;)
  {
    expected.push_back(eq(chain[i], chain[i + 1]));
  }
  EXPECT_EQ(explain(chain[0], chain[6]), expected);
  Lits reversed(expected.rbegin(), expected.rend());
  EXPECT_EQ(explain(chain[6], chain[0]), reversed);
  EXPECT_EQ(explain(chain[2], chain[3]), Lits{eq(chain[2], chain[3])});
}

TEST_F(EqualityEngineTest, CongruenceOfSeveralArguments)
{
  makeEngine();
  Node gab = g(d_a, d_b);
  Node gcd = g(d_c, d_d);
  d_ee->addTerm(gab);
  d_ee->addTerm(gcd);
  assertEq(d_a, d_c);
  assertEq(d_b, d_d);
  // Function parts first, then the arguments.
  EXPECT_EQ(explain(gab, gcd), (Lits{eq(d_a, d_c), eq(d_b, d_d)}));

  Node fa = f(d_a);
  Node fc = f(d_c);
  d_ee->addTerm(fa);
  d_ee->addTerm(fc);
  EqProof pf;
  Lits lits;
  d_ee->explainEquality(fa, fc, true, lits, &pf);
  EXPECT_EQ(lits, Lits{eq(d_a, d_c)});
  EXPECT_EQ(pf.d_id, REASON_CONGRUENCE);
  EXPECT_EQ(pf.d_node, eq(fa, fc));
  ASSERT_EQ(pf.d_children.size(), 2u);
  // The function symbol is an internal operator: no equality of its own.
  EXPECT_EQ(pf.d_children[0]->d_id, REASON_REFLEXIVITY);
  EXPECT_TRUE(pf.d_children[0]->d_node.isNull());
  EXPECT_EQ(pf.d_children[1]->d_id, REASON_PURE_EQUALITY);
  EXPECT_EQ(pf.d_children[1]->d_node, eq(d_c, d_a));
}

TEST_F(EqualityEngineTest, Predicates)
{
  makeEngine();
  Node pa = p(d_a);
  Node pb = p(d_b);
  assertPred(pa, false);
  Lits lits;
  EqProof pf;
  d_ee->explainPredicate(pa, false, lits, &pf);
  EXPECT_EQ(lits, Lits{pa.notNode()});
  EXPECT_EQ(pf.d_id, REASON_PURE_EQUALITY);
  EXPECT_EQ(pf.d_node, eq(d_false, pa));

  // A caller's own reason kind concludes the literal itself.
  assertPred(pb, false, REASON_USER_START);
  EqProof own;
  lits.clear();
  d_ee->explainPredicate(pb, false, lits, &own);
  EXPECT_EQ(lits, Lits{pb.notNode()});
  EXPECT_EQ(own.d_id, REASON_USER_START);
  EXPECT_EQ(own.d_node, pb.notNode());
}

TEST_F(EqualityEngineTest, EqualityTermTrueByReflexivity)
{
  makeEngine();
  Node e = eq(d_a, d_b);
  d_ee->addTerm(e);
  assertEq(d_a, d_b);
  ASSERT_TRUE(d_ee->areEqual(e, d_true));
  Lits lits;
  EqProof pf;
  d_ee->explainPredicate(e, true, lits, &pf);
  EXPECT_EQ(lits, Lits{e});
  // The reflexivity step gives way to the proof of its sides' equality.
  EXPECT_EQ(pf.d_id, REASON_PURE_EQUALITY);
  EXPECT_EQ(pf.d_node, eq(d_b, d_a));
}

TEST_F(EqualityEngineTest, ExplainLiterals)
{
  makeEngine();
  assertEq(d_a, d_b);
  assertEq(d_b, d_c);
  assertDiseq(d_c, d_d);
  Lits lits;
  d_ee->explainLit(eq(d_a, d_a), lits);
  EXPECT_TRUE(lits.empty());
  EXPECT_EQ(d_ee->mkExplainLit(eq(d_a, d_a)), d_true);
  EXPECT_EQ(d_ee->mkExplainLit(eq(d_a, d_b)), eq(d_a, d_b));
  EXPECT_EQ(d_ee->mkExplainLit(eq(d_a, d_c)),
            d_nm.mkNode(kind::AND, eq(d_b, d_c), eq(d_a, d_b)));
  // No literal twice, the first occurrence keeps its place.
  d_ee->explainLit(eq(d_a, d_c), lits);
  d_ee->explainLit(eq(d_b, d_c), lits);
  EXPECT_EQ(lits, (Lits{eq(d_b, d_c), eq(d_a, d_b)}));
  // A disequality through its stored reasons: a = c, c != d.
  lits.clear();
  d_ee->explainLit(eq(d_a, d_d).notNode(), lits);
  EXPECT_EQ(lits, (Lits{eq(d_b, d_c), eq(d_a, d_b), eq(d_c, d_d).notNode()}));
}

TEST_F(EqualityEngineTest, DistinctConstants)
{
  makeEngine();
  d_ee->addTerm(d_c1);
  d_ee->addTerm(d_c2);
  ASSERT_TRUE(d_ee->areDisequal(d_c1, d_c2, true));
  EqProof pf;
  Lits lits;
  d_ee->explainEquality(d_c1, d_c2, false, lits, &pf);
  EXPECT_TRUE(lits.empty());
  EXPECT_EQ(pf.d_id, REASON_THEORY_CONSTANTS);
  EXPECT_EQ(pf.d_node, eq(d_c1, d_c2).notNode());
  EXPECT_TRUE(pf.d_children.empty());

  // A term equal to a constant, disequal to another constant.
  assertEq(d_a, d_c1);
  ASSERT_TRUE(d_ee->areDisequal(d_a, d_c2, true));
  EqProof pf2;
  d_ee->explainEquality(d_a, d_c2, false, lits, &pf2);
  EXPECT_EQ(lits, Lits{eq(d_a, d_c1)});
  ASSERT_EQ(pf2.d_children.size(), 2u);
  EXPECT_EQ(pf2.d_children[0]->d_node, eq(d_c1, d_a));
  EXPECT_EQ(pf2.d_children[1]->d_id, REASON_THEORY_CONSTANTS);
  EXPECT_EQ(pf2.d_children[1]->d_node, eq(eq(d_c2, d_c1), d_false));
}

TEST_F(EqualityEngineTest, DeepTermsNeedNoDeepStack)
{
  // No recording listener: it would print every deep term.
  d_ee = std::make_unique<EqualityEngine>(*d_env, context(), "ee", true);
  d_ee->addFunctionKind(kind::APPLY_UF);
  constexpr int depth = 100000;
  Node fa = d_a;
  Node fb = d_b;
  for (int i = 0; i < depth; ++i)
  {
    fa = f(fa);
    fb = f(fb);
  }
  d_ee->addTerm(fa);
  d_ee->addTerm(fb);
  assertEq(d_a, d_b);
  ASSERT_TRUE(d_ee->areEqual(fa, fb));
  EqProof pf;
  Lits lits;
  d_ee->explainEquality(fa, fb, true, lits, &pf);
  EXPECT_EQ(lits, Lits{eq(d_a, d_b)});
  EXPECT_EQ(pf.d_id, REASON_CONGRUENCE);
  EXPECT_EQ(pf.d_node, eq(fa, fb));
}

/**
 * Checks each equality and disequality that ee holds among terms: its
 * explanation uses only literals of asserted and, asserted alone into
 * checker in a fresh level, gives the fact back. Returns the facts checked.
 */
size_t checkExplanations(EqualityEngine& ee,
                         EqualityEngine& checker,
                         context::Context* context,
                         const std::vector<Node>& terms,
                         const std::vector<Node>& asserted)
{
  size_t checked = 0;
  for (const Node& s : terms)
  {
    for (const Node& t : terms)
    {
      bool equal = ee.areEqual(s, t);
      if (!equal && !ee.areDisequal(s, t, false))
      {
        continue;
      }
      Node lit = equal ? s.eqNode(t) : s.eqNode(t).notNode();
      Lits lits;
      ee.explainLit(lit, lits);
      context::Context::ScopedPush push(context);
      for (TNode l : lits)
      {
        EXPECT_NE(std::find(asserted.begin(), asserted.end(), l),
                  asserted.end())
            << l << " explains " << lit << " but is not asserted";
        bool polarity = l.getKind() != kind::NOT;
        TNode atom = polarity ? l : l[0];
        checker.assertEquality(atom, polarity, l);
      }
      checker.addTerm(s);
      checker.addTerm(t);
      EXPECT_TRUE(equal ? checker.areEqual(s, t)
                        : checker.areDisequal(s, t, false))
          << lit;
      ++checked;
    }
  }
  return checked;
}

TEST_F(EqualityEngineTest, ExplanationsImplyTheirFacts)
{
  makeEngine();
  std::vector<Node> atoms{d_a, d_b, d_c, d_d, d_e};
  std::vector<Node> terms = atoms;
  for (const Node& x : atoms)
  {
    terms.push_back(f(x));
    for (const Node& y : atoms)
    {
      terms.push_back(g(x, y));
    }
  }
  for (const Node& t : terms)
  {
    d_ee->addTerm(t);
  }
  EqualityEngine checker(*d_env, context(), "checker", true);
  checker.addFunctionKind(kind::APPLY_UF);
  std::mt19937 rng(7);
  auto pick = [&] {
    return terms[std::uniform_int_distribution<size_t>(0,
                                                       terms.size() - 1)(rng)];
  };
  for (int i = 0; i < 8; ++i)
  {
    assertEq(pick(), pick());
    assertDiseq(pick(), pick());
  }
  ASSERT_TRUE(d_ee->consistent());
  EXPECT_GT(checkExplanations(*d_ee, checker, context(), terms, d_reasons),
            terms.size());
}

TEST_F(EqualityEngineTest, ExplanationsAfterBacktracking)
{
  // Equalities asserted over many levels, some of them popped again: what
  // remains is explained by the literals still asserted, whatever the
  // popped merges had done to the shape of the classes.
  makeEngine();
  std::vector<Node> atoms;
  for (int i = 0; i < 8; ++i)
  {
    atoms.push_back(d_nm.mkVar("x" + std::to_string(i), d_u));
  }
  std::vector<Node> terms = atoms;
  for (const Node& x : atoms)
  {
    terms.push_back(f(x));
  }
  for (const Node& t : terms)
  {
    d_ee->addTerm(t);
  }
  EqualityEngine checker(*d_env, context(), "checker", true);
  checker.addFunctionKind(kind::APPLY_UF);
  std::mt19937 rng(11);
  auto pick = [&] {
    return terms[std::uniform_int_distribution<size_t>(0,
                                                       terms.size() - 1)(rng)];
  };
  std::vector<Node> asserted;
  std::vector<size_t> levels;
  size_t checked = 0;
  for (int round = 0; round < 40; ++round)
  {
    if (!levels.empty() && (rng() % 3 == 0 || levels.size() > 6))
    {
      context()->pop();
      asserted.resize(levels.back());
      levels.pop_back();
    }
    else
    {
      context()->push();
      levels.push_back(asserted.size());
      // Mostly consistent: no equality of known disequal terms and the
      // other way round.
      for (int i = 0; i < 2; ++i)
      {
        Node x = pick();
        Node y = pick();
        if (!d_ee->areDisequal(x, y, false))
        {
          asserted.push_back(keep(eq(x, y)));
          d_ee->assertEquality(asserted.back(), true, asserted.back());
        }
      }
      Node x = pick();
      Node y = pick();
      if (rng() % 2 == 0 && !d_ee->areEqual(x, y))
      {
        asserted.push_back(keep(eq(x, y).notNode()));
        d_ee->assertEquality(eq(x, y), false, asserted.back());
      }
    }
    if (d_ee->consistent())
    {
      checked +=
          checkExplanations(*d_ee, checker, context(), terms, asserted);
    }
  }
  while (!levels.empty())
  {
    context()->pop();
    levels.pop_back();
  }
  EXPECT_GT(checked, 40 * terms.size());
}

}  // namespace
}  // namespace tovra::internal::theory::eq
