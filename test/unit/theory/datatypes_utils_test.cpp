#include <gtest/gtest.h>

#include <vector>

#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/datatypes/tuple_utils.h"
#include "datatypes_fixture.h"
#include "expr/uninterpreted_sort_value.h"

namespace tovra::internal::test {
namespace {

using namespace theory::datatypes;

class DatatypesUtilsTest : public DatatypesFixture
{
};

TEST_F(DatatypesUtilsTest, SplitsAndTesters)
{
  const DType& en = d_enum.getDType();
  Node e = d_nm.mkVar("e", d_enum);
  Node split = utils::mkSplit(e, en);
  ASSERT_EQ(split.getKind(), kind::OR);
  ASSERT_EQ(split.getNumChildren(), 3u);
  for (size_t i = 0; i < 3; ++i)
  {
    EXPECT_EQ(split[i], tester(d_enum, i, e));
    Node arg;
    EXPECT_EQ(utils::isTester(split[i], arg), static_cast<int32_t>(i));
    EXPECT_EQ(arg, e);
  }
  EXPECT_EQ(utils::isTester(e), -1);
  // One constructor: the tester itself.
  TypeNode pair = d_nm.mkTupleType({d_bool, d_bool});
  Node p = d_nm.mkVar("p", pair);
  EXPECT_EQ(utils::mkSplit(p, pair.getDType()), tester(pair, 0, p));
}

TEST_F(DatatypesUtilsTest, InstantiatedConstructors)
{
  const DType& dt = d_list.getDType();
  EXPECT_EQ(utils::getInstCons(d_x, dt, 1, false),
            app(d_list, 1, {sel(d_list, 1, 0, d_x), sel(d_list, 1, 1, d_x)}));
  EXPECT_EQ(utils::getInstCons(d_x, dt, 0, false), d_nil);
  Node shared = utils::getInstCons(d_x, dt, 1, true);
  EXPECT_EQ(shared[0].getOperator(), dt[1].getSharedSelector(d_list, 0));
  EXPECT_EQ(shared[0].getOperator().getSkolemId(), SkolemId::SHARED_SELECTOR);
  // A parametric datatype ascribes the constructor with its instance.
  TypeNode plist = mkParametricList();
  TypeNode ulist = plist.instantiate({d_u});
  Node z = d_nm.mkVar("z", ulist);
  Node inst = utils::getInstCons(z, ulist.getDType(), 1, false);
  EXPECT_EQ(inst.getOperator(),
            ulist.getDType()[1].getInstantiatedConstructor(ulist));
  EXPECT_EQ(inst.getType(), ulist);
}

TEST_F(DatatypesUtilsTest, NullaryConstructors)
{
  TypeNode rec = mkDatatype("rec", {{"r", {{"f", d_u}, {"g", d_bool}}}});
  EXPECT_TRUE(utils::isNullaryConstructor(rec.getDType()[0]));
  EXPECT_FALSE(utils::isNullaryConstructor(d_list.getDType()[1]));
  EXPECT_TRUE(utils::isNullaryConstructor(d_list.getDType()[0]));
  EXPECT_TRUE(utils::isNullaryApplyConstructor(d_nil));
  EXPECT_FALSE(utils::isNullaryApplyConstructor(app(d_list, 1, {d_a, d_x})));
}

TEST_F(DatatypesUtilsTest, CheckClash)
{
  std::vector<Node> rew;
  std::vector<uint64_t> path;
  // cons(x, nil) against cons(y, cons(z, nil)) over lists of U.
  Node z = d_nm.mkVar("z", d_u);
  Node l1 = app(d_list, 1, {d_a, d_nil});
  Node l2 = app(d_list, 1, {d_b, app(d_list, 1, {z, d_nil})});
  EXPECT_TRUE(utils::checkClash(l1, l2, rew, true, path));
  EXPECT_EQ(rew, std::vector<Node>{d_a.eqNode(d_b)});
  EXPECT_EQ(path, std::vector<uint64_t>{1});
  // Deeper: the positions from the clash outwards.
  rew.clear();
  path.clear();
  Node deep1 = app(d_list, 1, {d_a, app(d_list, 1, {d_a, d_nil})});
  Node deep2 = app(d_list, 1, {d_a, app(d_list, 1, {d_a, l1})});
  EXPECT_TRUE(utils::checkClash(deep1, deep2, rew, true, path));
  EXPECT_TRUE(rew.empty());
  EXPECT_EQ(path, (std::vector<uint64_t>{1, 1}));
  // Different constructors at the top: no equality.
  rew.clear();
  EXPECT_TRUE(utils::checkClash(d_nil, l1, rew, false));
  EXPECT_TRUE(rew.empty());
  // Distinct constants clash only when asked.
  Node b1 = app(d_blist, 1, {d_true, app(d_blist, 0)});
  Node b2 = app(d_blist, 1, {d_false, app(d_blist, 0)});
  EXPECT_TRUE(utils::checkClash(b1, b2, rew, true));
  EXPECT_FALSE(utils::checkClash(b1, b2, rew, false));
  EXPECT_EQ(rew, std::vector<Node>{d_true.eqNode(d_false)});
  rew.clear();
  EXPECT_FALSE(utils::checkClash(l1, l1, rew, true));
  EXPECT_TRUE(rew.empty());
  // Without a clash, one equality per differing position.
  Node l3 = app(d_list, 1, {d_b, d_y});
  EXPECT_FALSE(utils::checkClash(l1, l3, rew, true));
  EXPECT_EQ(rew, (std::vector<Node>{d_a.eqNode(d_b), d_nil.eqNode(d_y)}));
}

TEST_F(DatatypesUtilsTest, CheckClashOnDeepTerms)
{
  // As deep as the input, without deepening the call stack.
  Node a = d_x;
  Node b = d_y;
  Node c = d_nil;
  for (size_t i = 0; i < 200000; ++i)
  {
    a = app(d_list, 1, {d_a, a});
    b = app(d_list, 1, {d_a, b});
    c = app(d_list, 1, {d_a, c});
  }
  std::vector<Node> rew;
  EXPECT_FALSE(utils::checkClash(a, b, rew, true));
  EXPECT_EQ(rew, std::vector<Node>{d_x.eqNode(d_y)});
  std::vector<uint64_t> path;
  EXPECT_TRUE(utils::checkClash(c, app(d_list, 1, {d_a, b}), rew, true, path));
  EXPECT_EQ(path, std::vector<uint64_t>(200000, 1));
}

TEST_F(DatatypesUtilsTest, CheckClashOnSharedTerms)
{
  // Both arguments of every node are one term: as trees these terms have
  // 2^60 leaves.
  DType d("bin");
  d.addConstructor(ctor("leaf", {{"v", d_u}}));
  auto node = ctor("node");
  node->addArgSelf("l");
  node->addArgSelf("r");
  d.addConstructor(node);
  TypeNode bin = d_nm.mkDatatypeType(d);
  Node a = app(bin, 0, {d_a});
  Node b = app(bin, 0, {d_b});
  for (size_t i = 0; i < 60; ++i)
  {
    a = app(bin, 1, {a, a});
    b = app(bin, 1, {b, b});
  }
  std::vector<Node> rew;
  EXPECT_FALSE(utils::checkClash(a, b, rew, true));
  EXPECT_EQ(rew, std::vector<Node>{d_a.eqNode(d_b)});
}

class TupleUtilsTest : public DatatypesFixture
{
 protected:
  TypeNode d_v = d_nm.mkSort("V");
  /** The i-th of some distinct values of the sort V. */
  Node value(int64_t i)
  {
    return d_nm.mkConst(UninterpretedSortValue(d_v, Integer(i)));
  }
  Node tuple(const std::vector<Node>& elems)
  {
    std::vector<TypeNode> types;
    for (const Node& e : elems)
    {
      types.push_back(e.getType());
    }
    return app(d_nm.mkTupleType(types), 0, elems);
  }
};

TEST_F(TupleUtilsTest, ProjectionsAndTypes)
{
  TypeNode real = d_u;
  TypeNode ibr = d_nm.mkTupleType({d_v, d_bool, real});
  EXPECT_EQ(TupleUtils::getTupleProjectionType({2, 0, 2}, ibr),
            d_nm.mkTupleType({real, d_v, real}));
  EXPECT_EQ(TupleUtils::getTupleProjectionType({}, ibr),
            d_nm.mkTupleType({}));
  EXPECT_TRUE(TupleUtils::checkTypeIndices(ibr, {}));
  EXPECT_TRUE(TupleUtils::checkTypeIndices(ibr, {0, 2, 2}));
  EXPECT_FALSE(TupleUtils::checkTypeIndices(ibr, {1, 3}));
  Node t = tuple({value(1), d_true});
  Node proj = TupleUtils::getTupleProjection({1}, t);
  ASSERT_EQ(proj.getNumChildren(), 1u);
  EXPECT_EQ(proj[0].getKind(), kind::APPLY_SELECTOR);
  EXPECT_EQ(proj[0][0], t);
  EXPECT_EQ(TupleUtils::getTupleProjection({}, t), tuple({}));
  EXPECT_TRUE(TupleUtils::sameProjection({}, t, tuple({d_true})));
  EXPECT_TRUE(TupleUtils::sameProjection({1}, t, tuple({value(2), d_true})));
  EXPECT_FALSE(TupleUtils::sameProjection({0}, t, tuple({value(2), d_true})));
}

TEST_F(TupleUtilsTest, ElementsConcatenationAndReversal)
{
  Node t = tuple({value(1), d_true});
  EXPECT_EQ(TupleUtils::nthElementOfTuple(t, 1), d_true);
  TypeNode ib = d_nm.mkTupleType({d_v, d_bool});
  Node v = d_nm.mkVar("v", ib);
  Node second = TupleUtils::nthElementOfTuple(v, 1);
  EXPECT_EQ(second.getKind(), kind::APPLY_SELECTOR);
  EXPECT_EQ(TupleUtils::reverseTuple(v),
            app(d_nm.mkTupleType({d_bool, d_v}),
                0,
                {second, TupleUtils::nthElementOfTuple(v, 0)}));
  EXPECT_EQ(TupleUtils::reverseTuple(tuple({})), tuple({}));
  EXPECT_EQ(TupleUtils::concatTuples(d_nm.mkTupleType({}), tuple({}), tuple({})),
            tuple({}));
  EXPECT_EQ(TupleUtils::concatTuples(
                ib, tuple({value(1)}), tuple({d_true})),
            t);
  EXPECT_EQ(TupleUtils::concatTupleTypes(d_nm.mkTupleType({d_v}),
                                         d_nm.mkTupleType({d_bool})),
            ib);
  std::vector<Node> elems{value(1), value(2), value(3)};
  TypeNode ii = d_nm.mkTupleType({d_v, d_v});
  EXPECT_EQ(TupleUtils::constructTupleFromElements(ii, elems, 1, 2),
            tuple({value(2), value(3)}));
  EXPECT_EQ(TupleUtils::constructTupleFromElements(
                d_nm.mkTupleType({}), elems, 1, 0),
            tuple({}));
  EXPECT_EQ(TupleUtils::getTupleElements(t, tuple({d_false})),
            (std::vector<Node>{value(1), d_true, d_false}));
}

}  // namespace
}  // namespace tovra::internal::test
