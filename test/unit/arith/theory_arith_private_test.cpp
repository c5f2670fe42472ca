#include "normal_form_fixture.h"
#include "theory/arith/linear/theory_arith_private.h"

namespace tovra::internal::test {
namespace {

using theory::arith::linear::TheoryArithPrivate;

TEST_F(NormalFormTest, ModelExceptionText)
{
  TheoryArithPrivate::ModelException e(d_x, "No model assignment.");
  EXPECT_EQ(e.getMessage(),
            "Cannot construct a model for x as \nNo model assignment.");
}

}  // namespace
}  // namespace tovra::internal::test
