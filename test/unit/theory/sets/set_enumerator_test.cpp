// The set enumerator: every subset of the element type's values once, in
// the order of the bits of the position, elements drawn lazily.
#include "sets_test_fixture.h"
#include "theory/sets/normal_form.h"
#include "theory/sets/type_enumerator.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::test {
namespace {

using theory::NoMoreValuesException;
using theory::sets::NormalForm;
using theory::sets::SetEnumerator;

class SetEnumeratorTest : public SetsTestFixture
{
};

TEST_F(SetEnumeratorTest, FiniteElementTypeGivesEverySubsetOnce)
{
  TypeNode setBool = setOf(d_bool);
  SetEnumerator se(setBool);
  std::set<Node> seen;
  size_t count = 0;
  while (!se.isFinished())
  {
    Node v = *se;
    EXPECT_TRUE(v.isConst());
    EXPECT_EQ(v.getType(), setBool);
    seen.insert(v);
    ++count;
    ++se;
  }
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_THROW(*se, NoMoreValuesException);
  // Advancing a finished enumerator changes nothing.
  ++se;
  EXPECT_TRUE(se.isFinished());
}

TEST_F(SetEnumeratorTest, OrderOfValuesAndCopies)
{
  SetEnumerator se(d_setInt);
  EXPECT_EQ(*se, empty(d_setInt));
  std::vector<Node> values;
  for (int i = 0; i < 8; ++i)
  {
    values.push_back(*se);
    ++se;
  }
  Node e0 = values[1][0];
  Node e1 = values[2][0];
  Node e2 = values[4][0];
  EXPECT_EQ(values[1], single(e0));
  EXPECT_EQ(values[3], NormalForm::elementsToSet(std::set<Node>{e0, e1}, d_setInt));
  EXPECT_EQ(values[4], single(e2));
  EXPECT_EQ(values[7],
            NormalForm::elementsToSet(std::set<Node>{e0, e1, e2}, d_setInt));
  // A copy goes on with the same values, independently.
  SetEnumerator copy(se);
  Node next = *se;
  ++se;
  EXPECT_EQ(*copy, next);
  ++copy;
  EXPECT_EQ(*copy, *se);
  // Over an infinite element type the enumeration does not finish.
  for (int i = 0; i < 200; ++i)
  {
    ++se;
  }
  EXPECT_FALSE(se.isFinished());
}

TEST_F(SetEnumeratorTest, MadeByTheFactory)
{
  theory::TypeEnumerator te(d_setInt);
  EXPECT_EQ(*te, empty(d_setInt));
}

}  // namespace
}  // namespace tovra::internal::test
