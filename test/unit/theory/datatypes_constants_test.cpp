#include <gtest/gtest.h>

#include <vector>

#include "options/options.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/datatypes/type_enumerator.h"
#include "datatypes_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::datatypes::DatatypesEnumerator;
using theory::datatypes::DatatypesRewriter;

class DatatypesConstantsTest : public DatatypesFixture
{
 protected:
  Node norm(const Node& n) { return DatatypesRewriter::normalizeConstant(n); }
  Node sc(const Node& h, const Node& t) { return app(d_stream, 0, {h, t}); }
  Node b(int64_t i) { return backRef(d_stream, i); }
  /** The codatatype tree = node(hd: Bool, l: tree, r: tree). */
  TypeNode mkTree()
  {
    DType d("tree", true);
    auto c = ctor("node", {{"hd", d_bool}});
    c->addArgSelf("l");
    c->addArgSelf("r");
    d.addConstructor(c);
    return d_nm.mkDatatypeType(d);
  }

  Options d_opts;
  DatatypesRewriter d_rw{&d_nm, nullptr, d_opts};
};

TEST_F(DatatypesConstantsTest, ValuesWithoutCodatatypesStay)
{
  EXPECT_EQ(norm(d_true), d_true);
  Node bl = app(d_blist, 1, {d_true, app(d_blist, 0)});
  EXPECT_EQ(norm(bl), bl);
}

TEST_F(DatatypesConstantsTest, StreamsOfPeriodsOneToThree)
{
  Node t = d_true;
  Node f = d_false;
  Node ones = sc(t, b(0));
  EXPECT_EQ(norm(ones), ones);
  EXPECT_EQ(norm(sc(t, sc(t, b(0)))), ones);
  EXPECT_EQ(norm(sc(t, sc(t, b(1)))), ones);
  EXPECT_EQ(norm(sc(t, sc(t, sc(t, b(2))))), ones);
  Node tf = sc(t, sc(f, b(1)));
  EXPECT_EQ(norm(tf), tf);
  EXPECT_EQ(norm(sc(t, sc(f, sc(t, sc(f, b(3)))))), tf);
  EXPECT_EQ(norm(sc(t, sc(f, sc(t, b(1))))), tf);
  // A prefix before the cycle stays.
  Node ftt = sc(f, sc(t, b(0)));
  EXPECT_EQ(norm(ftt), ftt);
  EXPECT_EQ(norm(sc(f, sc(t, sc(f, b(1))))), tf.getNodeManager()->mkNode(
      kind::APPLY_CONSTRUCTOR, tf.getOperator(), f, sc(t, b(1))));
  Node ttf = sc(t, sc(t, sc(f, b(2))));
  EXPECT_EQ(norm(ttf), ttf);
  EXPECT_EQ(norm(sc(t, sc(t, sc(f, sc(t, sc(t, sc(f, b(2)))))))), ttf);
}

TEST_F(DatatypesConstantsTest, IllFormedBackReferences)
{
  EXPECT_TRUE(norm(sc(d_true, b(2))).isNull());
  EXPECT_TRUE(norm(b(0)).isNull());
  TypeNode other = mkStream("other", d_bool);
  EXPECT_TRUE(norm(sc(d_true, backRef(other, 0))).isNull());
}

TEST_F(DatatypesConstantsTest, BisimilarSubtermsShareOneForm)
{
  // t = node(e, t, u) and u = node(e, t, t) are one infinite tree.
  TypeNode tree = mkTree();
  auto node = [&](Node l, Node r) { return app(tree, 0, {d_true, l, r}); };
  Node tb0 = backRef(tree, 0);
  Node tb1 = backRef(tree, 1);
  Node t = node(tb0, node(tb1, tb1));
  EXPECT_EQ(norm(t), node(tb0, tb0));
  EXPECT_EQ(norm(node(node(tb1, tb0), tb0)), node(tb0, tb0));
}

TEST_F(DatatypesConstantsTest, SharedCyclicConstants)
{
  // node(true, T1, T1) with T_i = node(false, T(i+1), T(i+1)) and the last
  // pointing back to the root: as a tree it has 2^40 leaves.
  TypeNode tree = mkTree();
  Node t = backRef(tree, 39);
  for (size_t i = 39; i > 0; --i)
  {
    t = app(tree, 0, {d_false, t, t});
  }
  Node root = app(tree, 0, {d_true, t, t});
  EXPECT_EQ(norm(root), root);
}

TEST_F(DatatypesConstantsTest, ReplaceDebruijn)
{
  Node ones = sc(d_true, b(0));
  EXPECT_EQ(d_rw.replaceDebruijn(d_true, ones, d_stream, 0), d_true);
  EXPECT_EQ(d_rw.replaceDebruijn(b(0), ones, d_stream, 0), ones);
  EXPECT_EQ(d_rw.replaceDebruijn(b(1), ones, d_stream, 0), b(1));
  TypeNode other = mkStream("other", d_bool);
  EXPECT_EQ(d_rw.replaceDebruijn(backRef(other, 0), ones, d_stream, 0),
            backRef(other, 0));
  Node inner = sc(d_false, b(1));
  EXPECT_EQ(d_rw.replaceDebruijn(inner, ones, d_stream, 0),
            sc(d_false, ones));
}

TEST_F(DatatypesConstantsTest, MixedBlocksCountCodatatypeLevels)
{
  // The codatatype T = node(kids: L), the inductive L = lnil | lcons(T, L).
  TypeNode ut = d_nm.mkUnresolvedDatatypeSort("T");
  TypeNode ul = d_nm.mkUnresolvedDatatypeSort("L");
  std::vector<DType> decls{DType("T", true), DType("L")};
  decls[0].addConstructor(ctor("tnode", {{"kids", ul}}));
  decls[1].addConstructor(ctor("lnil"));
  decls[1].addConstructor(ctor("lcons", {{"lhd", ut}, {"ltl", ul}}));
  std::vector<TypeNode> types = d_nm.mkMutualDatatypeTypes(decls);
  TypeNode tt = types[0];
  TypeNode lt = types[1];
  Node lnil = app(lt, 0);
  auto tnode = [&](Node kids) { return app(tt, 0, {kids}); };
  auto lcons = [&](Node h, Node t) { return app(lt, 1, {h, t}); };
  // The back-reference below lcons stands for the tnode above it.
  Node self = tnode(lcons(backRef(tt, 0), lnil));
  EXPECT_EQ(norm(self), self);
  EXPECT_EQ(norm(tnode(lcons(tnode(lcons(backRef(tt, 0), lnil)), lnil))),
            self);
  EXPECT_EQ(norm(tnode(lcons(tnode(lcons(backRef(tt, 1), lnil)), lnil))),
            self);
  // An inductive value holding the cyclic value.
  Node list = lcons(self, lnil);
  EXPECT_EQ(norm(lcons(tnode(lcons(tnode(lcons(backRef(tt, 1), lnil)), lnil)),
                       lnil)),
            list);
  // Selecting the kids unfolds the back-reference once.
  Node kids = d_nm.mkNode(
      kind::APPLY_SELECTOR, tt.getDType()[0].getSelector(0), self);
  EXPECT_EQ(d_rw.postRewrite(kids).d_node, lcons(self, lnil));
}

TEST_F(DatatypesConstantsTest, DeepConstants)
{
  // As deep as the input, without deepening the call stack.
  Node s = b(99999);
  for (size_t i = 0; i < 100000; ++i)
  {
    s = sc(d_true, s);
  }
  EXPECT_EQ(norm(s), sc(d_true, b(0)));
  Node l = app(d_blist, 0);
  for (size_t i = 0; i < 100000; ++i)
  {
    l = app(d_blist, 1, {d_true, l});
  }
  EXPECT_EQ(norm(l), l);
}

class DatatypesEnumeratorTest : public DatatypesFixture
{
 protected:
  /** The first k values of t, or all of them when fewer. */
  std::vector<Node> values(const TypeNode& t, size_t k, bool* finished = nullptr)
  {
    DatatypesEnumerator e(t);
    std::vector<Node> vals;
    while (!e.isFinished() && vals.size() < k)
    {
      vals.push_back(*e);
      ++e;
    }
    if (finished != nullptr)
    {
      *finished = e.isFinished();
    }
    return vals;
  }
};

TEST_F(DatatypesEnumeratorTest, FiniteDatatypes)
{
  TypeNode ab = mkDatatype("ab", {{"A", {}}, {"B", {{"p", d_bool}, {"q", d_bool}}}});
  bool finished = false;
  Node a = app(ab, 0);
  auto bv = [&](Node x, Node y) { return app(ab, 1, {x, y}); };
  EXPECT_EQ(values(ab, 10, &finished),
            (std::vector<Node>{a,
                               bv(d_false, d_false),
                               bv(d_false, d_true),
                               bv(d_true, d_false),
                               bv(d_true, d_true)}));
  EXPECT_TRUE(finished);
  EXPECT_EQ(values(d_enum, 10, &finished),
            (std::vector<Node>{app(d_enum, 0), app(d_enum, 1), app(d_enum, 2)}));
  EXPECT_TRUE(finished);
  TypeNode unit = mkDatatype("unit", {{"U0", {}}});
  EXPECT_EQ(values(unit, 10, &finished), std::vector<Node>{app(unit, 0)});
  EXPECT_TRUE(finished);
  TypeNode nb = d_nm.mkNullableType(d_bool);
  EXPECT_EQ(values(nb, 10, &finished),
            (std::vector<Node>{app(nb, 0), app(nb, 1, {d_false}),
                               app(nb, 1, {d_true})}));
  EXPECT_EQ(values(d_nm.mkTupleType({d_bool, d_bool}), 10).size(), 4u);
  DatatypesEnumerator done(unit);
  ++done;
  EXPECT_THROW(*done, theory::NoMoreValuesException);
}

TEST_F(DatatypesEnumeratorTest, ListsBySize)
{
  Node bnil = app(d_blist, 0);
  auto bc = [&](Node h, Node t) { return app(d_blist, 1, {h, t}); };
  bool finished = true;
  EXPECT_EQ(values(d_blist, 4, &finished),
            (std::vector<Node>{bnil,
                               bc(d_false, bnil),
                               bc(d_false, bc(d_false, bnil)),
                               bc(d_true, bnil)}));
  EXPECT_FALSE(finished);
}

TEST_F(DatatypesEnumeratorTest, CopiesContinueIndependently)
{
  DatatypesEnumerator e(d_blist);
  ++e;
  DatatypesEnumerator copy(e);
  Node second = *e;
  ++e;
  ++e;
  EXPECT_EQ(*copy, second);
  ++copy;
  ++copy;
  EXPECT_EQ(*copy, *e);
}

TEST_F(DatatypesEnumeratorTest, CyclicCodatatypes)
{
  std::vector<Node> vals = values(d_stream, 6);
  ASSERT_EQ(vals.size(), 6u);
  for (const Node& v : vals)
  {
    EXPECT_EQ(v.getKind(), kind::APPLY_CONSTRUCTOR);
    EXPECT_EQ(DatatypesRewriter::normalizeCodatatypeConstant(v), v);
  }
  // A child enumerator also yields the back-reference of its level.
  DatatypesEnumerator child(d_stream, true);
  bool sawBackRef = false;
  for (size_t i = 0; i < 6 && !child.isFinished(); ++i, ++child)
  {
    sawBackRef = sawBackRef || (*child).getKind() == kind::CODATATYPE_BOUND_VARIABLE;
  }
  EXPECT_TRUE(sawBackRef);
}

}  // namespace
}  // namespace tovra::internal::test
