#include "expr/node_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

/** A converter driven by tables, recording the calls of its hooks. */
class TableConverter : public NodeConverter
{
 public:
  explicit TableConverter(NodeManager* nm) : NodeConverter(nm) {}

  bool shouldTraverse(Node n) override
  {
    return d_opaque.find(n) == d_opaque.end();
  }
  Node preConvert(Node n) override
  {
    d_preCalls.push_back(n);
    auto it = d_pre.find(n);
    return it == d_pre.end() ? n : it->second;
  }
  Node postConvert(Node n) override
  {
    d_postCalls.push_back(n);
    auto it = d_post.find(n);
    return it == d_post.end() ? n : it->second;
  }
  TypeNode postConvertType(TypeNode tn) override
  {
    d_postTypeCalls.push_back(tn);
    auto it = d_postType.find(tn);
    return it == d_postType.end() ? tn : it->second;
  }

  std::map<Node, Node> d_pre;
  std::map<Node, Node> d_post;
  std::unordered_set<Node> d_opaque;
  std::map<TypeNode, TypeNode> d_postType;
  std::vector<Node> d_preCalls;
  std::vector<Node> d_postCalls;
  std::vector<TypeNode> d_postTypeCalls;
};

class NodeConverterTest : public ::testing::Test
{
 protected:
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_h = d_nm.mkVar("h", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_b = d_nm.mkVar("b", d_int);
  Node d_c = d_nm.mkVar("c", d_int);
  Node d_q = d_nm.mkVar("q", d_nm.booleanType());
  TableConverter d_conv{&d_nm};
};

TEST_F(NodeConverterTest, BaseHooksKeepEveryTerm)
{
  NodeConverter base(&d_nm);
  Node n = app(d_g, {app(d_f, {d_a}), d_b});
  EXPECT_EQ(base.convert(n), n);
  EXPECT_EQ(base.convert(n, false), n);
  EXPECT_EQ(base.convertType(d_nm.mkFunctionType(d_int, d_int)),
            d_nm.mkFunctionType(d_int, d_int));
  EXPECT_TRUE(d_conv.convert(Node::null()).isNull());
  EXPECT_TRUE(d_conv.convertType(TypeNode::null()).isNull());
  EXPECT_TRUE(d_conv.d_preCalls.empty());
}

TEST_F(NodeConverterTest, RebuildsAndCachesEachTermOnce)
{
  d_conv.d_post[d_a] = d_c;
  Node fa = app(d_f, {d_a});
  Node n = app(d_g, {fa, fa});
  Node expected = app(d_g, {app(d_f, {d_c}), app(d_f, {d_c})});
  EXPECT_EQ(d_conv.convert(n), expected);
  // Each distinct term is asked once; siblings from the last to the first,
  // the operator after the children; post hooks see rebuilt terms.
  EXPECT_EQ(d_conv.d_preCalls, (std::vector<Node>{n, fa, d_a, d_f, d_g}));
  EXPECT_EQ(d_conv.d_postCalls,
            (std::vector<Node>{d_a, d_f, app(d_f, {d_c}), d_g, expected}));
  // Converting again, or converting a result, calls no hook.
  d_conv.d_preCalls.clear();
  EXPECT_EQ(d_conv.convert(n), expected);
  EXPECT_EQ(d_conv.convert(expected), expected);
  EXPECT_TRUE(d_conv.d_preCalls.empty());
}

TEST_F(NodeConverterTest, SiblingsFromLastToFirst)
{
  Node n = app(d_g, {d_a, d_b});
  d_conv.convert(n);
  EXPECT_EQ(d_conv.d_postCalls, (std::vector<Node>{d_b, d_a, d_g, n}));
}

TEST_F(NodeConverterTest, ChangedOperatorAloneRebuilds)
{
  d_conv.d_post[d_g] = d_h;
  EXPECT_EQ(d_conv.convert(app(d_g, {d_a, d_b})), app(d_h, {d_a, d_b}));
}

TEST_F(NodeConverterTest, PreConvertReplacesAndWalksTheReplacement)
{
  Node fa = app(d_f, {d_a});
  Node fb = app(d_f, {d_b});
  d_conv.d_pre[fa] = fb;
  d_conv.d_pre[d_b] = d_c;
  Node n = app(d_g, {fa, d_a});
  Node fc = app(d_f, {d_c});
  EXPECT_EQ(d_conv.convert(n), app(d_g, {fc, d_a}));
  // Both the term and its replacement convert to the same result.
  EXPECT_EQ(d_conv.convert(fa), fc);
  EXPECT_EQ(d_conv.convert(fb), fc);
  // A replaced term gets no post hook of its own.
  EXPECT_EQ(std::count(
                d_conv.d_postCalls.begin(), d_conv.d_postCalls.end(), fa),
            0);
}

TEST_F(NodeConverterTest, NullPreConvertMeansNoReplacement)
{
  d_conv.d_pre[d_a] = Node::null();
  EXPECT_EQ(d_conv.convert(app(d_f, {d_a})), app(d_f, {d_a}));
}

TEST_F(NodeConverterTest, OpaqueTermsAreTheirOwnResult)
{
  Node fa = app(d_f, {d_a});
  d_conv.d_opaque.insert(fa);
  d_conv.d_post[d_a] = d_c;
  Node n = app(d_g, {fa, d_a});
  EXPECT_EQ(d_conv.convert(n), app(d_g, {fa, d_c}));
  EXPECT_EQ(std::count(
                d_conv.d_postCalls.begin(), d_conv.d_postCalls.end(), fa),
            0);
  // Its child is converted where it occurs on its own.
  EXPECT_EQ(std::count(
                d_conv.d_postCalls.begin(), d_conv.d_postCalls.end(), d_a),
            1);
}

TEST_F(NodeConverterTest, UntypedModeRebuildsNothing)
{
  d_conv.d_pre[d_a] = d_q;
  Node fa = app(d_f, {d_a});
  EXPECT_EQ(d_conv.convert(fa, false), fa);
  EXPECT_EQ(d_conv.convert(d_a, false), d_q);
  EXPECT_TRUE(d_conv.d_postCalls.empty());
}

TEST_F(NodeConverterTest, Types)
{
  d_conv.d_postType[d_int] = d_real;
  TypeNode fun = d_nm.mkFunctionType(d_int, d_int);
  TypeNode expected = d_nm.mkFunctionType(d_real, d_real);
  EXPECT_EQ(d_conv.convertType(fun), expected);
  // Leaves are asked as they are, compound types once rebuilt.
  EXPECT_EQ(d_conv.d_postTypeCalls, (std::vector<TypeNode>{d_int, expected}));
  d_conv.d_postTypeCalls.clear();
  EXPECT_EQ(d_conv.convertType(fun), expected);
  EXPECT_EQ(d_conv.convertType(expected), expected);
  EXPECT_TRUE(d_conv.d_postTypeCalls.empty());
}

TEST_F(NodeConverterTest, NestedConversionSharesTheCaches)
{
  /** Converts each application of f to the converted form of (g a b). */
  class Nesting : public NodeConverter
  {
   public:
    Nesting(NodeManager* nm, Node f, Node gab, Node a, Node c)
        : NodeConverter(nm), d_f(f), d_gab(gab), d_a(a), d_c(c)
    {
    }
    Node postConvert(Node n) override
    {
      if (n == d_a)
      {
        return d_c;
      }
      return n.getKind() == kind::APPLY_UF && n.getOperator() == d_f
                 ? convert(d_gab)
                 : n;
    }
    Node d_f, d_gab, d_a, d_c;
  };
  Node gab = app(d_g, {d_a, d_b});
  Nesting conv(&d_nm, d_f, gab, d_a, d_c);
  Node expected = app(d_g, {d_c, d_b});
  // The application of f is converted first, so its hook walks (g a b).
  EXPECT_EQ(conv.convert(app(d_h, {gab, app(d_f, {d_b})})),
            app(d_h, {expected, expected}));
}

using NodeConverterDeathTest = NodeConverterTest;

TEST_F(NodeConverterDeathTest, HooksMustKeepTypes)
{
  Node fa = app(d_f, {d_a});
  EXPECT_DEATH(
      {
        d_conv.d_pre[d_a] = d_q;
        d_conv.convert(fa);
      },
      "Check failure.*!preserveTypes \\|\\| "
      "cur\\.getType\\(\\)\\.isComparableTo\\(curp\\.getType\\(\\)\\)"
      ".*Pre-converting a to q changes type");
  EXPECT_DEATH(
      {
        d_conv.d_post[fa] = d_q;
        d_conv.convert(fa);
      },
      "Check failure.*cret\\.getType\\(\\)\\.isComparableTo\\(ret\\."
      "getType\\(\\)\\).*Converting \\(f a\\) to q changes type");
}

}  // namespace
}  // namespace tovra::internal
