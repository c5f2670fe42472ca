// The decision engines over a SAT solver whose assignment the tests set by
// hand: which formulas the justification heuristic files, the literal it
// proposes at each step of its walk, how it follows the SAT context, its
// statuses and statistics, and the empty engine of the internal mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "decision/decision_engine.h"
#include "decision/justification_strategy.h"
#include "decision/justify_cache.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"
#include "smt/env.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {

using options::DecisionMode;
using options::JutificationSkolemMode;
using prop::SatClause;
using prop::SatLiteral;
using prop::SatValue;
using prop::SatVariable;

namespace {

/** Holds an assignment on the SAT context, set by the test; never solves. */
class AssignedSatSolver : public prop::CDCLTSatSolver
{
 public:
  explicit AssignedSatSolver(context::Context* c) : d_values(c) {}

  prop::ClauseId addClause(SatClause&, bool) override { return 0; }
  prop::ClauseId addXorClause(SatClause&, bool, bool) override { return 0; }
  SatVariable newVar(bool, bool) override { return d_numVars++; }
  SatVariable trueVar() override { return newVar(false, false); }
  SatVariable falseVar() override { return newVar(false, false); }
  SatValue solve() override { return prop::SAT_VALUE_UNKNOWN; }
  SatValue solve(uint32_t&) override { return prop::SAT_VALUE_UNKNOWN; }
  void interrupt() override {}
  SatValue value(SatLiteral lit) override
  {
    auto it = d_values.find(lit.variable());
    if (it == d_values.end()) return prop::SAT_VALUE_UNKNOWN;
    return (*it).second != lit.negated() ? prop::SAT_VALUE_TRUE
                                         : prop::SAT_VALUE_FALSE;
  }
  SatValue modelValue(SatLiteral lit) override { return value(lit); }
  uint32_t getAssertionLevel() const override { return 0; }
  bool ok() const override { return true; }
  void initialize(prop::TheoryProxy*, prop::PropPfManager*) override {}
  void push() override {}
  void pop() override {}
  void resetTrail() override {}
  void preferPhase(SatLiteral) override {}
  bool isDecision(SatVariable) const override { return false; }
  bool isFixed(SatVariable) const override { return false; }
  std::vector<SatLiteral> getDecisions() const override { return {}; }
  std::vector<Node> getOrderHeap() const override { return {}; }
  std::shared_ptr<ProofNode> getProof() override { return nullptr; }

  /** Makes lit true at the current level of the SAT context. */
  void assign(SatLiteral lit)
  {
    d_values.insert(lit.variable(), !lit.negated());
  }

 private:
  context::CDHashMap<SatVariable, bool> d_values;
  SatVariable d_numVars = 0;
};

class NullRegistrar : public prop::Registrar
{
 public:
  void notifySatLiteral(Node) override {}
};

}  // namespace

class JustificationStrategyTest : public ::testing::Test
{
 protected:
  JustificationStrategyTest()
  {
    for (const char* name : {"p", "q", "r", "s", "c", "t", "e"})
    {
      d_atoms.push_back(d_nm.mkVar(name, d_nm.booleanType()));
    }
  }
  ~JustificationStrategyTest() override { teardown(); }

  void teardown()
  {
    if (d_env != nullptr)
    {
      d_env->getContext()->popto(0);
      d_env->getUserContext()->popto(0);
    }
    d_engine.reset();
    d_cnf.reset();
    d_sat.reset();
    d_env.reset();
  }

  /** The engine of the mode, built as the theory proxy builds it. */
  void makeEngine(
      DecisionMode mode,
      JutificationSkolemMode skolemMode = JutificationSkolemMode::First,
      bool rlvOrder = false)
  {
    teardown();
    d_opts.write_decision().decision = mode;
    d_opts.write_decision().jhSkolem = skolemMode;
    d_opts.write_decision().jhRlvOrder = rlvOrder;
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->finishInit(nullptr);
    // As the solver does: decision level 0 is SAT context level 1.
    d_env->getUserContext()->push();
    d_env->getContext()->push();
    d_sat = std::make_unique<AssignedSatSolver>(d_env->getContext());
    d_cnf = std::make_unique<prop::CnfStream>(
        *d_env, d_sat.get(), &d_registrar, d_env->getUserContext());
    if (mode == DecisionMode::Internal)
    {
      d_engine = std::make_unique<decision::DecisionEngineEmpty>(*d_env);
    }
    else
    {
      d_engine = std::make_unique<decision::JustificationStrategy>(
          *d_env, d_sat.get(), d_cnf.get());
    }
  }

  /** Gives f's atoms literals and files f as an input formula. */
  void assertInput(const Node& f)
  {
    d_cnf->convertAndAssert(f, false, false);
    d_engine->addAssertions({f});
  }
  void assertLocal(const Node& f)
  {
    d_cnf->convertAndAssert(f, false, false);
    d_engine->addLocalAssertions({f});
  }

  /** The next proposal; stop reports whether the engine stopped the search. */
  SatLiteral next(bool& stop)
  {
    stop = false;
    return d_engine->getNext(stop);
  }
  /** The next proposal, which must not stop the search. */
  SatLiteral next()
  {
    bool stop = false;
    SatLiteral l = d_engine->getNext(stop);
    EXPECT_FALSE(stop);
    return l;
  }
  SatLiteral lit(const Node& n) { return d_cnf->getLiteral(n); }
  /** Opens a decision level, as the SAT solver does after deciding l. */
  void decide(SatLiteral l)
  {
    d_env->getContext()->push();
    d_sat->assign(l);
  }
  void backtrack() { d_env->getContext()->pop(); }
  int64_t stat(const std::string& name)
  {
    const StatisticBaseValue* v = d_env->getStatisticsRegistry().get(name);
    EXPECT_NE(v, nullptr) << name;
    return v == nullptr ? -1 : std::get<int64_t>(v->getViewer());
  }

  Node mkNot(Node a) { return d_nm.mkNode(kind::NOT, a); }
  Node mkAnd(Node a, Node b) { return d_nm.mkNode(kind::AND, a, b); }
  Node mkOr(Node a, Node b) { return d_nm.mkNode(kind::OR, a, b); }
  Node mkIte(Node c, Node t, Node e) { return d_nm.mkNode(kind::ITE, c, t, e); }
  Node p() { return d_atoms[0]; }
  Node q() { return d_atoms[1]; }
  Node r() { return d_atoms[2]; }
  Node s() { return d_atoms[3]; }

  NodeManager d_nm;
  Options d_opts;
  std::vector<Node> d_atoms;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<AssignedSatSolver> d_sat;
  NullRegistrar d_registrar;
  std::unique_ptr<prop::CnfStream> d_cnf;
  std::unique_ptr<decision::DecisionEngine> d_engine;
};

TEST_F(JustificationStrategyTest, internalModeLeavesEveryDecisionToTheSatSolver)
{
  makeEngine(DecisionMode::Internal);
  d_engine->addAssertions({mkOr(p(), q())});
  bool stop = true;
  EXPECT_EQ(next(stop), prop::undefSatLiteral);
  EXPECT_FALSE(stop);
  EXPECT_FALSE(d_engine->isDone());
}

TEST_F(JustificationStrategyTest, literalsAreNotFiledSoTheSearchMayStop)
{
  makeEngine(DecisionMode::Justification);
  assertInput(p());
  assertInput(mkNot(q()));
  bool stop = false;
  EXPECT_EQ(next(stop), prop::undefSatLiteral);
  EXPECT_TRUE(stop);
  EXPECT_TRUE(d_engine->isDone());
  EXPECT_EQ(stat("JustifyStrategy::MaxAssertionsSize"), 0);
}

TEST_F(JustificationStrategyTest, conjunctionsAndNegatedDisjunctionsAreSplit)
{
  // (and p (or q r)) files (or q r), whose walk wants q true;
  // (not (or p (and q r))) files (not (and q r)), whose walk wants q false.
  struct Case
  {
    Node d_formula;
    bool d_negated;
  };
  for (const Case& c :
       {Case{mkAnd(p(), mkOr(q(), r())), false},
        Case{mkNot(mkOr(p(), mkAnd(q(), r()))), true}})
  {
    makeEngine(DecisionMode::Justification);
    assertInput(c.d_formula);
    EXPECT_EQ(stat("JustifyStrategy::MaxAssertionsSize"), 1) << c.d_formula;
    EXPECT_EQ(next(), c.d_negated ? ~lit(q()) : lit(q())) << c.d_formula;
  }
}

TEST_F(JustificationStrategyTest, iteWantsTheConditionTowardsTheKnownBranch)
{
  Node cond = d_atoms[4];
  Node thenF = d_atoms[5];
  Node elseF = d_atoms[6];
  makeEngine(DecisionMode::Justification);
  assertInput(mkIte(cond, thenF, elseF));
  d_sat->assign(lit(thenF));
  EXPECT_EQ(next(), lit(cond));
  makeEngine(DecisionMode::Justification);
  assertInput(mkIte(cond, thenF, elseF));
  d_sat->assign(lit(elseF));
  EXPECT_EQ(next(), ~lit(cond));
}

TEST_F(JustificationStrategyTest, aFormulaAlreadyTrueNeedsNoDecision)
{
  makeEngine(DecisionMode::Justification);
  assertInput(mkOr(p(), q()));
  d_sat->assign(lit(q()));
  bool stop = false;
  EXPECT_EQ(next(stop), prop::undefSatLiteral);
  EXPECT_TRUE(stop);
  EXPECT_EQ(stat("JustifyStrategy::StatusNoDecision"), 1);
  EXPECT_EQ(stat("JustifyStrategy::StatusDecision"), 0);
}

TEST_F(JustificationStrategyTest, decisionsResumeTheWalkWhereItStopped)
{
  makeEngine(DecisionMode::Justification);
  assertInput(mkOr(mkAnd(p(), q()), r()));
  assertInput(mkOr(s(), p()));
  EXPECT_EQ(next(), lit(p()));
  decide(lit(p()));
  EXPECT_EQ(next(), lit(q()));
  decide(lit(q()));
  // The first formula is justified; the second is already true.
  bool stop = false;
  EXPECT_EQ(next(stop), prop::undefSatLiteral);
  EXPECT_TRUE(stop);
  EXPECT_EQ(stat("JustifyStrategy::StatusDecision"), 1);
  EXPECT_EQ(stat("JustifyStrategy::StatusNoDecision"), 1);
  EXPECT_EQ(stat("JustifyStrategy::MaxStackSize"), 2);
}

TEST_F(JustificationStrategyTest, undoneDecisionsAreProposedAgain)
{
  makeEngine(DecisionMode::Justification);
  assertInput(mkOr(mkAnd(p(), q()), r()));
  EXPECT_EQ(next(), lit(p()));
  decide(lit(p()));
  EXPECT_EQ(next(), lit(q()));
  // Backtracking over p leaves it unassigned: the walk starts again.
  backtrack();
  EXPECT_EQ(next(), lit(p()));
  // A learned clause assigns p the other way at this level: the
  // conjunction is false, so the disjunction needs r.
  d_sat->assign(~lit(p()));
  EXPECT_EQ(next(), lit(r()));
  EXPECT_FALSE(d_engine->isDone());
}

TEST_F(JustificationStrategyTest, stopOnlyModeProposesNothingButStops)
{
  makeEngine(DecisionMode::Stoponly);
  assertInput(mkOr(p(), q()));
  bool stop = true;
  EXPECT_EQ(next(stop), prop::undefSatLiteral);
  EXPECT_FALSE(stop);
  // The SAT solver decides q itself; the walk starts again and finds the
  // formula true.
  decide(lit(q()));
  EXPECT_EQ(next(stop), prop::undefSatLiteral);
  EXPECT_TRUE(stop);
  EXPECT_TRUE(d_engine->isDone());
  EXPECT_EQ(stat("JustifyStrategy::StatusDecision"), 1);
}

TEST_F(JustificationStrategyTest, skolemDefinitionsFirstOrLast)
{
  for (JutificationSkolemMode mode :
       {JutificationSkolemMode::First, JutificationSkolemMode::Last})
  {
    makeEngine(DecisionMode::Justification, mode);
    assertInput(mkOr(p(), q()));
    assertLocal(mkOr(r(), s()));
    EXPECT_EQ(stat("JustifyStrategy::MaxSkolemDefsSize"), 1);
    bool first = mode == JutificationSkolemMode::First;
    SatLiteral l = next();
    EXPECT_EQ(l, first ? lit(r()) : lit(p()));
    decide(l);
    EXPECT_EQ(next(), first ? lit(p()) : lit(r()));
  }
}

TEST_F(JustificationStrategyTest, backtrackedFormulasComeFirstInTheDynamicOrder)
{
  makeEngine(DecisionMode::Justification, JutificationSkolemMode::First, true);
  Node f1 = mkOr(p(), q());
  Node f2 = mkOr(r(), s());
  assertInput(f1);
  assertInput(f2);
  EXPECT_EQ(next(), lit(p()));
  decide(lit(p()));
  EXPECT_EQ(next(), lit(r()));
  decide(lit(r()));
  // Back to before f2 was taken, with f1 current again on the stack.
  backtrack();
  backtrack();
  EXPECT_EQ(next(), lit(p()));
  EXPECT_EQ(stat("JustifyStrategy::StatusBacktrack"), 1);
  d_sat->assign(~lit(p()));
  EXPECT_EQ(next(), lit(q()));
  decide(lit(q()));
  // f2, notified BACKTRACK, is read before the static order resumes.
  EXPECT_EQ(next(), lit(r()));
}

TEST_F(JustificationStrategyTest, cacheFollowsTheSatContext)
{
  makeEngine(DecisionMode::Justification);
  assertInput(mkOr(p(), q()));
  decision::JustifyCache cache(d_env->getContext(), d_sat.get(), d_cnf.get());
  EXPECT_EQ(cache.lookupValue(mkNot(p())), prop::SAT_VALUE_UNKNOWN);
  EXPECT_FALSE(cache.hasValue(p()));
  decide(lit(p()));
  EXPECT_EQ(cache.lookupValue(mkNot(p())), prop::SAT_VALUE_FALSE);
  EXPECT_TRUE(cache.hasValue(p()));
  // A connective has a value only once settled, whatever its arguments.
  EXPECT_EQ(cache.lookupValue(mkOr(p(), q())), prop::SAT_VALUE_UNKNOWN);
  backtrack();
  EXPECT_FALSE(cache.hasValue(p()));
  EXPECT_EQ(cache.lookupValue(p()), prop::SAT_VALUE_UNKNOWN);
}

}  // namespace tovra::internal::test
