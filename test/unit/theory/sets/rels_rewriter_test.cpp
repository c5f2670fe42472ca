// The rewrites of relation and table terms: evaluation on constant
// relations, the simplifications for any argument and the join-image
// thresholds that are evaluated.
#include "expr/project_op.h"
#include "sets_test_fixture.h"
#include "theory/datatypes/tuple_utils.h"
#include "theory/sets/normal_form.h"
#include "theory/sets/theory_sets_rewriter.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::datatypes::TupleUtils;
using theory::sets::NormalForm;
using theory::sets::TheorySetsRewriter;

class RelsRewriterTest : public SetsTestFixture
{
 protected:
  RewriteResponse post(const Node& n) { return d_rw.postRewrite(n); }
  /** The constant relation of the given integer tuples (all one arity). */
  Node rel(const std::vector<std::vector<int64_t>>& tuples)
  {
    std::vector<TypeNode> cols(tuples.front().size(), d_int);
    TypeNode tupleType = d_nm.mkTupleType(cols);
    std::set<Node> elements;
    for (const auto& t : tuples)
    {
      std::vector<Node> comps;
      for (int64_t v : t)
      {
        comps.push_back(integer(v));
      }
      elements.insert(TupleUtils::constructTupleFromElements(
          tupleType, comps, 0, comps.size() - 1));
    }
    return NormalForm::elementsToSet(elements, setOf(tupleType));
  }

  TheorySetsRewriter d_rw{&d_nm, true, true};
  TypeNode d_pairs = relOf({d_int, d_int});
  Node d_R = var("R", d_pairs);
};

TEST_F(RelsRewriterTest, JoinProductTransposeIden)
{
  expect(post(mk(kind::RELATION_JOIN, rel({{1, 2}}), rel({{2, 3}}))),
         RewriteStatus::DONE,
         rel({{1, 3}}));
  expect(post(mk(kind::RELATION_JOIN, rel({{1, 2}}), rel({{3, 4}}))),
         RewriteStatus::DONE,
         empty(d_pairs));
  expect(post(mk(kind::RELATION_JOIN, d_R, empty(d_pairs))),
         RewriteStatus::DONE,
         empty(d_pairs));
  expect(post(mk(kind::RELATION_PRODUCT, rel({{1}}), rel({{2}, {3}}))),
         RewriteStatus::DONE,
         rel({{1, 2}, {1, 3}}));
  expect(post(mk(kind::RELATION_TRANSPOSE, rel({{1, 2}}))),
         RewriteStatus::DONE,
         rel({{2, 1}}));
  expect(post(mk(kind::RELATION_TRANSPOSE, mk(kind::RELATION_TRANSPOSE, d_R))),
         RewriteStatus::AGAIN,
         d_R);
  expect(post(mk(kind::RELATION_IDEN, rel({{1}, {2}}))),
         RewriteStatus::DONE,
         rel({{1, 1}, {2, 2}}));
}

TEST_F(RelsRewriterTest, TransitiveClosure)
{
  expect(post(mk(kind::RELATION_TCLOSURE, rel({{1, 2}, {2, 3}}))),
         RewriteStatus::DONE,
         rel({{1, 2}, {1, 3}, {2, 3}}));
  // A cycle reaches every element from every element on it.
  expect(post(mk(kind::RELATION_TCLOSURE, rel({{1, 2}, {2, 1}}))),
         RewriteStatus::DONE,
         rel({{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
  Node tc = mk(kind::RELATION_TCLOSURE, d_R);
  expect(post(mk(kind::RELATION_TCLOSURE, tc)), RewriteStatus::AGAIN, tc);
}

TEST_F(RelsRewriterTest, JoinImageThresholds)
{
  Node r = rel({{1, 2}, {1, 3}, {2, 3}});
  TypeNode unary = relOf({d_int});
  expect(post(mk(kind::RELATION_JOIN_IMAGE, r, integer(2))),
         RewriteStatus::DONE,
         rel({{1}}));
  expect(post(mk(kind::RELATION_JOIN_IMAGE, rel({{1, 2}}), integer(2))),
         RewriteStatus::DONE,
         empty(unary));
  expect(post(mk(kind::RELATION_JOIN_IMAGE, d_R, integer(0))),
         RewriteStatus::DONE,
         d_nm.mkNullaryOperator(unary, kind::SET_UNIVERSE));
  // Outside 0 to 2147483647 nothing is evaluated: neither the low 32 bits
  // of 2^32 + 1 nor the absolute value of -1 are read as 1.
  for (const Node& k : {d_nm.mkConstInt(Rational(Integer("4294967297"))),
                        integer(-1),
                        integer(2147483648LL)})
  {
    Node n = mk(kind::RELATION_JOIN_IMAGE, rel({{1, 2}}), k);
    expect(post(n), RewriteStatus::DONE, n);
  }
  Node atMax = mk(kind::RELATION_JOIN_IMAGE, r, integer(2147483647));
  expect(post(atMax), RewriteStatus::DONE, empty(unary));
}

TEST_F(RelsRewriterTest, TableJoinAndSwitchedOff)
{
  Node op = d_nm.mkConst(kind::RELATION_TABLE_JOIN_OP,
                         ProjectOp(std::vector<uint32_t>{0, 1}));
  Node a = rel({{1, 2}});
  Node b = rel({{3, 1}, {3, 2}});
  expect(post(d_nm.mkNode(kind::RELATION_TABLE_JOIN, op, a, b)),
         RewriteStatus::AGAIN_FULL,
         rel({{1, 2, 3, 1}}));
  Node noIndices = d_nm.mkConst(kind::RELATION_TABLE_JOIN_OP,
                                ProjectOp(std::vector<uint32_t>{}));
  expect(post(d_nm.mkNode(kind::RELATION_TABLE_JOIN, noIndices, a, b)),
         RewriteStatus::AGAIN_FULL,
         rel({{1, 2, 3, 1}, {1, 2, 3, 2}}));
  TheorySetsRewriter off(&d_nm, true, false);
  Node t = mk(kind::RELATION_TRANSPOSE, a);
  expect(off.postRewrite(t), RewriteStatus::DONE, t);
}

}  // namespace
}  // namespace tovra::internal::test
