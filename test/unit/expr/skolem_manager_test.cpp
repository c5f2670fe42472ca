#include <gtest/gtest.h>

#include <vector>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

class SkolemManagerTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  SkolemManager* d_sm = d_nm.getSkolemManager();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_bool = d_nm.booleanType();
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_b = d_nm.mkVar("b", d_int);
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
};

TEST_F(SkolemManagerTest, SkolemFunctionsAreCanonical)
{
  Node k = d_sm->mkSkolemFunction(SkolemId::STRINGS_DEQ_DIFF, {d_a, d_b});
  EXPECT_EQ(k, d_sm->mkSkolemFunction(SkolemId::STRINGS_DEQ_DIFF, {d_a, d_b}));
  EXPECT_NE(k, d_sm->mkSkolemFunction(SkolemId::STRINGS_DEQ_DIFF, {d_b, d_a}));
  Node typed = d_sm->mkSkolemFunctionTyped(
      SkolemId::PURIFY, d_int, std::vector<Node>{d_a});
  EXPECT_EQ(typed, d_sm->mkSkolemFunction(SkolemId::PURIFY, d_a));
  EXPECT_NE(typed,
            d_sm->mkSkolemFunctionTyped(
                SkolemId::PURIFY, d_real, std::vector<Node>{d_a}));
  EXPECT_EQ(k.getKind(), kind::SKOLEM);
  EXPECT_TRUE(SkolemManager::isSkolemFunction(k));
  SkolemId id = SkolemId::NONE;
  Node cacheVal;
  EXPECT_TRUE(SkolemManager::isSkolemFunction(k, id, cacheVal));
  EXPECT_EQ(id, SkolemId::STRINGS_DEQ_DIFF);
  EXPECT_EQ(cacheVal, d_nm.mkNode(kind::SEXPR, {d_a, d_b}));
  EXPECT_EQ(d_sm->getIndices(k), (std::vector<Node>{d_a, d_b}));
  // Other nodes leave the outputs alone.
  EXPECT_FALSE(SkolemManager::isSkolemFunction(d_a, id, cacheVal));
  EXPECT_EQ(id, SkolemId::STRINGS_DEQ_DIFF);
}

TEST_F(SkolemManagerTest, PurificationAndNames)
{
  NodeManager nm;
  SkolemManager* sm = nm.getSkolemManager();
  Node x = nm.mkVar("x", nm.integerType());
  Node k = SkolemManager::mkPurifySkolem(x);
  EXPECT_EQ(k, SkolemManager::mkPurifySkolem(x));
  EXPECT_EQ(k.getName(), "@purify_1");
  EXPECT_EQ(k.getType(true), nm.integerType());
  EXPECT_EQ(SkolemManager::getUnpurifiedForm(k), x);
  EXPECT_EQ(SkolemManager::getUnpurifiedForm(x), x);
  // A name given whole does not advance the counter.
  Node d = sm->mkDummySkolem("d", nm.integerType(), SkolemFlags::NAME_AS_GIVEN);
  EXPECT_EQ(d.getName(), "d");
  EXPECT_EQ(sm->mkSkolemFunction(SkolemId::BV_EMPTY).getName(), "@bv_empty_2");
  EXPECT_EQ(sm->getId(d), SkolemId::NONE);
}

TEST_F(SkolemManagerTest, InternalSkolems)
{
  Node k = d_sm->mkInternalSkolemFunction(InternalSkolemId::SYGUS_ANY_CONSTANT,
                                          d_int);
  EXPECT_EQ(k.getName().rfind("@SYGUS_ANY_CONSTANT_", 0), 0u);
  EXPECT_EQ(d_sm->getIndices(k),
            std::vector<Node>{d_nm.mkConstInt(Rational(4))});
  EXPECT_EQ(k.getSkolemId(), SkolemId::INTERNAL);
  EXPECT_EQ(k.getInternalSkolemId(), InternalSkolemId::SYGUS_ANY_CONSTANT);
  EXPECT_EQ(k.getType(), d_int);
  Node v = d_sm->mkInternalSkolemFunction(
      InternalSkolemId::ABSTRACT_VALUE, d_int, {d_a});
  EXPECT_EQ(d_sm->getIndices(v).size(), 2u);
  EXPECT_TRUE(d_sm->isAbstractValue(v));
  EXPECT_FALSE(d_sm->isAbstractValue(k));
  Node p = SkolemManager::mkPurifySkolem(d_a);
  EXPECT_EQ(d_sm->getInternalId(p), InternalSkolemId::NONE);
  for (const Node& n : {d_a, d_nm.mkConstInt(Rational(1)),
                        d_sm->mkDummySkolem("d", d_int)})
  {
    EXPECT_EQ(d_sm->getId(n), SkolemId::NONE);
    EXPECT_TRUE(d_sm->getIndices(n).empty());
    EXPECT_EQ(d_sm->getInternalId(n), InternalSkolemId::NONE);
  }
}

TEST_F(SkolemManagerTest, OneSexprIndexReadsBackAsItsChildren)
{
  Node pair = d_nm.mkNode(kind::SEXPR, {d_a, d_b});
  Node k = d_sm->mkSkolemFunction(SkolemId::STRINGS_NUM_OCCUR, pair);
  EXPECT_EQ(k, d_sm->mkSkolemFunction(SkolemId::STRINGS_NUM_OCCUR,
                                      std::vector<Node>{d_a, d_b}));
  EXPECT_EQ(d_sm->getIndices(k), (std::vector<Node>{d_a, d_b}));
}

TEST_F(SkolemManagerTest, TypesFollowTheIdentifier)
{
  TypeNode arr = NodeManager::mkArrayType(d_int, d_real);
  Node a1 = d_nm.mkVar("a1", arr);
  Node a2 = d_nm.mkVar("a2", arr);
  TypeNode bv8 = d_nm.mkBitVectorType(8);
  TypeNode bv4 = d_nm.mkBitVectorType(4);
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({bv8, d_bool}, bv4));
  Node intSort = d_nm.mkConst(SortToTerm(d_int));
  Node boolSort = d_nm.mkConst(SortToTerm(d_bool));
  struct Case
  {
    SkolemId d_id;
    std::vector<Node> d_indices;
    TypeNode d_type;
  };
  std::vector<Case> cases{
      {SkolemId::PURIFY, {d_a}, d_int},
      {SkolemId::GROUND_TERM, {boolSort}, d_bool},
      {SkolemId::ARRAY_DEQ_DIFF, {a1, a2}, d_int},
      {SkolemId::BV_EMPTY, {}, d_nm.mkBitVectorType(0)},
      {SkolemId::DIV_BY_ZERO, {}, d_nm.mkFunctionType(d_real, d_real)},
      {SkolemId::MOD_BY_ZERO, {}, d_nm.mkFunctionType(d_int, d_int)},
      {SkolemId::TRANSCENDENTAL_PURIFY_ARG, {d_a}, d_real},
      {SkolemId::SHARED_SELECTOR,
       {intSort, boolSort, d_nm.mkConstInt(Rational(0))},
       d_nm.mkSelectorType(d_int, d_bool)},
      {SkolemId::HO_DEQ_DIFF,
       {d_f, d_f, d_nm.mkConstInt(Rational(0))},
       d_int},
      {SkolemId::STRINGS_REPLACE_ALL_RESULT,
       {d_a},
       d_nm.mkFunctionType(d_int, d_int)},
      {SkolemId::RE_UNFOLD_POS_COMPONENT, {d_a, d_a, d_a}, d_nm.stringType()},
      {SkolemId::FP_TO_REAL,
       {intSort},
       d_nm.mkFunctionType(d_int, d_real)},
      {SkolemId::BV_TO_INT_UF, {g}, d_nm.mkFunctionType({d_int, d_bool}, d_int)},
      {SkolemId::INTERNAL, {d_a}, TypeNode::null()},
      {SkolemId::NONE, {}, TypeNode::null()},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(d_sm->getTypeFor(c.d_id, c.d_indices), c.d_type)
        << toString(c.d_id);
  }
  EXPECT_EQ(d_sm->mkSkolemFunction(SkolemId::ARRAY_DEQ_DIFF, {a1, a2}).getType(),
            d_int);
}

TEST_F(SkolemManagerTest, IndicesThatDoNotFitHaveNoType)
{
  std::vector<std::pair<SkolemId, std::vector<Node>>> cases{
      {SkolemId::ARRAY_DEQ_DIFF, {d_a, d_b}},
      {SkolemId::PURIFY, {}},
      {SkolemId::GROUND_TERM, {d_a}},
      {SkolemId::SHARED_SELECTOR, {d_a}},
      {SkolemId::HO_DEQ_DIFF, {d_f, d_f, d_a}},
      {SkolemId::HO_DEQ_DIFF, {d_f, d_f, d_nm.mkConstInt(Rational(5))}},
      {SkolemId::SETS_CHOOSE, {d_a}},
      {SkolemId::QUANTIFIERS_SKOLEMIZE, {d_a, d_nm.mkConstInt(Rational(0))}},
  };
  for (const auto& [id, indices] : cases)
  {
    EXPECT_TRUE(d_sm->getTypeFor(id, indices).isNull()) << toString(id);
  }
  EXPECT_DEATH(d_sm->mkSkolemFunction(SkolemId::ARRAY_DEQ_DIFF, {d_a, d_b}),
               "no type for skolem array_deq_diff");
}

TEST_F(SkolemManagerTest, IndexCountsAndCommutativity)
{
  EXPECT_EQ(d_sm->getNumIndicesForSkolemId(SkolemId::BV_EMPTY), 0u);
  EXPECT_EQ(d_sm->getNumIndicesForSkolemId(SkolemId::SHARED_SELECTOR), 3u);
  EXPECT_EQ(d_sm->getNumIndicesForSkolemId(SkolemId::BAGS_MAP_INDEX), 5u);
  for (SkolemId id : {SkolemId::INTERNAL,
                      SkolemId::ARITH_VTS_DELTA,
                      SkolemId::HO_DEQ_DIFF,
                      SkolemId::WITNESS_INV_CONDITION,
                      SkolemId::NONE,
                      static_cast<SkolemId>(61)})
  {
    EXPECT_FALSE(SkolemManager::hasNumIndicesForSkolemId(id)) << toString(id);
  }
  EXPECT_TRUE(SkolemManager::hasNumIndicesForSkolemId(SkolemId::PURIFY));
  std::vector<SkolemId> commutative;
  for (uint32_t i = 0; i <= 61; ++i)
  {
    if (SkolemManager::isCommutativeSkolemId(static_cast<SkolemId>(i)))
    {
      commutative.push_back(static_cast<SkolemId>(i));
    }
  }
  EXPECT_EQ(commutative,
            (std::vector<SkolemId>{SkolemId::ARRAY_DEQ_DIFF,
                                   SkolemId::STRINGS_DEQ_DIFF,
                                   SkolemId::BAGS_DEQ_DIFF,
                                   SkolemId::SETS_DEQ_DIFF}));
}

TEST_F(SkolemManagerTest, IndexCountOfAnIdentifierWithoutOneIsFatal)
{
  EXPECT_DEATH(d_sm->getNumIndicesForSkolemId(SkolemId::INTERNAL),
               "Unimplemented code encountered Unknown skolem kind internal");
}

TEST_F(SkolemManagerTest, OriginalForm)
{
  EXPECT_TRUE(SkolemManager::getOriginalForm(Node::null()).isNull());
  Node fa = d_nm.mkNode(kind::APPLY_UF, {d_f, d_a});
  EXPECT_EQ(SkolemManager::getOriginalForm(fa), fa);
  // f(k) where k purifies f(k2) and k2 purifies a: f(f(a)).
  Node k2 = SkolemManager::mkPurifySkolem(d_a);
  Node k = SkolemManager::mkPurifySkolem(d_nm.mkNode(kind::APPLY_UF, {d_f, k2}));
  Node t = d_nm.mkNode(kind::APPLY_UF, {d_f, k});
  Node expected =
      d_nm.mkNode(kind::APPLY_UF, {d_f, d_nm.mkNode(kind::APPLY_UF, {d_f, d_a})});
  EXPECT_EQ(SkolemManager::getOriginalForm(t), expected);
  EXPECT_EQ(SkolemManager::getOriginalForm(t), expected);
  EXPECT_EQ(SkolemManager::getOriginalForm(k), d_nm.mkNode(kind::APPLY_UF, {d_f, d_a}));
  // Skolems of other identifiers are leaves, whatever their indices.
  Node other = d_sm->mkSkolemFunction(SkolemId::TRANSCENDENTAL_PURIFY_ARG, k);
  EXPECT_EQ(SkolemManager::getOriginalForm(other), other);
}

TEST_F(SkolemManagerTest, OriginalFormOfADeepTerm)
{
  // No native recursion as deep as the term.
  Node x = d_nm.mkVar("x", d_bool);
  Node k = SkolemManager::mkPurifySkolem(x);
  Node withSkolem = k;
  Node withoutSkolem = x;
  for (int i = 0; i < 1000000; ++i)
  {
    withSkolem = d_nm.mkNode(kind::NOT, withSkolem);
    withoutSkolem = d_nm.mkNode(kind::NOT, withoutSkolem);
  }
  EXPECT_EQ(SkolemManager::getOriginalForm(withSkolem), withoutSkolem);
}

}  // namespace
}  // namespace tovra::internal
