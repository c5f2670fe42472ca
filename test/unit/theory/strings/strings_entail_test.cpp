#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "strings_test_fixture.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/strings_entail.h"

namespace tovra::internal::test {
namespace {

using theory::strings::ArithEntail;
using theory::strings::Rewrite;
using theory::strings::SequencesRewriter;
using theory::strings::StringsEntail;

class StringsEntailTest : public StringsTermsTest
{
 protected:
  using List = std::vector<Node>;
  Node itos(TNode n) { return mk(kind::STRING_ITOS, n); }
  Node substr(TNode s, TNode n, TNode m)
  {
    return mk(kind::STRING_SUBSTR, s, n, m);
  }
  Node replace(TNode s, TNode t, TNode r)
  {
    return mk(kind::STRING_REPLACE, s, t, r);
  }
  Node add(TNode a, TNode b) { return mk(kind::ADD, a, b); }

  ArithEntail d_ae{&d_nm, nullptr, false};
  StringsEntail d_se{nullptr, d_ae};
};

TEST_F(StringsEntailTest, BasicChecks)
{
  EXPECT_FALSE(d_se.checkNonEmpty(d_empty));
  EXPECT_TRUE(d_se.checkNonEmpty(word("a")));
  EXPECT_FALSE(d_se.checkNonEmpty(d_x));
  EXPECT_TRUE(d_se.checkNonEmpty(cat({d_x, word("a")})));
  EXPECT_TRUE(d_se.checkLengthOne(d_empty, false));
  EXPECT_FALSE(d_se.checkLengthOne(d_empty, true));
  EXPECT_FALSE(d_se.checkLengthOne(word("ab"), false));
  EXPECT_FALSE(d_se.checkLengthOne(word("ab"), true));
  EXPECT_FALSE(d_se.checkLengthOne(d_x, false));
  EXPECT_EQ(d_se.getStringOrEmpty(
                replace(d_empty, d_x, replace(d_empty, d_y, d_z))),
            d_z);
  EXPECT_EQ(d_se.getStringOrEmpty(replace(word("a"), d_x, d_empty)),
            word("a"));
  Node r = replace(d_w, d_x, d_empty);
  EXPECT_EQ(d_se.getStringOrEmpty(r), r);
  EXPECT_EQ(d_se.getStringOrEmpty(substr(word("a"), d_i, d_j)), word("a"));
}

TEST_F(StringsEntailTest, ConstantContainment)
{
  int firstc, lastc;
  List l{word("b"), d_x, word("c")};
  EXPECT_TRUE(
      StringsEntail::canConstantContainList(word("abc"), l, firstc, lastc));
  EXPECT_EQ(firstc, 0);
  EXPECT_EQ(lastc, 2);
  List l2{word("c"), d_x, word("b")};
  EXPECT_FALSE(
      StringsEntail::canConstantContainList(word("abc"), l2, firstc, lastc));
  List l3{d_x, d_y};
  EXPECT_TRUE(
      StringsEntail::canConstantContainList(word("abc"), l3, firstc, lastc));
  EXPECT_EQ(firstc, -1);
  EXPECT_EQ(lastc, -1);
  Node n = add(len(d_y), mkInt(1));
  Node c = cat({word("a"), itos(n)});
  EXPECT_TRUE(d_se.canConstantContainConcat(word("ab1"), c, firstc, lastc));
  EXPECT_FALSE(d_se.canConstantContainConcat(word("abc"), c, firstc, lastc));
}

TEST_F(StringsEntailTest, ComponentContainment)
{
  List nb, ne;
  List l1{d_w, word("xbcx"), d_z};
  List l2{word("bc")};
  // Without remainder nothing changes.
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne), 1);
  EXPECT_EQ(l1, (List{d_w, word("xbcx"), d_z}));
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne, true, 0), 1);
  EXPECT_EQ(nb, (List{d_w, word("x")}));
  EXPECT_EQ(l1, (List{word("bc")}));
  EXPECT_EQ(ne, (List{word("x"), d_z}));
  l1 = {d_w, word("xbcx"), d_z};
  nb.clear();
  ne.clear();
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne, true, 1), 1);
  EXPECT_EQ(l1, (List{d_w, cat({word("x"), word("bc")})}));
  EXPECT_EQ(ne, (List{word("x"), d_z}));
  EXPECT_TRUE(nb.empty());
  l1 = {d_w, word("xbcx"), d_z};
  ne.clear();
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne, true, -1), 1);
  EXPECT_EQ(l1, (List{cat({word("bc"), word("x")}), d_z}));
  EXPECT_EQ(nb, (List{d_w, word("x")}));
  EXPECT_TRUE(ne.empty());
  // A run of components: the ends may match parts of constants.
  l1 = {d_w, word("ab"), d_y, word("cd"), d_z};
  l2 = {word("b"), d_y, word("c")};
  nb.clear();
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne, true, 0), 1);
  EXPECT_EQ(nb, (List{d_w, word("a")}));
  EXPECT_EQ(l1, (List{word("b"), d_y, word("c")}));
  EXPECT_EQ(ne, (List{word("d"), d_z}));
  // A pattern longer than the list, and a mismatch.
  l1 = {d_x};
  l2 = {d_x, d_y};
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne), -1);
  l1 = {word("abc")};
  l2 = {word("abcd")};
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne), -1);
  // Substrings of a component count in extended mode only.
  Node pre = substr(d_z, mkInt(0), mkInt(2));
  l1 = {d_z};
  l2 = {pre};
  EXPECT_EQ(d_se.componentContains(l1, l2, nb, ne), -1);
  EXPECT_EQ(d_se.componentContainsExt(l1, l2, nb, ne), 0);
  EXPECT_EQ(d_se.componentContainsExt(l1, l2, nb, ne, true), -1);
  l1 = {d_x, d_z};
  l2 = {d_x, pre};
  EXPECT_EQ(d_se.componentContainsExt(l1, l2, nb, ne), 0);
  l2 = {substr(d_x, mkInt(1), len(d_x)), d_z};
  EXPECT_EQ(d_se.componentContainsExt(l1, l2, nb, ne), 0);
  l2 = {substr(d_x, mkInt(1), mkInt(2)), d_z};
  EXPECT_EQ(d_se.componentContainsExt(l1, l2, nb, ne), -1);
}

TEST_F(StringsEntailTest, ConstantEndpoints)
{
  List nb, ne;
  List l1{word("abc"), d_x};
  List l2{word("cd"), d_y};
  EXPECT_TRUE(StringsEntail::stripConstantEndpoints(l1, l2, nb, ne, 1));
  EXPECT_EQ(nb, (List{word("ab")}));
  EXPECT_EQ(l1, (List{word("c"), d_x}));
  nb.clear();
  l1 = {d_x, word("abbd")};
  l2 = {d_y, word("b")};
  EXPECT_TRUE(StringsEntail::stripConstantEndpoints(l1, l2, nb, ne, -1));
  EXPECT_EQ(ne, (List{word("d")}));
  EXPECT_EQ(l1, (List{d_x, word("abb")}));
  ne.clear();
  l1 = {word("abc")};
  l2 = {word("ba"), d_x};
  EXPECT_TRUE(StringsEntail::stripConstantEndpoints(l1, l2, nb, ne, 1));
  EXPECT_EQ(nb, (List{word("abc")}));
  EXPECT_TRUE(l1.empty());
  nb.clear();
  Node it = itos(d_i);
  l1 = {it, d_y};
  l2 = {word("a12")};
  EXPECT_TRUE(StringsEntail::stripConstantEndpoints(l1, l2, nb, ne, 1));
  EXPECT_EQ(nb, (List{it}));
  EXPECT_EQ(l1, (List{d_y}));
  nb.clear();
  l1 = {it, d_y};
  l2 = {word("12a")};
  EXPECT_FALSE(StringsEntail::stripConstantEndpoints(l1, l2, nb, ne, 1));
  EXPECT_EQ(l1, (List{it, d_y}));
  l1 = {d_empty, d_x};
  l2 = {word("a")};
  for (int dir : {0, 1})
  {
    EXPECT_FALSE(StringsEntail::stripConstantEndpoints(l1, l2, nb, ne, dir));
    EXPECT_EQ(l1, (List{d_empty, d_x}));
  }
}

TEST_F(StringsEntailTest, SymbolicLengths)
{
  List l1{word("ab"), d_x, word("cd")};
  List removed;
  Node curr = add(mkInt(3), len(d_x));
  EXPECT_TRUE(d_se.stripSymbolicLength(l1, removed, 1, curr, false));
  EXPECT_EQ(removed, (List{word("ab"), d_x, word("c")}));
  EXPECT_EQ(l1, (List{word("d")}));
  EXPECT_EQ(curr, mkInt(0));
  l1 = {word("ab"), d_x, word("cd")};
  removed.clear();
  curr = mkInt(3);
  EXPECT_TRUE(d_se.stripSymbolicLength(l1, removed, -1, curr, false));
  EXPECT_EQ(removed, (List{word("cd")}));
  EXPECT_EQ(l1, (List{word("ab"), d_x}));
  EXPECT_EQ(curr, mkInt(1));
  l1 = {word("ab"), d_x, word("cd")};
  removed.clear();
  curr = mkInt(3);
  EXPECT_FALSE(d_se.stripSymbolicLength(l1, removed, -1, curr, true));
  EXPECT_EQ(l1, (List{word("ab"), d_x, word("cd")}));
  // len(y) cuts no leading word, but a leading y itself.
  l1 = {word("ab"), d_y};
  removed.clear();
  curr = len(d_y);
  EXPECT_FALSE(d_se.stripSymbolicLength(l1, removed, 1, curr, false));
  l1 = {d_y, word("ab")};
  EXPECT_TRUE(d_se.stripSymbolicLength(l1, removed, 1, curr, false));
  EXPECT_EQ(removed, (List{d_y}));
  EXPECT_EQ(curr, mkInt(0));
  curr = mkInt(0);
  removed.clear();
  EXPECT_FALSE(d_se.stripSymbolicLength(l1, removed, 1, curr, false));
}

TEST_F(StringsEntailTest, SubstringMacro)
{
  auto macro = [&](const Node& n, Rewrite& rule) {
    List ch1, ch2;
    return d_se.rewriteViaMacroSubstrStripSymLength(n, rule, ch1, ch2);
  };
  Rewrite rule = Rewrite::NONE;
  Node n = substr(cat({d_x, word("abc")}), mkInt(0), add(len(d_x), mkInt(1)));
  EXPECT_EQ(macro(n, rule), cat({d_x, word("a")}));
  EXPECT_EQ(rule, Rewrite::SS_LEN_INCLUDE);
  n = substr(cat({word("ab"), d_y}), mkInt(2), d_j);
  EXPECT_EQ(macro(n, rule),
            substr(d_y, mk(kind::SUB, mkInt(2), len(word("ab"))), d_j));
  EXPECT_EQ(rule, Rewrite::SS_STRIP_START_PT);
  n = substr(cat({d_y, word("ab")}), mkInt(0), len(d_y));
  EXPECT_EQ(macro(n, rule), d_y);
  EXPECT_EQ(rule, Rewrite::SS_LEN_INCLUDE);
  rule = Rewrite::NONE;
  EXPECT_TRUE(macro(substr(d_x, d_i, len(d_x)), rule).isNull());
  EXPECT_EQ(rule, Rewrite::NONE);
  // The end pass drops what lies after the end of the substring.
  n = substr(cat({d_y, word("ab")}), mkInt(0), mk(kind::SUB, len(d_y), mkInt(1)));
  EXPECT_EQ(macro(n, rule), substr(d_y, mkInt(0), n[2]));
  EXPECT_EQ(rule, Rewrite::SS_STRIP_END_PT);
}

TEST_F(StringsEntailTest, Multisets)
{
  Node sub = substr(replace(d_w, d_x, word("ab")), d_i, d_j);
  EXPECT_EQ(StringsEntail::getMultisetApproximation(cat({sub, d_x})),
            cat({cat({d_w, word("ab")}), d_x}));
  EXPECT_TRUE(StringsEntail::checkMultisetSubset(cat({d_x, word("a")}),
                                                 cat({d_x, word("aa")})));
  EXPECT_FALSE(StringsEntail::checkMultisetSubset(cat({d_x, word("ab")}),
                                                  cat({d_x, word("ba")})));
  EXPECT_FALSE(StringsEntail::checkMultisetSubset(
      cat({d_x, d_y, word("a")}), cat({d_x, word("aa")})));
  EXPECT_TRUE(StringsEntail::checkMultisetSubset(
      substr(cat({d_x, word("a")}), d_i, d_j), cat({d_x, word("aa")})));
  EXPECT_EQ(StringsEntail::checkHomogeneousString(
                cat({word("aaa"), substr(word("aa"), d_i, d_j)})),
            word("a"));
  EXPECT_TRUE(StringsEntail::checkHomogeneousString(word("aab")).isNull());
  EXPECT_TRUE(
      StringsEntail::checkHomogeneousString(cat({d_x, word("a")})).isNull());
  EXPECT_EQ(StringsEntail::checkHomogeneousString(d_empty), d_empty);
}

TEST_F(StringsEntailTest, EqualitiesFromContainment)
{
  EXPECT_EQ(d_se.inferEqsFromContains(d_empty, cat({d_y, d_z})),
            mk(kind::AND,
               {d_empty.eqNode(d_empty),
                d_y.eqNode(d_empty),
                d_z.eqNode(d_empty)}));
  // len(y) >= len(x): x = y.
  Node x = substr(d_y, mkInt(0), len(d_y));
  EXPECT_EQ(d_se.inferEqsFromContains(x, d_y), x.eqNode(d_y));
  EXPECT_TRUE(d_se.inferEqsFromContains(d_x, d_y).isNull());
  Node zx = cat({d_z, d_x});
  EXPECT_EQ(d_se.inferEqsFromContains(d_x, cat({d_y, zx})),
            mk(kind::AND, d_x.eqNode(zx), d_y.eqNode(d_empty)));
}

TEST_F(StringsEntailTest, ContainmentThroughTheLastRewriter)
{
  EXPECT_TRUE(d_se.checkContains(word("abc"), word("b")).isNull());
  auto first = std::make_unique<SequencesRewriter>(&d_nm, d_ae, d_se, nullptr);
  EXPECT_EQ(d_se.getSequencesRewriter(), first.get());
  auto second =
      std::make_unique<SequencesRewriter>(&d_nm, d_ae, d_se, nullptr);
  EXPECT_EQ(d_se.getSequencesRewriter(), second.get());
  // Destroying a rewriter that is not the registered one changes nothing.
  first.reset();
  EXPECT_EQ(d_se.getSequencesRewriter(), second.get());
  // Destroying the registered one leaves no dangling back-reference.
  second.reset();
  EXPECT_EQ(d_se.getSequencesRewriter(), nullptr);
  EXPECT_TRUE(d_se.checkContains(word("abc"), word("b")).isNull());
}

}  // namespace
}  // namespace tovra::internal::test
