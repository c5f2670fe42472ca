// The if-then-else utilities: the term-ITE analyses, the simplifier with
// its constant-ITE equalities, contexts and lifts, the compressor and the
// care-set simplifier.
#include "preprocessing/util/ite_utilities.h"

#include "preprocessing/util/ite_care_simplifier.h"
#include "preprocessing/util/ite_compressor.h"
#include "preprocessing/util/ite_simplifier.h"
#include "preprocessing_fixture.h"
#include "theory/rewriter.h"
#include "util/rational.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace tovra::internal::test {

using namespace preprocessing::util;

class IteUtilitiesTest : public PreprocessingFixture
{
 protected:
  void SetUp() override { prepare({}, "QF_UFLIA"); }
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }
  Node ite(Node c, Node t, Node e) { return d_nm.mkNode(kind::ITE, {c, t, e}); }
  Node mk(Kind k, const std::vector<Node>& c) { return d_nm.mkNode(k, c); }
  Node rewrite(const Node& n) { return d_env->getRewriter()->rewrite(n); }
  int64_t intStat(const std::string& name)
  {
    const auto* s = dynamic_cast<const StatisticBackedValue<int64_t>*>(
        d_env->getStatisticsRegistry().get(name));
    return s == nullptr ? -1 : s->d_value;
  }

  TypeNode d_int = d_nm.integerType();
  Node d_c = d_nm.mkVar("cc", d_bool);
  Node d_d = d_nm.mkVar("dd", d_bool);
  Node d_x = d_nm.mkVar("x", d_int);
  Node d_y = d_nm.mkVar("y", d_int);
  Node d_z = d_nm.mkVar("z", d_int);
};

TEST_F(IteUtilitiesTest, ContainsTermIte)
{
  ContainsTermITEVisitor v;
  EXPECT_FALSE(v.containsTermITE(num(1)));
  EXPECT_FALSE(v.containsTermITE(d_x));
  EXPECT_FALSE(v.containsTermITE(d_p.notNode()));
  Node t = ite(d_c, d_x, d_y);
  // A term ITE at the root answers for itself: the answer cached for it is
  // the one a later question about a formula above it needs.
  EXPECT_TRUE(v.containsTermITE(t));
  EXPECT_TRUE(v.containsTermITE(d_z.eqNode(t)));
  ContainsTermITEVisitor w;
  EXPECT_TRUE(w.containsTermITE(d_z.eqNode(t)));
  EXPECT_TRUE(w.containsTermITE(t));
  EXPECT_FALSE(w.containsTermITE(ite(d_c, d_p, d_q)));
  EXPECT_TRUE(ite::isTermITE(t));
  EXPECT_FALSE(ite::isTermITE(ite(d_c, d_p, d_q)));
}

TEST_F(IteUtilitiesTest, CountersOfArcsHeightsAndKinds)
{
  Node f2 = d_nm.mkVar("f2", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node fxx = mk(kind::APPLY_UF, {f2, d_a, d_a});
  IncomingArcCounter all(false, false);
  all.computeReachability({fxx});
  EXPECT_EQ(all.lookupIncoming(fxx), 1u);
  EXPECT_EQ(all.lookupIncoming(d_a), 2u);
  all.computeReachability({fxx});
  EXPECT_EQ(all.lookupIncoming(fxx), 2u);
  EXPECT_EQ(all.lookupIncoming(d_a), 2u);
  IncomingArcCounter noVars(true, false);
  noVars.computeReachability({fxx});
  EXPECT_EQ(noVars.lookupIncoming(d_a), 0u);

  TermITEHeightCounter h;
  EXPECT_EQ(h.termITEHeight(mk(kind::ADD, {d_x, ite(d_c, num(1), num(2))})), 1u);
  EXPECT_EQ(h.termITEHeight(ite(d_c, ite(d_d, num(1), num(2)), num(3))), 2u);
  Node inCond = ite(ite(d_c, num(1), num(2)).eqNode(num(1)), num(3), num(4));
  EXPECT_EQ(h.termITEHeight(inCond), 1u);
  EXPECT_EQ(h.termITEHeight(ite(d_c, d_x.eqNode(ite(d_d, d_x, d_y)), d_p)), 1u);

  Node prop = mk(kind::AND, {d_p, mk(kind::OR, {d_p, d_q})});
  EXPECT_EQ(countReachable(prop, kind::OR), 1u);
  EXPECT_EQ(countReachable(prop, kind::AND), 1u);
}

TEST_F(IteUtilitiesTest, EqualitiesOfConstantItes)
{
  ContainsTermITEVisitor v;
  ITESimplifier s(*d_env, &v);
  Node c12 = ite(d_c, num(1), num(2));
  // One common constant: the AND alone.
  Node r = s.transformAtom(c12.eqNode(ite(d_d, num(2), num(3))));
  EXPECT_EQ(r.getKind(), kind::AND);
  EXPECT_EQ(rewrite(r), rewrite(mk(kind::AND, {d_c.notNode(), d_d})));
  Node both = s.transformAtom(c12.eqNode(ite(d_d, num(2), num(1))));
  EXPECT_EQ(both.getKind(), kind::OR);
  EXPECT_EQ(s.transformAtom(c12.eqNode(ite(d_d, num(3), num(4)))), d_false);
  EXPECT_EQ(s.constantIteEqualsConstant(c12, num(2)),
            ite(d_c, d_false, d_true));
  EXPECT_EQ(s.transformAtom(c12.eqNode(num(5))), d_false);
  EXPECT_TRUE(s.transformAtom(ite(d_c, num(1), d_x).eqNode(num(1))).isNull());
  EXPECT_EQ(s.transformAtom(num(1).eqNode(num(1))), d_true);
  EXPECT_EQ(s.transformAtom(num(1).eqNode(num(2))), d_false);
  EXPECT_TRUE(s.transformAtom(d_x.eqNode(num(1))).isNull());
  Node nested = ite(d_c, ite(d_d, num(1), num(2)), num(2));
  ASSERT_NE(s.computeConstantLeaves(nested), nullptr);
  EXPECT_EQ(s.computeConstantLeaves(nested)->size(), 2u);
  EXPECT_EQ(s.constantIteEqualsConstant(nested, num(2)),
            ite(d_c, ite(d_d, d_false, d_true), d_true));
  Node same = ite(d_c, num(1), num(1));
  EXPECT_EQ(*s.computeConstantLeaves(same), (std::vector<Node>{num(1), num(1)}));
  EXPECT_EQ(s.constantIteEqualsConstant(same, num(1)), ite(d_c, d_true, d_true));
  EXPECT_FALSE(s.isConstantIte(ite(d_c, d_p, d_q)));
}

TEST_F(IteUtilitiesTest, AtomsArePushedIntoConstantItes)
{
  ContainsTermITEVisitor v;
  ITESimplifier s(*d_env, &v);
  auto simp = [&](const Node& n) { return s.simpITE(n); };
  Node c12 = ite(d_c, num(1), num(2));
  EXPECT_EQ(simp(mk(kind::LT, {c12, num(3)})), d_true);
  Node deep = ite(d_c, num(1), ite(d_d, num(2), num(5)));
  EXPECT_EQ(simp(mk(kind::LT, {deep, num(3)})),
            rewrite(ite(d_c, d_true, d_d)));
  // Two different ITEs: no context.
  Node two = mk(kind::LT, {c12, ite(d_d, num(1), num(2))});
  EXPECT_EQ(simp(two), rewrite(two));
  EXPECT_EQ(simp(mk(kind::LT, {c12, c12})), d_false);
  Node withVar = mk(kind::LT, {mk(kind::ADD, {d_x, c12}), num(3)});
  EXPECT_FALSE(s.leavesAreConst(withVar));
  Node inner = ite(d_c, num(1), mk(kind::ADD, {num(1), ite(d_d, num(2), num(3))}));
  EXPECT_EQ(simp(mk(kind::LT, {inner, num(5)})), d_true);
  EXPECT_EQ(s.getSimpVar(d_int), s.getSimpVar(d_int));
  Node before = s.getSimpVar(d_int);
  s.clearSimpITECaches();
  EXPECT_NE(s.getSimpVar(d_int), before);
}

TEST_F(IteUtilitiesTest, TraversalAndStatistics)
{
  ContainsTermITEVisitor v;
  ITESimplifier s(*d_env, &v);
  EXPECT_EQ(s.simpITE(d_p), d_p);
  int64_t visits = intStat("ite-simp::simpITE.visits");
  EXPECT_EQ(visits, 1);
  Node atom = mk(kind::LT, {d_x, num(3)});
  EXPECT_EQ(s.simpITE(atom), atom);
  EXPECT_EQ(intStat("ite-simp::simpITE.visits"), 2);
  Node f = mk(kind::AND,
              {d_p, mk(kind::LT, {ite(d_c, num(1), d_x), num(3)})});
  s.simpITE(f);
  int64_t unsimplified = intStat("ite-simp::unsimplified");
  EXPECT_GE(unsimplified, 1);
  int64_t after = intStat("ite-simp::simpITE.visits");
  s.simpITE(f);
  EXPECT_EQ(intStat("ite-simp::simpITE.visits"), after);
  EXPECT_FALSE(s.doneALotOfWorkHeuristic());
  ITEUtilities utils(*d_env);
  EXPECT_FALSE(utils.simpIteDidALotOfWorkHeuristic());
  utils.clear();
}

TEST_F(IteUtilitiesTest, LiftingAtomsOverItes)
{
  ContainsTermITEVisitor v;
  ITESimplifier s(*d_env, &v);
  Node xy = ite(d_c, d_x, d_y);
  EXPECT_EQ(s.attemptLiftEquality(d_x.eqNode(xy)),
            ite(d_c, d_true, d_x.eqNode(d_y)));
  EXPECT_EQ(s.attemptLiftEquality(d_y.eqNode(xy)),
            ite(d_c, d_y.eqNode(d_x), d_true));
  EXPECT_EQ(s.attemptLiftEquality(num(3).eqNode(ite(d_c, num(1), d_y))),
            ite(d_c, num(3).eqNode(num(1)), num(3).eqNode(d_y)));
  EXPECT_EQ(s.attemptLiftEquality(num(3).eqNode(xy)),
            ite(d_c, num(3).eqNode(d_x), num(3).eqNode(d_y)));
  Node tree = ite(d_c, d_x, ite(d_d, d_y, num(1)));
  EXPECT_EQ(s.attemptLiftEquality(mk(kind::LT, {tree, num(5)})),
            ite(d_c,
                mk(kind::LT, {d_x, num(5)}),
                ite(d_d, mk(kind::LT, {d_y, num(5)}),
                    mk(kind::LT, {num(1), num(5)}))));
  Node wide = ite(d_c, d_x, ite(d_d, d_y, d_z));
  EXPECT_TRUE(s.attemptLiftEquality(mk(kind::LT, {wide, num(5)})).isNull());
  Node minus = mk(kind::MULT, {num(-1), ite(d_d, num(2), d_y)});
  Node c1x = ite(d_c, num(1), d_x);
  Node k2 = mk(kind::MULT, {num(-1), num(2)});
  Node ky = mk(kind::MULT, {num(-1), d_y});
  EXPECT_EQ(s.attemptLiftEquality(c1x.eqNode(minus)),
            ite(d_c,
                ite(d_d, num(1).eqNode(k2), num(1).eqNode(ky)),
                ite(d_d, d_x.eqNode(k2), d_x.eqNode(ky))));
  IteTreeSearchData search;
  iteTreeSearch(ite(d_c, d_x, ite(d_d, d_x, num(1))), 0, search);
  EXPECT_EQ(search.nonConstants.size(), 1u);
  EXPECT_EQ(search.constants.size(), 1u);
}

TEST_F(IteUtilitiesTest, CompressionAbstractsAtomsAndChains)
{
  ITECompressor comp(*d_env);
  auto empty = makePipeline({});
  EXPECT_TRUE(comp.compress(empty.get()));
  EXPECT_EQ(intStat("ite-simp::compressCalls"), 1);
  auto onlyVar = makePipeline({d_p});
  EXPECT_TRUE(comp.compress(onlyVar.get()));
  EXPECT_EQ(onlyVar->ref(), std::vector<Node>{d_p});
  Node atom = mk(kind::LT, {d_x, num(5)});
  auto twice = makePipeline({mk(kind::OR, {atom, d_p}), mk(kind::OR, {atom, d_q})});
  EXPECT_TRUE(comp.compress(twice.get()));
  // One skolem, one definition appended after the two assertions.
  ASSERT_EQ(twice->size(), 3u);
  EXPECT_EQ(intStat("ite-simp::skolems"), 1);
  Node k = (*twice)[2][0];
  EXPECT_EQ((*twice)[2], k.eqNode(rewrite(atom)));
  auto chainFalse = makePipeline({ite(d_true, d_false, d_q)});
  EXPECT_FALSE(comp.compress(chainFalse.get()));
  EXPECT_EQ(chainFalse->ref(), std::vector<Node>{d_false});
  auto boolEq = makePipeline({d_p.eqNode(d_q)});
  int64_t skolems = intStat("ite-simp::skolems");
  comp.compress(boolEq.get());
  EXPECT_EQ(intStat("ite-simp::skolems"), skolems);
}

TEST_F(IteUtilitiesTest, CompressionKeepsTermsTerms)
{
  // ispow2 is an atom although the old atom table lacked its kind: its
  // shared integer argument must not get a Boolean skolem.
  Node sum = mk(kind::ADD, {d_x, num(1)});
  Node pow = mk(kind::INTS_ISPOW2, {sum});
  Node gt = mk(kind::GT, {sum, num(3)});
  auto ap = makePipeline({mk(kind::AND, {pow, gt}), mk(kind::OR, {pow, d_p})});
  ITECompressor comp(*d_env);
  comp.compress(ap.get());
  for (const Node& a : ap->ref())
  {
    EXPECT_TRUE(a.getType(true).isBoolean()) << a;
    if (a.getKind() == kind::EQUAL)
    {
      EXPECT_TRUE(a[1].getType(true).isBoolean()) << a;
    }
  }
}

TEST_F(IteUtilitiesTest, CareSets)
{
  ITECareSimplifier care(&d_nm);
  Node pxy = ite(d_p, d_q, d_r);
  EXPECT_EQ(care.simplifyWithCare(mk(kind::AND, {d_p, pxy})),
            mk(kind::AND, {d_p, d_q}));
  EXPECT_EQ(care.simplifyWithCare(mk(kind::OR, {d_p, pxy})),
            mk(kind::OR, {d_p, d_r}));
  EXPECT_EQ(care.simplifyWithCare(ite(d_p, pxy, ite(d_p, d_r, d_q))),
            ite(d_p, d_q, d_q));
  EXPECT_EQ(care.simplifyWithCare(
                mk(kind::AND, {d_p, mk(kind::AND, {d_p.notNode(), d_q})})),
            mk(kind::AND, {d_p, d_false}));
  Node contra = mk(kind::AND, {d_p, d_p.notNode()});
  EXPECT_EQ(care.simplifyWithCare(contra), contra);
  // Shared by both branches: nothing about p is known below it.
  Node sharedBoth = ite(d_p, pxy, pxy);
  EXPECT_EQ(care.simplifyWithCare(sharedBoth), sharedBoth);
}

TEST_F(IteUtilitiesTest, DeepTermsNeedNoRecursion)
{
  Node chain = num(0);
  Node formula = d_p;
  for (size_t i = 0; i < 1000000; ++i)
  {
    Node c = i % 2 == 0 ? d_c : d_d;
    chain = ite(c, num(static_cast<int64_t>(i % 3)), chain);
    formula = mk(kind::AND, {formula, i % 2 == 0 ? d_q : d_r});
  }
  ContainsTermITEVisitor v;
  EXPECT_TRUE(v.containsTermITE(chain.eqNode(d_x)));
  TermITEHeightCounter h;
  EXPECT_EQ(h.termITEHeight(chain), 1000000u);
  EXPECT_EQ(countReachable(formula, kind::AND), 1000000u);
  ITESimplifier s(*d_env, &v);
  ASSERT_NE(s.computeConstantLeaves(chain), nullptr);
  EXPECT_FALSE(s.constantIteEqualsConstant(chain, num(2)).isNull());
  EXPECT_TRUE(s.leavesAreConst(mk(kind::LT, {chain, num(5)})));
  ITECareSimplifier care(&d_nm);
  EXPECT_FALSE(care.simplifyWithCare(formula).isNull());
  auto ap = makePipeline({formula});
  ITECompressor comp(*d_env);
  EXPECT_TRUE(comp.compress(ap.get()));
}

}  // namespace tovra::internal::test
