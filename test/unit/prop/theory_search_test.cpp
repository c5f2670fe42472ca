// The CDCL(T) search against small fake theories: lemmas sent during the
// checks, theory propagations with reasons built on demand, full-effort
// checks, decision requests, restarts, and the permanence of non-removable
// lemmas under clause-database reduction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cnf_utils.h"
#include "fake_theory_proxy.h"
#include "prop/minisat/minisat.h"
#include "open_simp_solver.h"
#include "sat_test_fixture.h"

namespace tovra::internal::test {
namespace {

using prop::MinisatSatSolver;
using prop::SAT_VALUE_FALSE;
using prop::SAT_VALUE_TRUE;
using prop::SAT_VALUE_UNKNOWN;
using prop::SatClause;
using prop::SatLiteral;
using prop::SatValue;
using prop::SatVariable;
using theory::Theory;

/** Brute force over the CNF and a constraint on the assignment. */
bool bruteForceWith(
    const Cnf& cnf,
    const std::function<bool(const std::function<bool(int)>&)>& constraint)
{
  for (uint32_t bits = 0; bits < (1u << cnf.d_numVars); bits++)
  {
    auto value = [bits](int v) {
      return ((bits >> (v - 1)) & 1) != 0;
    };
    if (satisfies(cnf, value) && constraint(value)) return true;
  }
  return false;
}

/** A theory over some of the variables, which it knows by DIMACS number. */
class TestTheory : public FakeTheory
{
 public:
  TestTheory(Env& env, std::vector<int> atoms)
      : FakeTheory(env), d_atoms(std::move(atoms))
  {
  }

  void connect(prop::SatSolver* sat, const std::vector<SatVariable>& vars)
  {
    d_sat = sat;
    d_vars = vars;
  }

  SatLiteral lit(int v) const { return toSatLit(d_vars, v); }
  SatValue value(int v) const { return d_sat->value(lit(v)); }

  std::vector<int> d_atoms;
  prop::SatSolver* d_sat = nullptr;
  std::vector<SatVariable> d_vars;
  bool d_removable = false;
};

/** At most one atom is true: lemmas for every pair found true. */
class AtMostOneByLemmas : public TestTheory
{
 public:
  using TestTheory::TestTheory;

  void theoryCheck(Theory::Effort effort) override
  {
    std::vector<int> trues;
    for (int v : d_atoms)
    {
      if (value(v) == SAT_VALUE_TRUE) trues.push_back(v);
    }
    for (size_t i = 1; i < trues.size(); i++)
    {
      SatClause lemma{~lit(trues[0]), ~lit(trues[i])};
      d_sat->addClause(lemma, d_removable);
      d_lemmas++;
    }
  }

  int d_lemmas = 0;
};

/** At most one atom is true: a true atom propagates the others false. */
class AtMostOneByPropagation : public TestTheory
{
 public:
  using TestTheory::TestTheory;

  void theoryCheck(Theory::Effort effort) override
  {
    for (int v : d_atoms)
    {
      if (value(v) != SAT_VALUE_TRUE) continue;
      for (int w : d_atoms)
      {
        // A true w makes the propagation a conflict, explained at once.
        if (w == v || value(w) == SAT_VALUE_FALSE) continue;
        d_pending.push_back(~lit(w));
        d_reason[-w] = v;
      }
    }
  }
  void theoryPropagate(std::vector<SatLiteral>& output) override
  {
    output.insert(output.end(), d_pending.begin(), d_pending.end());
    d_propagated += d_pending.size();
    d_pending.clear();
  }
  void explainPropagation(SatLiteral l, SatClause& explanation) override
  {
    d_explained++;
    int propagated = 0;
    for (int v : d_atoms)
    {
      if (~lit(v) == l) propagated = -v;
    }
    ASSERT_NE(propagated, 0);
    int reason = d_reason.at(propagated);
    ASSERT_EQ(value(reason), SAT_VALUE_TRUE);
    explanation.push_back(l);
    explanation.push_back(~lit(reason));
  }

  std::vector<SatLiteral> d_pending;
  /** The atom whose truth propagated each negated atom (by -atom). */
  std::map<int, int> d_reason;
  size_t d_propagated = 0;
  int d_explained = 0;
};

/** An odd number of the atoms is true; checked on complete assignments. */
class OddParityAtFullEffort : public TestTheory
{
 public:
  using TestTheory::TestTheory;

  void theoryCheck(Theory::Effort effort) override
  {
    if (effort != Theory::EFFORT_FULL) return;
    d_fullChecks++;
    bool odd = false;
    SatClause block;
    for (int v : d_atoms)
    {
      bool t = value(v) == SAT_VALUE_TRUE;
      odd = odd != t;
      block.push_back(t ? ~lit(v) : lit(v));
    }
    if (!odd) d_sat->addClause(block, d_removable);
  }

  int d_fullChecks = 0;
};

class TheorySearchTest : public SatTestFixture
{
 protected:
  std::unique_ptr<MinisatSatSolver> makeSolver(FakeTheory& theory)
  {
    auto solver = std::make_unique<MinisatSatSolver>(
        env(), env().getStatisticsRegistry());
    solver->initialize(theory.proxy(), nullptr);
    return solver;
  }

  /** Runs the theory on random CNFs against brute force. */
  template <class T>
  void crossCheck(
      uint32_t seed,
      bool removable,
      const std::function<bool(const std::vector<int>&,
                               const std::function<bool(int)>&)>& constraint,
      const std::function<void(T&)>& afterSolve = nullptr)
  {
    std::mt19937 rng(seed);
    for (int round = 0; round < 80; round++)
    {
      SCOPED_TRACE("round " + std::to_string(round));
      int n = 4 + round % 9;
      Cnf cnf = randomCnf(rng, n, 2 * n, 3);
      std::vector<int> atoms;
      for (int v = 1; v <= n; v++)
      {
        if (v % 2 == 1 || rng() % 2 == 0) atoms.push_back(v);
      }
      T theory(env(), atoms);
      theory.d_removable = removable;
      auto solver = makeSolver(theory);
      std::vector<SatVariable> vars(n + 1);
      for (int v = 1; v <= n; v++)
      {
        bool atom = std::find(atoms.begin(), atoms.end(), v) != atoms.end();
        vars[v] = solver->newVar(atom, false);
      }
      theory.connect(solver.get(), vars);
      addCnf(*solver, vars, cnf);
      SatValue result = solver->solve();
      auto holds = [&](const std::function<bool(int)>& value) {
        return constraint(atoms, value);
      };
      bool expected = bruteForceWith(cnf, holds);
      ASSERT_EQ(result, expected ? SAT_VALUE_TRUE : SAT_VALUE_FALSE);
      if (expected)
      {
        ASSERT_TRUE(satisfies(cnf, modelOf(*solver, vars)));
        ASSERT_TRUE(holds(modelOf(*solver, vars)));
      }
      if (afterSolve) afterSolve(theory);
    }
  }
};

bool atMostOne(const std::vector<int>& atoms,
               const std::function<bool(int)>& value)
{
  int trues = 0;
  for (int v : atoms) trues += value(v) ? 1 : 0;
  return trues <= 1;
}

bool oddParity(const std::vector<int>& atoms,
               const std::function<bool(int)>& value)
{
  bool odd = false;
  for (int v : atoms) odd = odd != value(v);
  return odd;
}

TEST_F(TheorySearchTest, LemmasDuringSearch)
{
  int lemmas = 0;
  for (bool removable : {false, true})
  {
    SCOPED_TRACE(removable ? "removable" : "permanent");
    crossCheck<AtMostOneByLemmas>(
        11, removable, atMostOne, [&](AtMostOneByLemmas& t) {
          lemmas += t.d_lemmas;
        });
  }
  EXPECT_GT(lemmas, 0);
}

TEST_F(TheorySearchTest, PropagationsWithReasonsOnDemand)
{
  size_t propagated = 0;
  int explained = 0;
  crossCheck<AtMostOneByPropagation>(
      12, true, atMostOne, [&](AtMostOneByPropagation& t) {
        propagated += t.d_propagated;
        explained += t.d_explained;
      });
  EXPECT_GT(propagated, 0u);
  EXPECT_GT(explained, 0);
  // Reasons are built only when conflict analysis needs them.
  EXPECT_LT(static_cast<size_t>(explained), propagated);
}

TEST_F(TheorySearchTest, FullEffortChecks)
{
  int fullChecks = 0;
  for (bool removable : {false, true})
  {
    crossCheck<OddParityAtFullEffort>(
        13, removable, oddParity, [&](OddParityAtFullEffort& t) {
          fullChecks += t.d_fullChecks;
        });
  }
  EXPECT_GT(fullChecks, 0);
}

TEST_F(TheorySearchTest, TheoryAtomsAreReported)
{
  FakeTheory theory(env());
  auto solver = makeSolver(theory);
  SatVariable x = solver->newVar(true, false);
  SatVariable y = solver->newVar(false, false);
  SatVariable z = solver->newVar(true, false);
  SatClause c1{SatLiteral(x)};
  SatClause c2{~SatLiteral(x), SatLiteral(y)};
  SatClause c3{~SatLiteral(y), ~SatLiteral(z)};
  solver->addClause(c1, false);
  solver->addClause(c2, false);
  solver->addClause(c3, false);
  EXPECT_EQ(theory.d_enqueued,
            (std::vector<SatLiteral>{SatLiteral(x), ~SatLiteral(z)}));
  // The unit clause was reported to the plug-ins.
  ASSERT_FALSE(theory.d_satClauses.empty());
  EXPECT_EQ(theory.d_satClauses[0], SatClause{SatLiteral(x)});
}

/** Asks for decisions from a list; stops when the list runs out. */
class Decider : public FakeTheory
{
 public:
  using FakeTheory::FakeTheory;

  SatLiteral getNextDecisionRequest(bool& requirePhase,
                                    bool& stopSearch) override
  {
    if (d_next < d_requests.size())
    {
      requirePhase = d_requirePhase;
      return d_requests[d_next++];
    }
    stopSearch = d_stopAfter;
    return prop::undefSatLiteral;
  }
  bool isDecisionEngineDone() override { return d_stopAfter; }

  std::vector<SatLiteral> d_requests;
  size_t d_next = 0;
  bool d_requirePhase = false;
  bool d_stopAfter = false;
};

TEST_F(TheorySearchTest, DecisionRequests)
{
  Decider theory(env());
  auto solver = makeSolver(theory);
  std::vector<SatVariable> v = makeVars(*solver, 4, false);
  SatLiteral a(v[1]), b(v[2]), c(v[3]), d(v[4]);
  SatClause clause{a, b, c, d};
  solver->addClause(clause, false);
  // An assigned request is skipped; a preferred phase overrides the
  // request's unless the phase is required.
  solver->preferPhase(~c);
  theory.d_requests = {b, b, c};
  ASSERT_EQ(solver->solve(), SAT_VALUE_TRUE);
  std::vector<SatLiteral> decisions = solver->getDecisions();
  ASSERT_GE(decisions.size(), 2u);
  EXPECT_EQ(decisions[0], b);
  EXPECT_EQ(decisions[1], ~c);

  solver->resetTrail();
  theory.d_requests = {c};
  theory.d_next = 0;
  theory.d_requirePhase = true;
  ASSERT_EQ(solver->solve(), SAT_VALUE_TRUE);
  EXPECT_EQ(solver->getDecisions()[0], c);

  // Stopping the search leaves the rest undecided.
  solver->resetTrail();
  theory.d_requests = {~a};
  theory.d_next = 0;
  theory.d_requirePhase = false;
  theory.d_stopAfter = true;
  ASSERT_EQ(solver->solve(), SAT_VALUE_TRUE);
  EXPECT_EQ(solver->getDecisions(), std::vector<SatLiteral>{~a});
  EXPECT_EQ(solver->value(d), SAT_VALUE_UNKNOWN);
}

/** Records the conflicts (one learned clause each) at every restart. */
class RestartWatcher : public FakeTheory
{
 public:
  using FakeTheory::FakeTheory;

  void notifyRestart() override
  {
    d_conflictsAtRestart.push_back(d_satClauses.size());
    if (d_conflictsAtRestart.size() == 8) d_sat->interrupt();
  }

  prop::SatSolver* d_sat = nullptr;
  std::vector<size_t> d_conflictsAtRestart;
};

TEST_F(TheorySearchTest, LubyRestarts)
{
  RestartWatcher theory(env());
  auto solver = makeSolver(theory);
  theory.d_sat = solver.get();
  Cnf php = pigeonHole(9);
  std::vector<SatVariable> vars = makeVars(*solver, php.d_numVars);
  addCnf(*solver, vars, php);
  EXPECT_EQ(solver->solve(), SAT_VALUE_UNKNOWN);
  std::vector<size_t> limits;
  size_t before = 0;
  for (size_t c : theory.d_conflictsAtRestart)
  {
    limits.push_back(c - before);
    before = c;
  }
  // A search restarts at its first propagation without conflict once the
  // limit is reached, so conflicts in a row may overshoot it a little.
  std::vector<size_t> expected{25, 25, 75, 25, 25, 75, 225, 25};
  ASSERT_EQ(limits.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++)
  {
    EXPECT_GE(limits[i], expected[i]);
    EXPECT_LE(limits[i], expected[i] + 5);
  }
}

/** Sends removable and permanent lemmas of three literals at its first
 * check. */
class LemmaSender : public FakeTheory
{
 public:
  using FakeTheory::FakeTheory;

  void theoryCheck(Theory::Effort effort) override
  {
    if (d_sent) return;
    d_sent = true;
    for (size_t i = 0; i + 2 < d_fresh.size(); i++)
    {
      SatClause lemma{d_fresh[i], d_fresh[i + 1], d_fresh[i + 2]};
      bool removable = i % 2 == 0;
      d_solver->addTmp.clear();
      Minisat::toMinisatClause(lemma, d_solver->addTmp);
      prop::ClauseId id = prop::errorClauseId;
      d_solver->addClause_(d_solver->addTmp, removable, id);
      (removable ? d_removable : d_permanent).push_back(lemma);
    }
  }

  OpenSimpSolver* d_solver = nullptr;
  std::vector<SatLiteral> d_fresh;
  std::vector<SatClause> d_removable;
  std::vector<SatClause> d_permanent;
  bool d_sent = false;
};

/** The sorted literals of every clause of a list of the solver. */
std::set<std::vector<uint64_t>> clausesOf(OpenSimpSolver& s,
                                          const Minisat::vec<Minisat::CRef>& cs)
{
  std::set<std::vector<uint64_t>> out;
  for (int32_t i = 0; i < cs.size(); i++)
  {
    SatClause clause;
    Minisat::toSatClause(s.ca[cs[i]], clause);
    std::vector<uint64_t> codes;
    for (SatLiteral l : clause) codes.push_back(l.code());
    std::sort(codes.begin(), codes.end());
    out.insert(codes);
  }
  return out;
}

std::vector<uint64_t> codesOf(const SatClause& clause)
{
  std::vector<uint64_t> codes;
  for (SatLiteral l : clause) codes.push_back(l.code());
  std::sort(codes.begin(), codes.end());
  return codes;
}

TEST_F(TheorySearchTest, PermanentLemmasSurviveReduction)
{
  LemmaSender theory(env());
  std::stringstream out;
  OpenSimpSolver s(
      env(), theory.proxy(), env().getContext(), nullptr, true, out);
  Cnf php = pigeonHole(7);
  std::vector<Minisat::Var> vars(php.d_numVars + 1);
  for (int v = 1; v <= php.d_numVars; v++) vars[v] = s.newVar();
  for (const std::vector<int>& clause : php.d_clauses)
  {
    Minisat::vec<Minisat::Lit> ps;
    for (int l : clause) ps.push(Minisat::mkLit(vars[std::abs(l)], l < 0));
    prop::ClauseId id = prop::errorClauseId;
    s.addClause_(ps, false, id);
  }
  for (int i = 0; i < 40; i++)
  {
    theory.d_fresh.push_back(Minisat::toSatLiteral(
        Minisat::mkLit(s.newVar(false, true, false, false))));
  }

  theory.d_solver = &s;

  EXPECT_EQ(s.solve_(), Minisat::l_False);
  ASSERT_TRUE(theory.d_sent);
  std::set<std::vector<uint64_t>> persistent
      = clausesOf(s, s.persistentClauses);
  for (const SatClause& lemma : theory.d_permanent)
  {
    EXPECT_EQ(persistent.count(codesOf(lemma)), 1u);
  }
  // The reduction ran and took removable lemmas.
  std::set<std::vector<uint64_t>> removable = clausesOf(s, s.removableClauses);
  size_t kept = 0;
  for (const SatClause& lemma : theory.d_removable)
  {
    kept += removable.count(codesOf(lemma));
  }
  EXPECT_LT(kept, theory.d_removable.size());
}

/**
 * Makes a fresh variable d = a and b during the first check, defined by
 * permanent lemmas.
 */
class Definer : public FakeTheory
{
 public:
  using FakeTheory::FakeTheory;

  void theoryCheck(Theory::Effort effort) override
  {
    if (d_defined) return;
    d_defined = true;
    d_d = SatLiteral(d_sat->newVar(false, true));
    d_definition = {{~d_d, d_a}, {~d_d, d_b}, {d_d, ~d_a, ~d_b}};
    for (SatClause clause : d_definition) d_sat->addClause(clause, false);
  }

  prop::SatSolver* d_sat = nullptr;
  SatLiteral d_a;
  SatLiteral d_b;
  SatLiteral d_d;
  std::vector<SatClause> d_definition;
  bool d_defined = false;
};

TEST_F(TheorySearchTest, LemmasOfASearchTakePartInLaterElimination)
{
  d_opts.write_base().incremental = false;
  Definer theory(env());
  auto solver = makeSolver(theory);
  theory.d_sat = solver.get();
  theory.d_a = SatLiteral(solver->newVar(false, false));
  theory.d_b = SatLiteral(solver->newVar(false, false));
  SatClause unit{theory.d_a};
  solver->addClause(unit, false);
  solver->preferPhase(theory.d_b);
  for (int call = 0; call < 3; call++)
  {
    SCOPED_TRACE("call " + std::to_string(call));
    ASSERT_EQ(solver->solve(), SAT_VALUE_TRUE);
    ASSERT_TRUE(theory.d_defined);
    EXPECT_EQ(solver->modelValue(theory.d_b), SAT_VALUE_TRUE);
    // d is defined as a and b, both true.
    EXPECT_EQ(solver->modelValue(theory.d_d), SAT_VALUE_TRUE);
    solver->resetTrail();
  }
}

}  // namespace
}  // namespace tovra::internal::test
