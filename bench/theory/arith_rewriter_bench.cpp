// The arithmetic rewriter on the paths every query takes: random linear
// atoms (atoms per second), one sum of 100,000 summands over 1,000
// repeated monomials, the product of two sums of 60 terms, and polynomial
// normal forms of equal polynomials written differently. Each rewrite
// runs on a fresh node manager, since rewrite results are cached on nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/rewriter.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith {
namespace {

/** A node manager with an environment whose rewriter knows arithmetic. */
struct Fixture
{
  explicit Fixture(size_t numVars)
      : d_env(&d_nm, nullptr),
        d_opElim(d_env),
        d_arith(&d_nm, d_opElim),
        d_bool(&d_nm),
        d_builtin(&d_nm)
  {
    d_env.getRewriter()->registerTheoryRewriter(THEORY_ARITH, &d_arith);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_BOOL, &d_bool);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_BUILTIN, &d_builtin);
    for (size_t i = 0; i < numVars; i++)
    {
      d_vars.push_back(d_nm.mkVar("x" + std::to_string(i), d_nm.integerType()));
    }
  }
  Node rewrite(const Node& n) { return d_env.getRewriter()->rewrite(n); }
  Node coeff(int64_t c) { return d_nm.mkConstInt(Rational(c)); }
  /** c_1 x_i1 + ... + c_n x_in with coefficients in [-9, 9]. */
  Node randomSum(std::mt19937& rng, size_t n)
  {
    std::uniform_int_distribution<size_t> var(0, d_vars.size() - 1);
    std::uniform_int_distribution<int64_t> c(-9, 9);
    std::vector<Node> summands;
    for (size_t i = 0; i < n; i++)
    {
      summands.push_back(d_nm.mkNode(kind::MULT, coeff(c(rng)), d_vars[var(rng)]));
    }
    return d_nm.mkNode(kind::ADD, summands);
  }

  NodeManager d_nm;
  Env d_env;
  OperatorElim d_opElim;
  ArithRewriter d_arith;
  booleans::TheoryBoolRewriter d_bool;
  builtin::TheoryBuiltinRewriter d_builtin;
  std::vector<Node> d_vars;
};

void BM_RandomLinearAtoms(benchmark::State& state)
{
  const size_t numAtoms = 1000;
  const Kind kinds[] = {kind::LEQ, kind::LT, kind::GEQ, kind::GT, kind::EQUAL};
  std::mt19937 rng(42);
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>(20);
    std::vector<Node> atoms;
    for (size_t i = 0; i < numAtoms; i++)
    {
      atoms.push_back(f->d_nm.mkNode(
          kinds[i % 5], f->randomSum(rng, 5), f->coeff(int64_t(i % 17) - 8)));
    }
    state.ResumeTiming();
    for (const Node& a : atoms)
    {
      benchmark::DoNotOptimize(f->rewrite(a));
    }
    state.PauseTiming();
    atoms.clear();
    f.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * numAtoms);
}
BENCHMARK(BM_RandomLinearAtoms)->Unit(benchmark::kMillisecond);

void BM_LargeSumRepeatedMonomials(benchmark::State& state)
{
  std::mt19937 rng(7);
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>(1000);
    Node sum = f->randomSum(rng, 100000);
    state.ResumeTiming();
    benchmark::DoNotOptimize(f->rewrite(sum));
    state.PauseTiming();
    sum = Node::null();
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LargeSumRepeatedMonomials)->Unit(benchmark::kMillisecond);

void BM_ProductOfTwoSums(benchmark::State& state)
{
  std::mt19937 rng(11);
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>(120);
    std::vector<Node> a(f->d_vars.begin(), f->d_vars.begin() + 60);
    std::vector<Node> b(f->d_vars.begin() + 60, f->d_vars.end());
    Node prod = f->d_nm.mkNode(kind::MULT,
                               f->d_nm.mkNode(kind::ADD, a),
                               f->d_nm.mkNode(kind::ADD, b));
    state.ResumeTiming();
    benchmark::DoNotOptimize(f->rewrite(prod));
    state.PauseTiming();
    a.clear();
    b.clear();
    prod = Node::null();
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProductOfTwoSums)->Unit(benchmark::kMillisecond);

void BM_PolyNormEqualPolynomials(benchmark::State& state)
{
  // (x0 + ... + x29)(x30 + ... + x59) against its expansion written from
  // the last product to the first.
  Fixture f(60);
  std::vector<Node> a(f.d_vars.begin(), f.d_vars.begin() + 30);
  std::vector<Node> b(f.d_vars.begin() + 30, f.d_vars.end());
  Node prod = f.d_nm.mkNode(
      kind::MULT, f.d_nm.mkNode(kind::ADD, a), f.d_nm.mkNode(kind::ADD, b));
  std::vector<Node> expanded;
  for (size_t i = b.size(); i > 0; i--)
  {
    for (size_t j = a.size(); j > 0; j--)
    {
      expanded.push_back(f.d_nm.mkNode(kind::MULT, b[i - 1], a[j - 1]));
    }
  }
  Node exp = f.d_nm.mkNode(kind::ADD, expanded);
  for (auto _ : state)
  {
    bool eq = PolyNorm::isArithPolyNorm(prod, exp);
    if (!eq)
    {
      state.SkipWithError("the forms differ");
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PolyNormEqualPolynomials)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovra::internal::theory::arith
