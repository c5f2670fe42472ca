#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "expr/regexp_repeat.h"
#include "strings_test_fixture.h"
#include "theory/strings/theory_strings_utils.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

namespace utils = theory::strings::utils;

class StringsUtilsTest : public StringsTermsTest
{
};

TEST_F(StringsUtilsTest, Conjunctions)
{
  Node a = d_nm.mkVar("a", d_nm.booleanType());
  Node b = d_nm.mkVar("b", d_nm.booleanType());
  EXPECT_EQ(utils::mkAnd(&d_nm, {}), d_true);
  EXPECT_EQ(utils::mkAnd(&d_nm, {a, b, a}), mk(kind::AND, a, b));
  EXPECT_EQ(utils::mkAnd(&d_nm, {a, a}), a);
  std::vector<Node> conj;
  Node c = d_nm.mkVar("c", d_nm.booleanType());
  Node t = mk(kind::AND, a, mk(kind::AND, b, a), c);
  utils::flattenOp(kind::AND, t, conj);
  EXPECT_EQ(conj, (std::vector<Node>{a, b, c}));
  utils::flattenOp(kind::AND, t, conj);
  EXPECT_EQ(conj.size(), 3u);
  std::vector<Node> one;
  utils::flattenOp(kind::AND, a, one);
  utils::flattenOp(kind::AND, a, one);
  EXPECT_EQ(one, (std::vector<Node>{a}));
}

TEST_F(StringsUtilsTest, Concatenations)
{
  std::vector<Node> c;
  utils::getConcat(d_x, c);
  utils::getConcat(cat({d_y, d_z}), c);
  EXPECT_EQ(c, (std::vector<Node>{d_x, d_y, d_z}));
  EXPECT_EQ(utils::mkConcat({}, d_str), d_empty);
  EXPECT_EQ(utils::mkConcat({}, d_seqInt), seq({}));
  EXPECT_EQ(utils::mkConcat({}, d_re), re(""));
  EXPECT_EQ(utils::mkConcat({d_x}, d_re), d_x);
  EXPECT_EQ(utils::mkConcat({d_x, d_y}, d_str), cat({d_x, d_y}));
  EXPECT_EQ(utils::mkConcat({re("a"), d_allChar}, d_re),
            mk(kind::REGEXP_CONCAT, re("a"), d_allChar));
  Node u1 = mk(kind::SEQ_UNIT, mkInt(1));
  Node u2 = mk(kind::SEQ_UNIT, mkInt(2));
  EXPECT_EQ(utils::mkConcatForConstSequence(seq({1, 2})), cat({u1, u2}));
  EXPECT_EQ(utils::mkConcatForConstSequence(seq({1})), u1);
  EXPECT_EQ(utils::mkConcatForConstSequence(seq({})), seq({}));
}

TEST_F(StringsUtilsTest, SubstringShapes)
{
  Node zero = mkInt(0);
  EXPECT_EQ(utils::mkPrefix(d_x, d_i), mk(kind::STRING_SUBSTR, d_x, zero, d_i));
  EXPECT_EQ(utils::mkSuffix(d_x, d_i),
            mk(kind::STRING_SUBSTR, d_x, d_i, mk(kind::SUB, len(d_x), d_i)));
  EXPECT_EQ(utils::mkPrefixExceptLen(d_x, d_i),
            mk(kind::STRING_SUBSTR, d_x, zero, mk(kind::SUB, len(d_x), d_i)));
  EXPECT_EQ(utils::mkSuffixOfLen(d_x, d_i),
            mk(kind::STRING_SUBSTR, d_x, mk(kind::SUB, len(d_x), d_i), d_i));
  Node chain = mk(
      kind::STRING_SUBSTR, mk(kind::STRING_SUBSTR, d_x, d_i, d_j), d_k, d_i);
  std::vector<Node> ss, ls;
  EXPECT_EQ(utils::decomposeSubstrChain(chain, ss, ls), d_x);
  EXPECT_EQ(ss, (std::vector<Node>{d_i, d_k}));
  EXPECT_EQ(ls, (std::vector<Node>{d_j, d_i}));
  EXPECT_EQ(utils::mkSubstrChain(d_x, ss, ls), chain);
  EXPECT_EQ(utils::mkUnit(d_str, d_i), mk(kind::STRING_UNIT, d_i));
  EXPECT_EQ(utils::mkUnit(d_seqInt, d_i), mk(kind::SEQ_UNIT, d_i));
  EXPECT_EQ(utils::mkCodeRange(d_i, 196608),
            mk(kind::AND,
               mk(kind::GEQ, d_i, zero),
               mk(kind::LT, d_i, mkInt(196608))));
}

TEST_F(StringsUtilsTest, Endpoints)
{
  Node r = mk(kind::REGEXP_CONCAT, re("ab"), star(mk(kind::STRING_TO_REGEXP, d_y)));
  Node m = mk(kind::STRING_IN_REGEXP, d_x, r);
  EXPECT_EQ(utils::getConstantEndpoint(m, false), word("ab"));
  EXPECT_TRUE(utils::getConstantEndpoint(m, true).isNull());
  EXPECT_EQ(utils::getConstantEndpoint(cat({d_x, word("c")}), true), word("c"));
  EXPECT_EQ(utils::getConstantEndpoint(word("c"), false), word("c"));
  EXPECT_TRUE(utils::getConstantComponent(mk(kind::STRING_TO_REGEXP, d_x))
                  .isNull());
}

TEST_F(StringsUtilsTest, EmptyEqualities)
{
  Node p = d_nm.mkVar("p", d_nm.booleanType());
  auto [all, terms] = utils::collectEmptyEqs(
      mk(kind::AND, d_x.eqNode(d_empty), d_empty.eqNode(d_y)));
  EXPECT_TRUE(all);
  EXPECT_EQ(terms, d_x < d_y ? (std::vector<Node>{d_x, d_y})
                             : (std::vector<Node>{d_y, d_x}));
  auto [all2, terms2] =
      utils::collectEmptyEqs(mk(kind::AND, d_x.eqNode(d_empty), p));
  EXPECT_FALSE(all2);
  EXPECT_EQ(terms2, (std::vector<Node>{d_x}));
  EXPECT_EQ(utils::collectEmptyEqs(p),
            std::make_pair(false, std::vector<Node>{}));
  EXPECT_EQ(utils::collectEmptyEqs(d_x.eqNode(d_y)),
            std::make_pair(false, std::vector<Node>{}));
}

TEST_F(StringsUtilsTest, OwnerTypesAndKinds)
{
  EXPECT_EQ(utils::getOwnerStringType(len(d_s)), d_seqInt);
  EXPECT_EQ(utils::getOwnerStringType(mk(kind::STRING_STOI, d_x)), d_str);
  EXPECT_EQ(utils::getOwnerStringType(cat({d_s, d_s})), d_seqInt);
  EXPECT_EQ(utils::getOwnerStringType(mk(kind::STRING_IN_REGEXP, d_x, re("a"))),
            d_nm.booleanType());
  EXPECT_TRUE(utils::isStringKind(kind::STRING_TO_LOWER));
  EXPECT_FALSE(utils::isStringKind(kind::STRING_CONCAT));
  EXPECT_TRUE(utils::isConstantLike(mk(kind::SEQ_UNIT, d_i)));
  EXPECT_FALSE(utils::isConstantLike(d_x));
  EXPECT_EQ(utils::getDefaultAlphabetCardinality(), 196608u);
}

TEST_F(StringsUtilsTest, RegularExpressionQueries)
{
  EXPECT_TRUE(utils::isCharacterRange(range("a", "z")));
  EXPECT_FALSE(utils::isCharacterRange(range("ab", "z")));
  EXPECT_FALSE(utils::isCharacterRange(range("", "z")));
  EXPECT_FALSE(utils::isCharacterRange(mk(kind::REGEXP_RANGE, d_x, word("z"))));
  std::vector<Node> rs{d_allChar, d_allChar, d_sigmaStar};
  EXPECT_TRUE(utils::isUnboundedWildcard(rs, 0));
  EXPECT_FALSE(utils::isUnboundedWildcard(rs, 3));
  EXPECT_FALSE(utils::isUnboundedWildcard({d_allChar, re("a")}, 0));
  EXPECT_FALSE(utils::isUnboundedWildcard({star(re("a"))}, 0));
  EXPECT_TRUE(utils::isSimpleRegExp(
      mk(kind::REGEXP_CONCAT, {re("ab"), d_sigmaStar, d_allChar})));
  EXPECT_TRUE(utils::isSimpleRegExp(d_sigmaStar));
  EXPECT_FALSE(utils::isSimpleRegExp(mk(kind::STRING_TO_REGEXP, d_x)));
  EXPECT_FALSE(utils::isSimpleRegExp(mk(kind::REGEXP_UNION, re("a"), re("b"))));
  std::vector<Node> comps;
  utils::getRegexpComponents(
      mk(kind::REGEXP_CONCAT,
         re("ab"),
         mk(kind::REGEXP_CONCAT, d_allChar, d_sigmaStar)),
      comps);
  EXPECT_EQ(comps,
            (std::vector<Node>{re("a"), re("b"), d_allChar, d_sigmaStar}));
  comps.clear();
  utils::getRegexpComponents(re(""), comps);
  EXPECT_TRUE(comps.empty());
  Node rx = mk(kind::STRING_TO_REGEXP, d_x);
  utils::getRegexpComponents(rx, comps);
  EXPECT_EQ(comps, (std::vector<Node>{rx}));
  Node l = loop(re("a"), 2, 5);
  EXPECT_EQ(utils::getLoopMinOccurrences(l), 2u);
  EXPECT_EQ(utils::getLoopMaxOccurrences(l), 5u);
  Node rep = d_nm.mkNode(d_nm.mkConst(RegExpRepeat(4)), {re("a")});
  EXPECT_EQ(utils::getRepeatAmount(rep), 4u);
  EXPECT_TRUE(utils::isRegExpKind(kind::REGEXP_LOOP));
  EXPECT_FALSE(utils::isRegExpKind(kind::REGEXP_DIFF));
  EXPECT_FALSE(utils::isRegExpKind(kind::REGEXP_REPEAT));
  std::stringstream ss;
  utils::printConcat(ss, {d_x, d_y, d_z});
  EXPECT_EQ(ss.str(), "x ++ y ++ z");
}

TEST_F(StringsUtilsTest, MissingServicesRefuse)
{
  EXPECT_TRUE(utils::mkAbstractStringValueForLength(d_x, d_i, 0).isNull());
  EXPECT_THROW(utils::mkAbstractStringValueForLength(d_x, mkInt(2), 0),
               LogicException);
  Node bvl = mk(kind::BOUND_VAR_LIST, d_nm.mkBoundVar("v", d_int));
  EXPECT_THROW(utils::mkForallInternal(&d_nm, bvl, d_true), LogicException);
}

}  // namespace
}  // namespace tovra::internal::test
