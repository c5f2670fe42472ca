// The simplex machinery on random sparse tableaux: 1,000 and 20,000 rows of
// 5 to 10 entries over as many original variables, with small coefficients
// (-9 to 9) or large ones (fractions of 30-bit numbers, whose products
// leave a machine word).
//
//   Pivot      pivots per second (a pivot and the pivot back, so that the
//              tableau keeps its density), with the multiply-adds a pivot
//              makes on the rows as a counter;
//   Update     assignment updates of non-basic variables per second (each
//              moves the basic variables of its column);
//   RowNumbers the multiply-adds of row arithmetic alone on the tableau's
//              own coefficients: with the Pivot counter it gives the share
//              of a pivot spent in number arithmetic;
//   FindModel  whole checks of a random feasible conjunction through the
//              solver: registration, then one dual simplex search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/linear_equality.h"
#include "theory/arith/linear/tableau.h"
#include "tovra/tovra.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {
namespace {

class ZeroDelta : public RationalCallBack
{
 public:
  Rational operator()() const override { return Rational(0); }
};

class IgnoreMoves : public ArithVarCallBack
{
 public:
  void operator()(ArithVar) override {}
};

Rational randomCoefficient(std::mt19937_64& rng, bool large)
{
  if (!large)
  {
    int64_t c = static_cast<int64_t>(rng() % 18) - 9;
    return Rational(c == 0 ? int64_t{1} : c);
  }
  int64_t n = static_cast<int64_t>(rng() % (1u << 30)) - (1 << 29);
  int64_t d = static_cast<int64_t>(rng() % (1u << 30)) + 1;
  return Rational(n == 0 ? int64_t{1} : n, d);
}

/** A tableau of random sparse rows s_r = sum of 5 to 10 originals. */
struct TableauFixture
{
  TableauFixture(size_t rows, bool large)
      : d_vars(&d_context, d_delta),
        d_stats(false, false, false),
        d_module(d_stats, d_vars, d_tableau, d_rowCounts, d_moves),
        d_rng(7)
  {
    for (size_t i = 0; i < rows; ++i)
    {
      d_originals.push_back(newVariable("x", false));
    }
    for (size_t r = 0; r < rows; ++r)
    {
      size_t k = 5 + d_rng() % 6;
      std::vector<ArithVar> vars;
      std::vector<Rational> coeffs;
      while (vars.size() < k)
      {
        ArithVar v = d_originals[d_rng() % rows];
        if (std::find(vars.begin(), vars.end(), v) == vars.end())
        {
          vars.push_back(v);
          coeffs.push_back(randomCoefficient(d_rng, large));
        }
      }
      ArithVar s = newVariable("s", true);
      d_tableau.addRow(s, coeffs, vars);
      d_module.trackRowIndex(d_tableau.basicToRowIndex(s));
      d_basics.push_back(s);
    }
  }

  ArithVar newVariable(const char* prefix, bool aux)
  {
    Node n = d_nm.mkVar(prefix + std::to_string(d_count++), d_nm.realType());
    ArithVar v = d_vars.allocate(n, aux);
    d_tableau.increaseSize();
    return v;
  }

  /** A random basic variable and a non-basic one of its row. */
  std::pair<ArithVar, ArithVar> randomPivot()
  {
    ArithVar b = d_basics[d_rng() % d_basics.size()];
    std::vector<ArithVar> row;
    for (auto i = d_tableau.getRowOf(b).begin(); !i.atEnd(); ++i)
    {
      if (i->getColVar() != b)
      {
        row.push_back(i->getColVar());
      }
    }
    return {b, row[d_rng() % row.size()]};
  }

  /** The multiply-adds of pivoting b with x: x's column times b's row. */
  uint64_t pivotWork(ArithVar b, ArithVar x) const
  {
    return uint64_t{d_tableau.getColLength(x)} * d_tableau.basicRowLength(b);
  }

  NodeManager d_nm;
  context::Context d_context;
  ZeroDelta d_delta;
  ArithVariables d_vars;
  Tableau d_tableau;
  StatisticsRegistry d_stats;
  DenseMap<BoundsInfo> d_rowCounts;
  IgnoreMoves d_moves;
  LinearEqualityModule d_module;
  std::mt19937_64 d_rng;
  std::vector<ArithVar> d_originals;
  std::vector<ArithVar> d_basics;
  size_t d_count = 0;
};

void BM_Pivot(benchmark::State& state)
{
  TableauFixture f(state.range(0), state.range(1) != 0);
  uint64_t work = 0;
  for (auto _ : state)
  {
    auto [b, x] = f.randomPivot();
    work += f.pivotWork(b, x);
    f.d_module.pivotAndUpdate(b, x, f.d_vars.getAssignment(b));
    work += f.pivotWork(x, b);
    f.d_module.pivotAndUpdate(x, b, f.d_vars.getAssignment(x));
  }
  state.SetItemsProcessed(2 * state.iterations());
  state.counters["multiplyAddsPerPivot"] =
      static_cast<double>(work) / (2.0 * state.iterations());
}
BENCHMARK(BM_Pivot)
    ->ArgsProduct({{1000, 20000}, {0, 1}})
    ->ArgNames({"rows", "large"});

void BM_Update(benchmark::State& state)
{
  TableauFixture f(state.range(0), state.range(1) != 0);
  std::vector<Rational> values;
  for (int i = 0; i < 64; ++i)
  {
    values.push_back(randomCoefficient(f.d_rng, state.range(1) != 0));
  }
  size_t i = 0;
  for (auto _ : state)
  {
    ArithVar x = f.d_originals[f.d_rng() % f.d_originals.size()];
    f.d_module.update(x, DeltaRational(values[i++ % values.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Update)
    ->ArgsProduct({{1000, 20000}, {0, 1}})
    ->ArgNames({"rows", "large"});

void BM_RowNumbers(benchmark::State& state)
{
  TableauFixture f(1000, state.range(0) != 0);
  std::vector<Rational> coeffs;
  for (ArithVar b : f.d_basics)
  {
    for (auto i = f.d_tableau.getRowOf(b).begin(); !i.atEnd(); ++i)
    {
      coeffs.push_back(i->getCoefficient());
    }
  }
  std::vector<Rational> sums(coeffs.begin(), coeffs.begin() + 64);
  size_t i = 0;
  for (auto _ : state)
  {
    // One entry of a row operation: entry += multiplier * buffer entry.
    Rational& into = sums[i % sums.size()];
    into += coeffs[i % coeffs.size()] * coeffs[(i * 7 + 3) % coeffs.size()];
    if (into.complexity() > 256)
    {
      into = coeffs[i % coeffs.size()];
    }
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RowNumbers)->Arg(0)->Arg(1)->ArgNames({"large"});

void BM_FindModel(benchmark::State& state)
{
  size_t n = state.range(0);
  std::mt19937_64 rng(11);
  for (auto _ : state)
  {
    state.PauseTiming();
    ::tovra::TermManager tm;
    ::tovra::Solver solver(tm);
    solver.setLogic("QF_LRA");
    ::tovra::Sort real = tm.getRealSort();
    std::vector<::tovra::Term> xs;
    std::vector<int64_t> point;
    for (size_t i = 0; i < n; ++i)
    {
      xs.push_back(tm.mkConst(real, "x" + std::to_string(i)));
      point.push_back(static_cast<int64_t>(rng() % 21) - 10);
      solver.assertFormula(tm.mkTerm(
          ::tovra::Kind::AND,
          {tm.mkTerm(::tovra::Kind::LEQ, {tm.mkReal(-10), xs.back()}),
           tm.mkTerm(::tovra::Kind::LEQ, {xs.back(), tm.mkReal(10)})}));
    }
    // Rows through a known point: feasible, each tight or nearly so.
    for (size_t r = 0; r < n; ++r)
    {
      std::vector<::tovra::Term> terms;
      int64_t value = 0;
      for (size_t k = 0, len = 3 + rng() % 3; k < len; ++k)
      {
        size_t v = rng() % n;
        int64_t c = static_cast<int64_t>(rng() % 9) - 4;
        c = c == 0 ? 1 : c;
        value += c * point[v];
        terms.push_back(tm.mkTerm(::tovra::Kind::MULT, {tm.mkReal(c), xs[v]}));
      }
      solver.assertFormula(tm.mkTerm(
          ::tovra::Kind::LEQ,
          {tm.mkTerm(::tovra::Kind::ADD, terms),
           tm.mkReal(value + static_cast<int64_t>(rng() % 2))}));
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(solver.checkSat());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindModel)->Arg(50)->Arg(100)->ArgNames({"rows"})->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal::theory::arith::linear
