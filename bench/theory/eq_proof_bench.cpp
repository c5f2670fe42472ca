// Proofs of the equality engine's chain benchmark: a_0 = a_1, ..., a_{n-1} =
// a_n asserted as reasons of their own, then f(a_0) = f(a_n) explained with
// a proof by the proof-producing equality engine, the proof built, printed as
// an S-expression and freed. Everything runs on a thread whose stack is
// 512 KiB, as a JVM thread may have: every step is iterative. The phases
// are timed apart (seconds per phase) and the steps of the proof counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

#include "../../test/unit/small_stack.h"
#include "../proof_steps.h"
#include "context/context.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_node_to_sexpr.h"
#include "smt/env.h"
#include "theory/booleans/proof_checker.h"
#include "theory/builtin/proof_checker.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/proof_eq_engine.h"
#include "theory/uf/uf_proof_rule_checker.h"

namespace tovra::internal {
namespace {

/** A stream buffer that only counts the characters written to it. */
class CountingBuf : public std::streambuf
{
 public:
  size_t d_count = 0;

 protected:
  int overflow(int c) override
  {
    ++d_count;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override
  {
    d_count += static_cast<size_t>(n);
    return n;
  }
};

struct ChainJob
{
  size_t d_length;
  bool d_ok = false;
  double d_explain = 0;
  double d_build = 0;
  double d_print = 0;
  double d_free = 0;
  size_t d_steps = 0;
  size_t d_chars = 0;
};

void runChain(ChainJob& job)
{
  NodeManager nm;
  Options opts;
  Env env(&nm, &opts);
  ProofChecker checker(
      env.getStatisticsRegistry(), options::ProofCheckMode::None, 0, nullptr);
  theory::builtin::BuiltinProofRuleChecker builtin(&nm, env.getRewriter(), env);
  theory::booleans::BoolProofRuleChecker booleans(&nm);
  theory::uf::UfProofRuleChecker uf(&nm);
  builtin.registerTo(&checker);
  booleans.registerTo(&checker);
  uf.registerTo(&checker);
  ProofNodeManager pnm(
      &nm, options::ProofCheckMode::None, env.getRewriter(), &checker);
  env.setProofNodeManager(&pnm);
  env.finishInit(nullptr);
  {
    theory::eq::EqualityEngine ee(env, env.getContext(), "bench", true);
    ee.addFunctionKind(kind::APPLY_UF);
    auto pfee = std::make_unique<theory::eq::ProofEqEngine>(env, ee);
    TypeNode u = nm.mkSort("U");
    Node f = nm.mkVar("f", nm.mkFunctionType({u}, u));
    std::vector<Node> cs;
    for (size_t i = 0; i <= job.d_length; ++i)
    {
      cs.push_back(nm.mkVar(u));
    }
    std::vector<Node> eqs;
    for (size_t i = 0; i < job.d_length; ++i)
    {
      eqs.push_back(cs[i].eqNode(cs[i + 1]));
      ee.assertEquality(eqs.back(), true, eqs.back());
    }
    Node first = nm.mkNode(kind::APPLY_UF, {f, cs.front()});
    Node last = nm.mkNode(kind::APPLY_UF, {f, cs.back()});
    ee.addTerm(first);
    ee.addTerm(last);
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from) {
      return std::chrono::duration<double>(Clock::now() - from).count();
    };
    Clock::time_point t = Clock::now();
    TrustNode exp = pfee->explain(first.eqNode(last));
    job.d_explain = seconds(t);
    t = Clock::now();
    std::shared_ptr<ProofNode> pf = pfee->getProofFor(exp.getProven());
    job.d_build = seconds(t);
    if (pf == nullptr || pf->getResult() != exp.getProven())
    {
      return;
    }
    job.d_steps = countSteps(pf.get());
    t = Clock::now();
    {
      CountingBuf buf;
      std::ostream out(&buf);
      ProofNodeToSExpr pnts(&nm);
      out << pnts.convertToSExpr(pf.get());
      job.d_chars = buf.d_count;
    }
    job.d_print = seconds(t);
    // The proof is stored by the engine too: it goes with the engine.
    t = Clock::now();
    pf.reset();
    exp = TrustNode::null();
    pfee.reset();
    job.d_free = seconds(t);
    job.d_ok = true;
  }
}

void BM_ChainProofSmallStack(benchmark::State& state)
{
  ChainJob job{static_cast<size_t>(state.range(0))};
  for (auto _ : state)
  {
    job = ChainJob{static_cast<size_t>(state.range(0))};
    test::runOnSmallStack([&job] { runChain(job); }, 512 * 1024);
    if (!job.d_ok)
    {
      state.SkipWithError("no proof of the chain's congruence");
      break;
    }
  }
  state.counters["explain_s"] = job.d_explain;
  state.counters["build_s"] = job.d_build;
  state.counters["print_s"] = job.d_print;
  state.counters["free_s"] = job.d_free;
  state.counters["steps"] = static_cast<double>(job.d_steps);
  state.counters["chars"] = static_cast<double>(job.d_chars);
}
BENCHMARK(BM_ChainProofSmallStack)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal
