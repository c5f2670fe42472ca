// Random incremental problems over Booleans and uninterpreted functions,
// each answer compared with an exhaustive search for a model.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "solver_engine_fixture.h"

namespace tovra::internal::test {
namespace {

/** A literal: a Boolean variable or an equality between two terms. */
struct Lit
{
  bool d_isEq;
  int d_x;
  int d_y;
  bool d_pos;
};
using Clause = std::vector<Lit>;

class SolverEngineRandomTest : public SolverEngineFixture
{
 protected:
  static constexpr int s_numBools = 3;
  /** Terms 0..5: a, b, c, f(a), f(b), (ite p a b). */
  static constexpr int s_numTerms = 6;
  static constexpr int s_domain = 4;

  Node term(int i)
  {
    switch (i)
    {
      case 0: return d_a;
      case 1: return d_b;
      case 2: return d_c;
      case 3: return apply(d_f, d_a);
      case 4: return apply(d_f, d_b);
      default: return d_nm.mkNode(kind::ITE, {d_p, d_a, d_b});
    }
  }
  Node toNode(const Lit& l)
  {
    Node atom = l.d_isEq ? term(l.d_x).eqNode(term(l.d_y))
                         : std::vector<Node>{d_p, d_q, d_r}[l.d_x];
    return l.d_pos ? atom : atom.notNode();
  }
  Node toNode(const Clause& c)
  {
    std::vector<Node> lits;
    for (const Lit& l : c)
    {
      lits.push_back(toNode(l));
    }
    return lits.size() == 1 ? lits[0] : d_nm.mkNode(kind::OR, lits);
  }

  int pick(int n)
  {
    return std::uniform_int_distribution<int>(0, n - 1)(d_rng);
  }
  Lit randomLit()
  {
    Lit l;
    l.d_isEq = pick(2) == 0;
    l.d_x = pick(l.d_isEq ? s_numTerms : s_numBools);
    l.d_y = l.d_isEq ? (l.d_x + 1 + pick(s_numTerms - 1)) % s_numTerms : 0;
    l.d_pos = pick(2) == 0;
    return l;
  }
  Clause randomClause()
  {
    Clause c;
    for (int i = 0, n = 1 + pick(3); i < n; ++i)
    {
      c.push_back(randomLit());
    }
    return c;
  }

  /** Whether some interpretation satisfies every clause. */
  static bool satisfiable(const std::vector<Clause>& clauses)
  {
    int vals[s_numTerms];
    for (int bools = 0; bools < (1 << s_numBools); ++bools)
    {
      for (int abc = 0; abc < s_domain * s_domain * s_domain; ++abc)
      {
        vals[0] = abc % s_domain;
        vals[1] = (abc / s_domain) % s_domain;
        vals[2] = abc / (s_domain * s_domain);
        for (int fab = 0; fab < s_domain * s_domain; ++fab)
        {
          vals[3] = fab % s_domain;
          vals[4] = fab / s_domain;
          vals[5] = (bools & 1) != 0 ? vals[0] : vals[1];
          if (vals[0] == vals[1] && vals[3] != vals[4])
          {
            continue;
          }
          bool all = true;
          for (const Clause& c : clauses)
          {
            bool some = false;
            for (const Lit& l : c)
            {
              bool v = l.d_isEq ? vals[l.d_x] == vals[l.d_y]
                                : ((bools >> l.d_x) & 1) != 0;
              some = some || v == l.d_pos;
            }
            all = all && some;
          }
          if (all)
          {
            return true;
          }
        }
      }
    }
    return false;
  }

  std::mt19937 d_rng{20261217};
  /** Simplification settings that change what the passes do. */
  const std::vector<std::vector<Setting>> d_variants{
      {},
      {{"simplification-bcp", "true"}},
      {{"repeat-simp", "true"}, {"early-ite-removal", "true"}},
      {{"simplification", "none"}}};
};

TEST_F(SolverEngineRandomTest, IncrementalAgainstExhaustiveSearch)
{
  for (int instance = 0; instance < 100; ++instance)
  {
    std::vector<Setting> settings{{"produce-models", "true"},
                                  {"check-models", "true"}};
    const std::vector<Setting>& variant = d_variants[instance % 4];
    settings.insert(settings.end(), variant.begin(), variant.end());
    auto slv = makeEngine("QF_UF", settings);
    // The clauses per open level, the base level first.
    std::vector<std::vector<Clause>> levels(1);
    for (int step = 0; step < 12; ++step)
    {
      int action = pick(6);
      if (action == 0)
      {
        slv->push();
        levels.emplace_back();
      }
      else if (action == 1 && levels.size() > 1)
      {
        slv->pop();
        levels.pop_back();
      }
      else
      {
        Clause c = randomClause();
        slv->assertFormula(toNode(c));
        levels.back().push_back(c);
      }
      std::vector<Clause> all;
      for (const std::vector<Clause>& lv : levels)
      {
        all.insert(all.end(), lv.begin(), lv.end());
      }
      std::vector<Node> assumptions;
      if (pick(3) == 0)
      {
        Lit l = randomLit();
        assumptions.push_back(toNode(l));
        all.push_back({l});
      }
      Result r = slv->checkSat(assumptions);
      ASSERT_EQ(r.getStatus(), satisfiable(all) ? Result::SAT : Result::UNSAT)
          << "instance " << instance << " step " << step;
    }
  }
}

TEST_F(SolverEngineRandomTest, OneQueryAgainstExhaustiveSearch)
{
  int answers[2] = {0, 0};
  for (int instance = 0; instance < 150; ++instance)
  {
    auto slv = makeEngine("QF_UF",
                          {{"incremental", "false"},
                           {"produce-models", "true"},
                           {"check-models", "true"}});
    std::vector<Clause> clauses;
    for (int i = 0, n = 2 + pick(10); i < n; ++i)
    {
      clauses.push_back(randomClause());
      slv->assertFormula(toNode(clauses.back()));
    }
    bool expected = satisfiable(clauses);
    ++answers[expected];
    ASSERT_EQ(slv->checkSat().getStatus(),
              expected ? Result::SAT : Result::UNSAT)
        << "instance " << instance;
  }
  // Both answers occur.
  EXPECT_GT(answers[0], 0);
  EXPECT_GT(answers[1], 0);
}

}  // namespace
}  // namespace tovra::internal::test
