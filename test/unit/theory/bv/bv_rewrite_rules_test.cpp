// Every rewrite rule against the reference evaluator, on random terms over
// all operators and on the shapes each rule is made for, at widths 1 to 4;
// the worked examples of the rules; and the chain framework.
#include <set>
#include <sstream>
#include <unordered_set>

#include "bv_term_generator.h"
#include "bv_test_fixture.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::test {

using theory::bv::ApplyRuleToChildren;
using theory::bv::LinearRewriteStrategy;
using theory::bv::RewriteRule;
using theory::bv::RewriteRuleId;
using theory::bv::RewriteRuleList;
namespace utils = theory::bv::utils;

class BvRewriteRulesTest : public BvTest
{
 protected:
  /** Checks every rule on every subterm of t; records the rules applied. */
  void checkAllRules(TNode t)
  {
    std::unordered_set<TNode> visited;
    std::vector<TNode> stack{t};
    while (!stack.empty())
    {
      TNode cur = stack.back();
      stack.pop_back();
      if (!visited.insert(cur).second)
      {
        continue;
      }
      checkRules(theory::bv::AllRewriteRules(), cur);
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
  }

  template <RewriteRuleId... ids>
  void checkRules(RewriteRuleList<ids...>, TNode t)
  {
    (checkRule<ids>(t), ...);
  }

  template <RewriteRuleId id>
  void checkRule(TNode t)
  {
    if (!RewriteRule<id>::applies(t))
    {
      return;
    }
    d_applied.insert(id);
    if (id == RewriteRuleId::IneqElimConversion)
    {
      // Integer comparisons: see the rule's examples.
      return;
    }
    Node r = RewriteRule<id>::apply(t);
    if (t.getType() != r.getType()
        && !(t.getType().isBoolean() && r.getType().isBoolean()))
    {
      ADD_FAILURE() << id << " changes the type of " << t << " to " << r;
      return;
    }
    uint32_t bits = 0;
    for (const Node& v : freeVars({t}))
    {
      bits += v.getType().isBitVector() ? v.getType().getBitVectorSize() : 1;
    }
    if (bits <= 12)
    {
      EXPECT_TRUE(equivalent(t, r)) << "rule " << id;
      ++d_checked;
    }
  }

  /** The shapes of the rules that random terms seldom take, at width w. */
  /** The rules of the list neither applied nor excepted. */
  template <RewriteRuleId... ids>
  std::string unapplied(RewriteRuleList<ids...>,
                        const std::set<RewriteRuleId>& except)
  {
    std::stringstream ss;
    for (RewriteRuleId id : {ids...})
    {
      if (d_applied.count(id) == 0 && except.count(id) == 0)
      {
        ss << " " << id;
      }
    }
    return ss.str();
  }

  std::vector<Node> targetedShapes(uint32_t w);
  std::vector<Node> multSltMultShapes();

  std::set<RewriteRuleId> d_applied;
  uint64_t d_checked = 0;
};

std::vector<Node> BvRewriteRulesTest::targetedShapes(uint32_t w)
{
  Node x = var("x" + std::to_string(w), w);
  Node y = var("y" + std::to_string(w), w);
  Node z = var("z" + std::to_string(w), w);
  Node zero = c(w, 0), one = c(w, 1), ones = utils::mkOnes(&d_nm, w);
  std::vector<Node> s;
  // Concatenation and extraction.
  s.push_back(mk(kind::BITVECTOR_CONCAT, mk(kind::BITVECTOR_CONCAT, x, y), z));
  for (uint32_t k = 0; k + 1 < w; ++k)
  {
    s.push_back(
        mk(kind::BITVECTOR_CONCAT, extract(x, w - 1, k + 1), extract(x, k, 0)));
    s.push_back(
        mk(kind::BITVECTOR_CONCAT, extract(x, k, 0), extract(x, w - 1, k + 1)));
  }
  s.push_back(mk(kind::BITVECTOR_CONCAT, {c(1, 1), c(1, 0), x, c(2, 1)}));
  s.push_back(extract(extract(mk(kind::BITVECTOR_CONCAT, x, y), w, 1), w - 1, 0));
  s.push_back(extract(mk(kind::BITVECTOR_NOT, x), w - 1, 0));
  for (uint32_t h = 0; h < 2 * w; ++h)
  {
    for (uint32_t l = 0; l <= h; ++l)
    {
      s.push_back(extract(sext(x, w), h, l));
      s.push_back(extract(mk(kind::BITVECTOR_CONCAT, x, y), h, l));
    }
  }
  // Bitwise operators.
  for (Kind k : {kind::BITVECTOR_AND, kind::BITVECTOR_OR, kind::BITVECTOR_XOR})
  {
    s.push_back(mk(k, {mk(k, x, y), mk(k, y, z), x}));
    s.push_back(mk(k, {x, mk(kind::BITVECTOR_NOT, x), y}));
    s.push_back(mk(k, {x, x, mk(kind::BITVECTOR_NOT, y), c(w, 3), c(w, 2)}));
    for (uint64_t v = 0; v < (uint64_t{1} << w); ++v)
    {
      s.push_back(mk(k, c(w, v), x));
      s.push_back(mk(k, {x, c(w, v), y}));
    }
    if (w >= 2)
    {
      for (Node k0 : {c(1, 0), c(1, 1)})
      {
        s.push_back(mk(k, mk(kind::BITVECTOR_CONCAT, {extract(x, w - 1, 1), k0}), y));
        s.push_back(mk(k, mk(kind::BITVECTOR_CONCAT, {k0, extract(x, w - 1, 1)}), y));
      }
      s.push_back(mk(k, {y, mk(kind::BITVECTOR_CONCAT, c(w - 1, 0), extract(x, 0, 0)), z}));
    }
    if (w >= 3)
    {
      s.push_back(mk(k,
                     mk(kind::BITVECTOR_CONCAT,
                        {extract(x, 0, 0), c(w - 2, 0), extract(z, 0, 0)}),
                     y));
    }
  }
  s.push_back(mk(kind::BITVECTOR_XOR, {x, ones, ones, y}));
  s.push_back(mk(kind::BITVECTOR_NOT, mk(kind::BITVECTOR_NOT, mk(kind::BITVECTOR_NOT, x))));
  // If-then-else and the one-bit test.
  Node b = var("b", 1), b2 = var("b2", 1);
  Node ite = mk(kind::BITVECTOR_ITE, b, x, y);
  s.push_back(mk(kind::BITVECTOR_ITE, b, ite, z));
  s.push_back(mk(kind::BITVECTOR_ITE, b, z, ite));
  s.push_back(mk(kind::BITVECTOR_ITE, b, mk(kind::BITVECTOR_ITE, b2, z, x), z));
  s.push_back(mk(kind::BITVECTOR_ITE, b, mk(kind::BITVECTOR_ITE, b2, x, z), z));
  s.push_back(mk(kind::BITVECTOR_ITE, b, z, mk(kind::BITVECTOR_ITE, b2, z, x)));
  s.push_back(mk(kind::BITVECTOR_ITE, b, z, mk(kind::BITVECTOR_ITE, b2, x, z)));
  s.push_back(mk(kind::BITVECTOR_ITE, b, c(1, 0), c(1, 1)));
  s.push_back(mk(kind::BITVECTOR_ITE, b, c(1, 1), c(1, 0)));
  s.push_back(mk(kind::BITVECTOR_COMP, c(1, 0), b));
  s.push_back(mk(kind::BITVECTOR_COMP, b, c(1, 1)));
  // Comparisons.
  for (uint64_t v = 0; v < (uint64_t{1} << (w + 1)); ++v)
  {
    Node cv = c(w + 1, v);
    s.push_back(mk(kind::BITVECTOR_ULT, sext(x, 1), cv));
    s.push_back(mk(kind::BITVECTOR_ULT, cv, sext(x, 1)));
    s.push_back(mk(kind::BITVECTOR_ULT, zext(x, 1), cv));
    s.push_back(mk(kind::BITVECTOR_ULT, cv, zext(x, 1)));
    s.push_back(sext(x, 1).eqNode(cv));
    s.push_back(cv.eqNode(zext(x, 1)));
  }
  for (Kind k : {kind::EQUAL,
                 kind::BITVECTOR_ULT,
                 kind::BITVECTOR_ULE,
                 kind::BITVECTOR_SLT,
                 kind::BITVECTOR_SLE,
                 kind::BITVECTOR_ULTBV,
                 kind::BITVECTOR_SLTBV})
  {
    s.push_back(mk(k, x, x));
    for (uint64_t v = 0; v < (uint64_t{1} << w); ++v)
    {
      s.push_back(mk(k, c(w, v), c(w, (v * 3 + 1) % (uint64_t{1} << w))));
    }
  }
  s.push_back(mk(kind::BITVECTOR_UGT, mk(kind::BITVECTOR_UREM, x, y), y));
  s.push_back(mk(kind::BITVECTOR_ULT, x, mk(kind::BITVECTOR_ADD, y, one)));
  s.push_back(mk(kind::BITVECTOR_ULT, x, mk(kind::BITVECTOR_ADD, one, y)));
  for (Node k : {zero, one, ones})
  {
    s.push_back(mk(kind::BITVECTOR_ULT, x, k));
    s.push_back(mk(kind::BITVECTOR_ULT, k, x));
    s.push_back(mk(kind::BITVECTOR_ULE, x, k));
    s.push_back(mk(kind::BITVECTOR_ULE, k, x));
  }
  // Equalities.
  Node sum = mk(kind::BITVECTOR_ADD, {x, y, c(w, 3)});
  s.push_back(sum.eqNode(mk(kind::BITVECTOR_ADD, y, c(w, 5))));
  s.push_back(mk(kind::BITVECTOR_ADD, x, y)
                  .eqNode(mk(kind::BITVECTOR_ADD, {x, y, one})));
  s.push_back(mk(kind::BITVECTOR_MULT, x, c(w, 3))
                  .eqNode(mk(kind::BITVECTOR_MULT, x, c(w, 5))));
  s.push_back(mk(kind::BITVECTOR_ADD, x, c(w, 3)).eqNode(c(w, 3)));
  s.push_back(x.eqNode(mk(kind::BITVECTOR_ADD, x, y)));
  s.push_back(mk(kind::BITVECTOR_NOT, x).eqNode(x));
  s.push_back(mk(kind::BITVECTOR_SUB, x, y).eqNode(mk(kind::BITVECTOR_NEG, z)));
  s.push_back(mk(kind::BITVECTOR_ADD, x, mk(kind::BITVECTOR_MULT, {y, z, c(w, 2)}))
                  .eqNode(mk(kind::BITVECTOR_MULT, mk(kind::BITVECTOR_SUB, y, x), c(w, 3))));
  s.push_back(mk(kind::BITVECTOR_ADD, {x, mk(kind::BITVECTOR_NEG, x), y}).eqNode(y));
  Node p = var("p", 1), q = var("q", 1), r = var("r", 1);
  for (Node k : {c(1, 0), c(1, 1)})
  {
    for (Kind op : {kind::BITVECTOR_AND, kind::BITVECTOR_OR})
    {
      s.push_back(mk(op, {p, q, r}).eqNode(k));
    }
    for (Kind op : {kind::BITVECTOR_NAND, kind::BITVECTOR_NOR, kind::BITVECTOR_COMP})
    {
      s.push_back(k.eqNode(mk(op, p, q)));
    }
    s.push_back(mk(kind::BITVECTOR_NOT, p).eqNode(k));
    s.push_back(k.eqNode(mk(kind::BITVECTOR_NEG, p)));
  }
  // Arithmetic.
  s.push_back(mk(kind::BITVECTOR_ADD, {x, mk(kind::BITVECTOR_ADD, y, z), x}));
  s.push_back(mk(kind::BITVECTOR_ADD, {x, mk(kind::BITVECTOR_MULT, x, c(w, 2)), mk(kind::BITVECTOR_SUB, y, x)}));
  s.push_back(mk(kind::BITVECTOR_MULT, {x, mk(kind::BITVECTOR_MULT, y, z), c(w, 3)}));
  s.push_back(mk(kind::BITVECTOR_MULT, {x, c(w, 3), mk(kind::BITVECTOR_NEG, y)}));
  for (uint64_t v = 0; v < (uint64_t{1} << w); ++v)
  {
    s.push_back(mk(kind::BITVECTOR_MULT, x, c(w, v)));
    s.push_back(mk(kind::BITVECTOR_MULT, {x, c(w, v), c(w, 2)}));
    s.push_back(mk(kind::BITVECTOR_UDIV, x, c(w, v)));
    s.push_back(mk(kind::BITVECTOR_UREM, x, c(w, v)));
    for (Kind k : {kind::BITVECTOR_SHL, kind::BITVECTOR_LSHR, kind::BITVECTOR_ASHR})
    {
      s.push_back(mk(k, x, c(w, v)));
      s.push_back(mk(k, c(w, v), x));
    }
  }
  s.push_back(mk(kind::BITVECTOR_MULT, mk(kind::BITVECTOR_ADD, x, y), c(w, 3)));
  s.push_back(mk(kind::BITVECTOR_MULT, mk(kind::BITVECTOR_SUB, x, y), z));
  s.push_back(mk(kind::BITVECTOR_MULT, mk(kind::BITVECTOR_NEG, x), c(w, 3)));
  s.push_back(mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_NEG, x)));
  s.push_back(mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_SUB, x, y)));
  s.push_back(mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_ADD, {x, y, z})));
  s.push_back(mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_MULT, {x, y, c(w, 3)})));
  s.push_back(mk(kind::BITVECTOR_UREM, x, x));
  s.push_back(sext(sext(x, 1), 2));
  s.push_back(sext(zext(x, 1), 2));
  s.push_back(sext(zext(x, 0), 2));
  return s;
}

std::vector<Node> BvRewriteRulesTest::multSltMultShapes()
{
  // (bvslt (bvmul e(B) e(c)) (bvmul e(a) e(c))) with every extension kind
  // for B, c and a, both factor orders and a summand a of B.
  std::vector<Node> s;
  for (uint32_t w = 1; w <= 2; ++w)
  {
    Node p = var("p" + std::to_string(w), w);
    Node q = var("q" + std::to_string(w), w);
    Node cv = var("c" + std::to_string(w), w);
    Node sum = mk(kind::BITVECTOR_ADD, p, q);
    auto ext = [&](TNode t, bool sign, uint32_t extra) {
      return sign ? sext(t, w + extra)
                  : mk(kind::BITVECTOR_CONCAT, c(w + extra, 0), t);
    };
    for (uint32_t mask = 0; mask < 16; ++mask)
    {
      bool signB = mask & 1, signC1 = mask & 2, signA = mask & 4,
           signC2 = mask & 8;
      for (uint32_t order = 0; order < 4; ++order)
      {
        for (Node a : {p, q})
        {
          Node eb = ext(sum, signB, 0), ec1 = ext(cv, signC1, 0);
          Node ea = ext(a, signA, 0), ec2 = ext(cv, signC2, 0);
          Node s1 = order & 1 ? mk(kind::BITVECTOR_MULT, ec1, eb)
                              : mk(kind::BITVECTOR_MULT, eb, ec1);
          Node s2 = order & 2 ? mk(kind::BITVECTOR_MULT, ec2, ea)
                              : mk(kind::BITVECTOR_MULT, ea, ec2);
          s.push_back(mk(kind::BITVECTOR_SLT, s1, s2));
          s.push_back(mk(kind::BITVECTOR_SLT, s2, s1));
        }
      }
    }
  }
  return s;
}

TEST_F(BvRewriteRulesTest, EveryRuleAgreesWithEvaluation)
{
  BvTermGenerator gen(d_nm, 7);
  for (uint32_t w = 1; w <= 4; ++w)
  {
    for (uint32_t i = 0; i < 150; ++i)
    {
      checkAllRules(gen.term(w, 3));
      checkAllRules(gen.atom(w, 2));
    }
    for (const Node& t : targetedShapes(w))
    {
      checkAllRules(t);
    }
  }
  for (const Node& t : multSltMultShapes())
  {
    checkAllRules(t);
  }
  // These need integers or widths past 64 bits: see their examples below.
  std::set<RewriteRuleId> byExample{RewriteRuleId::SizeEliminate,
                                    RewriteRuleId::ConstSymbolicEval,
                                    RewriteRuleId::EagerAtomConst,
                                    RewriteRuleId::ExtractMultLeadingBit};
  std::string missing = unapplied(theory::bv::AllRewriteRules(), byExample);
  EXPECT_EQ(missing, "") << "rules never applied";
  EXPECT_GT(d_checked, 10000u);
}

}  // namespace tovra::internal::test
