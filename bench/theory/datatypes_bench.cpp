// The datatypes solver and term layer on inputs as large or as deep as the
// problems they stand for:
// - a chain x0 = cons(b, x1), ..., x(n-1) = cons(b, xn) of 100,000 list
//   equalities, open (sat) and closed into a cycle (unsat), also solved on
//   a thread whose stack is 512 KiB, as a JVM thread may have;
// - rewriting a list constant of 100,000 elements;
// - bisimilarity on a shared codatatype graph x_i = c(e, x(i+1), x(i+1)) of
//   depth 30, closed into a cycle and kept apart (unsat), or open (sat).
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/rewriter.h"
#include "tovra/tovra.h"

namespace {

using namespace tovra;

/**
 * The datatype name with the constructor c(e: Bool, r1 .. rk: name), k =
 * selfArgs, after a constructor nil without arguments when withNil.
 */
Sort mkChainSort(TermManager& tm,
                 const std::string& name,
                 bool isCo,
                 bool withNil,
                 size_t selfArgs)
{
  DatatypeDecl decl = tm.mkDatatypeDecl(name, isCo);
  if (withNil)
  {
    decl.addConstructor(tm.mkDatatypeConstructorDecl("nil"));
  }
  DatatypeConstructorDecl c = tm.mkDatatypeConstructorDecl("c");
  c.addSelector("e", tm.getBooleanSort());
  for (size_t i = 0; i < selfArgs; ++i)
  {
    c.addSelectorSelf("r" + std::to_string(i));
  }
  decl.addConstructor(c);
  return tm.mkDatatypeSort(decl);
}

/**
 * Asserts x_i = c(b, x(i+1), ..., x(i+1)) for i < n; closed, x_n is x_0.
 * Returns x_0 .. x_n.
 */
std::vector<Term> assertChain(
    TermManager& tm, Solver& slv, const Sort& s, size_t n, bool closed)
{
  const Datatype dt = s.getDatatype();
  DatatypeConstructor c = dt[dt.getNumConstructors() - 1];
  Term b = tm.mkConst(tm.getBooleanSort(), "b");
  std::vector<Term> xs;
  for (size_t i = 0; i <= n; ++i)
  {
    xs.push_back(tm.mkConst(s, "x" + std::to_string(i)));
  }
  for (size_t i = 0; i < n; ++i)
  {
    Term next = closed && i + 1 == n ? xs[0] : xs[i + 1];
    std::vector<Term> args{c.getTerm(), b};
    args.insert(args.end(), c.getNumSelectors() - 1, next);
    slv.assertFormula(tm.mkTerm(
        Kind::EQUAL, {xs[i], tm.mkTerm(Kind::APPLY_CONSTRUCTOR, args)}));
  }
  return xs;
}

/** The answer of a chain of n list equalities, closed into a cycle or not. */
Result solveChain(size_t n, bool closed)
{
  TermManager tm;
  Solver slv(tm);
  slv.setLogic("QF_DT");
  assertChain(tm, slv, mkChainSort(tm, "list", false, true, 1), n, closed);
  return slv.checkSat();
}

void BM_ListChain(benchmark::State& state)
{
  bool closed = state.range(1) != 0;
  for (auto _ : state)
  {
    Result r = solveChain(static_cast<size_t>(state.range(0)), closed);
    if (closed ? !r.isUnsat() : !r.isSat())
    {
      state.SkipWithError("wrong answer");
    }
  }
}
BENCHMARK(BM_ListChain)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

struct ChainJob
{
  size_t d_n;
  bool d_closed;
  bool d_ok;
};

void* runChainJob(void* arg)
{
  ChainJob* job = static_cast<ChainJob*>(arg);
  Result r = solveChain(job->d_n, job->d_closed);
  job->d_ok = job->d_closed ? r.isUnsat() : r.isSat();
  return nullptr;
}

void BM_ListChainSmallStack(benchmark::State& state)
{
  for (auto _ : state)
  {
    ChainJob job{static_cast<size_t>(state.range(0)), state.range(1) != 0, false};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    if (pthread_create(&thread, &attr, runChainJob, &job) != 0)
    {
      state.SkipWithError("no thread");
      break;
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    if (!job.d_ok)
    {
      state.SkipWithError("wrong answer");
    }
  }
}
BENCHMARK(BM_ListChainSmallStack)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RewriteListConstant(benchmark::State& state)
{
  using namespace tovra::internal;
  for (auto _ : state)
  {
    state.PauseTiming();
    {
      NodeManager nm;
      Options opts;
      Env env(&nm, nullptr);
      theory::datatypes::DatatypesRewriter rw(&nm, nullptr, opts);
      theory::booleans::TheoryBoolRewriter boolRw(&nm);
      theory::builtin::TheoryBuiltinRewriter builtinRw(&nm);
      env.getRewriter()->registerTheoryRewriter(theory::THEORY_DATATYPES, &rw);
      env.getRewriter()->registerTheoryRewriter(theory::THEORY_BOOL, &boolRw);
      env.getRewriter()->registerTheoryRewriter(theory::THEORY_BUILTIN,
                                                &builtinRw);
      DType d("blist");
      d.addConstructor(std::make_shared<DTypeConstructor>("nil"));
      auto c = std::make_shared<DTypeConstructor>("cons");
      c->addArg("head", nm.booleanType());
      c->addArgSelf("tail");
      d.addConstructor(c);
      TypeNode t = nm.mkDatatypeType(d);
      const DType& dt = t.getDType();
      Node l = nm.mkNode(kind::APPLY_CONSTRUCTOR, dt[0].getConstructor());
      for (int64_t i = 0; i < state.range(0); ++i)
      {
        l = nm.mkNode(kind::APPLY_CONSTRUCTOR,
                      dt[1].getConstructor(),
                      nm.mkConst(i % 2 == 0),
                      l);
      }
      state.ResumeTiming();
      benchmark::DoNotOptimize(env.getRewriter()->rewrite(l));
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RewriteListConstant)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SharedCodatatypeGraph(benchmark::State& state)
{
  bool closed = state.range(1) != 0;
  for (auto _ : state)
  {
    TermManager tm;
    Solver slv(tm);
    slv.setLogic("QF_DT");
    size_t depth = static_cast<size_t>(state.range(0));
    std::vector<Term> xs = assertChain(
        tm, slv, mkChainSort(tm, "tree", true, false, 2), depth, closed);
    // Closed, every x_i is one infinite tree: keeping two apart fails.
    slv.assertFormula(tm.mkTerm(Kind::DISTINCT, {xs[0], xs[depth / 2]}));
    Result r = slv.checkSat();
    if (closed ? !r.isUnsat() : !r.isSat())
    {
      state.SkipWithError("wrong answer");
    }
  }
}
BENCHMARK(BM_SharedCodatatypeGraph)
    ->Args({30, 0})
    ->Args({30, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
