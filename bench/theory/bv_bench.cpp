// The bit-vector theory on its two hot paths: bit-blasting atoms into the
// private SAT solver (a chain of 16 64-bit multiplications; a 64-bit
// division and remainder of the same operands), reporting the nodes of the
// definitions, the clauses and the clauses per second; and the rewriter on
// random terms over every operator (rewrites per second). Each iteration
// starts from a fresh node manager, since results are cached on nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"
#include "prop/sat_solver_factory.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/bv/bitblast/node_bitblaster.h"
#include "theory/bv/theory_bv_rewriter.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/bitvector.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace tovra::internal::theory::bv {
namespace {

/** Nothing to announce: the bit-blaster is driven directly. */
class NoRegistrar : public prop::Registrar
{
 public:
  void notifySatLiteral(Node) override {}
};

/** A node manager and an environment whose rewriter knows bit-vectors. */
struct Fixture
{
  Fixture()
      : d_env(&d_nm, nullptr),
        d_bool(&d_nm),
        d_builtin(&d_nm),
        d_bv(&d_nm),
        d_uf(&d_nm)
  {
    Rewriter* rw = d_env.getRewriter();
    rw->registerTheoryRewriter(THEORY_BOOL, &d_bool);
    rw->registerTheoryRewriter(THEORY_BUILTIN, &d_builtin);
    rw->registerTheoryRewriter(THEORY_BV, &d_bv);
    rw->registerTheoryRewriter(THEORY_UF, &d_uf);
  }
  Node var(const std::string& name, uint32_t w)
  {
    return d_nm.mkVar(name, d_nm.mkBitVectorType(w));
  }

  NodeManager d_nm;
  Env d_env;
  booleans::TheoryBoolRewriter d_bool;
  builtin::TheoryBuiltinRewriter d_builtin;
  TheoryBVRewriter d_bv;
  uf::TheoryUfRewriter d_uf;
};

/** The number of distinct nodes of n. */
size_t countNodes(TNode n)
{
  std::unordered_set<TNode> seen;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (seen.insert(cur).second)
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
  }
  return seen.size();
}

/** Bit-blasts the atoms into a private CaDiCaL as the solver does. */
/** Circuit nodes and clauses per iteration, and clauses per second. */
void reportSize(benchmark::State& state, size_t nodes, size_t clauses)
{
  state.counters["nodes"] = benchmark::Counter(
      static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["clauses"] = benchmark::Counter(
      static_cast<double>(clauses), benchmark::Counter::kAvgIterations);
  state.counters["clauses/s"] = benchmark::Counter(
      static_cast<double>(clauses), benchmark::Counter::kIsRate);
}

void bitblastIntoSat(Fixture& f,
                     const std::vector<Node>& atoms,
                     size_t& nodes,
                     size_t& clauses)
{
  StatisticsRegistry& stats = f.d_env.getStatisticsRegistry();
  std::unique_ptr<prop::SatSolver> sat(prop::SatSolverFactory::createCadical(
      f.d_env, stats, f.d_env.getResourceManager(), "bench::"));
  context::Context ctx;
  NoRegistrar registrar;
  prop::CnfStream cnf(f.d_env,
                      sat.get(),
                      &registrar,
                      &ctx,
                      prop::FormulaLitPolicy::MAP_ATOMS_ONLY,
                      "bench");
  NodeBitblaster bb(f.d_env, nullptr);
  for (const Node& a : atoms)
  {
    bb.bbAtom(a);
    Node def = bb.getStoredBBAtom(a);
    nodes += countNodes(def);
    cnf.convertAndAssert(def, false, false);
  }
  auto added = dynamic_cast<const StatisticBackedValue<int64_t>*>(
      stats.get("bench::cadical::clauses"));
  clauses += static_cast<size_t>(added->d_value);
  benchmark::DoNotOptimize(sat->solve());
}

void BM_MultiplicationChain(benchmark::State& state)
{
  size_t nodes = 0, clauses = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>();
    std::vector<Node> factors;
    for (size_t i = 0; i < 16; ++i)
    {
      factors.push_back(f->var("x" + std::to_string(i), 64));
    }
    // Each product feeds the next.
    Node prod = factors[0];
    for (size_t i = 1; i < 16; ++i)
    {
      prod = NodeManager::mkNode(kind::BITVECTOR_MULT, prod, factors[i]);
    }
    std::vector<Node> atoms{prod.eqNode(f->var("y", 64))};
    state.ResumeTiming();
    bitblastIntoSat(*f, atoms, nodes, clauses);
    state.PauseTiming();
    atoms.clear();
    prod = Node::null();
    factors.clear();
    f.reset();
    state.ResumeTiming();
  }
  reportSize(state, nodes, clauses);
}
BENCHMARK(BM_MultiplicationChain)->Unit(benchmark::kMillisecond);

void BM_DivisionAndRemainder(benchmark::State& state)
{
  size_t nodes = 0, clauses = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>();
    Node x = f->var("x", 64), y = f->var("y", 64);
    std::vector<Node> atoms{
        NodeManager::mkNode(kind::BITVECTOR_UDIV, x, y).eqNode(f->var("q", 64)),
        NodeManager::mkNode(kind::BITVECTOR_UREM, x, y).eqNode(f->var("r", 64))};
    state.ResumeTiming();
    bitblastIntoSat(*f, atoms, nodes, clauses);
    state.PauseTiming();
    atoms.clear();
    x = Node::null();
    y = Node::null();
    f.reset();
    state.ResumeTiming();
  }
  reportSize(state, nodes, clauses);
}
BENCHMARK(BM_DivisionAndRemainder)->Unit(benchmark::kMillisecond);

/** Random terms of width 8 over every operator, depth at most 4. */
class TermMaker
{
 public:
  TermMaker(Fixture& f, uint32_t seed) : d_f(f), d_rng(seed)
  {
    for (const char* n : {"a", "b", "c", "d"})
    {
      d_vars.push_back(f.var(n, 8));
    }
  }
  Node term(uint32_t depth)
  {
    static const Kind binary[] = {
        kind::BITVECTOR_AND,  kind::BITVECTOR_OR,   kind::BITVECTOR_XOR,
        kind::BITVECTOR_NAND, kind::BITVECTOR_NOR,  kind::BITVECTOR_XNOR,
        kind::BITVECTOR_ADD,  kind::BITVECTOR_SUB,  kind::BITVECTOR_MULT,
        kind::BITVECTOR_UDIV, kind::BITVECTOR_UREM, kind::BITVECTOR_SDIV,
        kind::BITVECTOR_SREM, kind::BITVECTOR_SMOD, kind::BITVECTOR_SHL,
        kind::BITVECTOR_LSHR, kind::BITVECTOR_ASHR};
    uint32_t choice = pick(depth == 0 ? 2 : 24);
    if (choice == 0)
    {
      return d_f.d_nm.mkConst(BitVector(8, pick(256)));
    }
    if (choice == 1)
    {
      return d_vars[pick(4)];
    }
    if (choice < 20)
    {
      return NodeManager::mkNode(binary[pick(17)], term(depth - 1), term(depth - 1));
    }
    Node t = term(depth - 1);
    switch (choice)
    {
      case 20: return NodeManager::mkNode(kind::BITVECTOR_NOT, t);
      case 21: return NodeManager::mkNode(kind::BITVECTOR_NEG, t);
      case 22:
        return NodeManager::mkNode(
            kind::BITVECTOR_CONCAT, utils::mkExtract(t, 3, 0), utils::mkExtract(t, 7, 4));
      default: return utils::mkSignExtend(utils::mkExtract(t, 4, 1), 4);
    }
  }

 private:
  uint32_t pick(uint32_t n)
  {
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(d_rng);
  }
  Fixture& d_f;
  std::mt19937 d_rng;
  std::vector<Node> d_vars;
};

void BM_RewriteRandomTerms(benchmark::State& state)
{
  const size_t numTerms = 2000;
  uint32_t seed = 1;
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>();
    std::vector<Node> terms;
    {
      TermMaker maker(*f, seed++);
      for (size_t i = 0; i < numTerms; ++i)
      {
        terms.push_back(NodeManager::mkNode(
            kind::BITVECTOR_ULT, maker.term(4), maker.term(4)));
      }
    }
    state.ResumeTiming();
    for (const Node& t : terms)
    {
      benchmark::DoNotOptimize(f->d_env.getRewriter()->rewrite(t));
    }
    state.PauseTiming();
    terms.clear();
    f.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * numTerms);
}
BENCHMARK(BM_RewriteRandomTerms)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal::theory::bv
