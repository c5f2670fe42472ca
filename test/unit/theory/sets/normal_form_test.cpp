// The normal form of set constants: building, reading back, recognising,
// right-nested application and characteristic sets.
#include "sets_test_fixture.h"
#include "theory/sets/normal_form.h"

namespace tovra::internal::test {
namespace {

using theory::sets::NormalForm;

class NormalFormTest : public SetsTestFixture
{
 protected:
  // Made in this order, so that id(a) < id(b) < id(c).
  Node d_a = integer(101);
  Node d_b = integer(102);
  Node d_c = integer(103);
};

TEST_F(NormalFormTest, BuildsOneTermPerSet)
{
  EXPECT_EQ(NormalForm::elementsToSet(std::set<Node>{}, d_setInt),
            empty(d_setInt));
  EXPECT_EQ(NormalForm::elementsToSet(std::set<Node>{d_b}, d_setInt),
            single(d_b));
  Node abc = mk(kind::SET_UNION,
                single(d_c),
                mk(kind::SET_UNION, single(d_b), single(d_a)));
  EXPECT_EQ(NormalForm::elementsToSet(std::set<Node>{d_c, d_a, d_b}, d_setInt),
            abc);
  EXPECT_EQ(NormalForm::elementsToSet(std::set<TNode>{d_b, d_c, d_a}, d_setInt),
            abc);
  EXPECT_TRUE(abc.isConst());
}

TEST_F(NormalFormTest, ReadsElementsBack)
{
  EXPECT_TRUE(NormalForm::getElementsFromNormalConstant(empty(d_setInt)).empty());
  EXPECT_EQ(NormalForm::getElementsFromNormalConstant(single(d_a)),
            std::set<Node>{d_a});
  std::set<Node> elements{d_a, d_b, d_c};
  Node s = NormalForm::elementsToSet(elements, d_setInt);
  EXPECT_EQ(NormalForm::getElementsFromNormalConstant(s), elements);
}

TEST_F(NormalFormTest, RecognisesOnlyTheNormalForm)
{
  Node x = var("x", d_int);
  EXPECT_TRUE(NormalForm::checkNormalConstant(empty(d_setInt)));
  EXPECT_TRUE(NormalForm::checkNormalConstant(single(d_a)));
  EXPECT_FALSE(NormalForm::checkNormalConstant(single(x)));
  EXPECT_TRUE(NormalForm::checkNormalConstant(
      mk(kind::SET_UNION, single(d_b), single(d_a))));
  EXPECT_FALSE(NormalForm::checkNormalConstant(
      mk(kind::SET_UNION, single(d_a), single(d_b))));
  EXPECT_FALSE(NormalForm::checkNormalConstant(
      mk(kind::SET_UNION, single(d_a), single(d_a))));
  EXPECT_FALSE(NormalForm::checkNormalConstant(
      mk(kind::SET_UNION, single(d_a), empty(d_setInt))));
  // Nested to the left.
  EXPECT_FALSE(NormalForm::checkNormalConstant(mk(
      kind::SET_UNION, mk(kind::SET_UNION, single(d_c), single(d_b)), single(d_a))));
  EXPECT_FALSE(NormalForm::checkNormalConstant(
      mk(kind::SET_INTER, single(d_b), single(d_a))));
  EXPECT_FALSE(mk(kind::SET_INTER, single(d_b), single(d_a)).isConst());
}

TEST_F(NormalFormTest, NestsToTheRight)
{
  Node x = var("x", d_setInt);
  Node y = var("y", d_setInt);
  Node z = var("z", d_setInt);
  EXPECT_EQ(NormalForm::mkBop(kind::SET_UNION, {}, d_setInt), empty(d_setInt));
  EXPECT_EQ(NormalForm::mkBop(kind::SET_UNION, {x}, d_setInt), x);
  EXPECT_EQ(NormalForm::mkBop(kind::SET_UNION, {x, y, z}, d_setInt),
            mk(kind::SET_UNION, x, mk(kind::SET_UNION, y, z)));
  EXPECT_EQ(NormalForm::mkBop(kind::SET_UNION, {x, y, z}, d_setInt, 1),
            mk(kind::SET_UNION, y, z));
  EXPECT_EQ(NormalForm::mkBop(kind::SET_UNION, {x, y, z}, d_setInt, 3),
            empty(d_setInt));
}

TEST_F(NormalFormTest, CharacteristicSets)
{
  Node s = var("s", d_setInt);
  EXPECT_EQ(NormalForm::getCharacteristicSet(&d_nm, s, 0), empty(d_setInt));
  Node one = single(mk(kind::SET_CHOOSE, s));
  EXPECT_EQ(NormalForm::getCharacteristicSet(&d_nm, s, 1), one);
  EXPECT_EQ(NormalForm::getCharacteristicSet(&d_nm, s, 2),
            mk(kind::SET_UNION,
               one,
               single(mk(kind::SET_CHOOSE, mk(kind::SET_MINUS, s, one)))));
}

}  // namespace
}  // namespace tovra::internal::test
