// The term database over N terms f(a_i, b_j) whose arguments fall into a
// few equivalence classes: filing terms, the per-round reset and
// congruence index (per term, expected flat as N grows), congruent-term
// lookups, and instantiations that are new or duplicates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "options/options_public.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/ee/equality_engine.h"
#include "theory/output_channel.h"
#include "theory/quantifiers/instantiate.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "theory/valuation.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::quantifiers {
namespace {

/** Drops everything the theory sends. */
class NullOutputChannel : public OutputChannel
{
 public:
  explicit NullOutputChannel(StatisticsRegistry& sr)
      : OutputChannel(sr, nullptr, THEORY_QUANTIFIERS)
  {
  }
  void safePoint(Resource) override {}
  void spendResource(Resource) override {}
  void lemma(TNode, InferenceId, LemmaProperty) override {}
  void trustedLemma(TrustNode, InferenceId, LemmaProperty) override {}
};

/** A quantifiers theory alone, over an equality engine of its own. */
class Setup
{
 public:
  explicit Setup(size_t n)
  {
    options::set(d_opts, "term-db-mode", "all");
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->getLogicInfo() = LogicInfo("UF");
    d_env->finishInit(nullptr);
    d_out = std::make_unique<NullOutputChannel>(d_env->getStatisticsRegistry());
    d_theory = std::make_unique<TheoryQuantifiers>(
        *d_env, *d_out, Valuation(nullptr));
    // Instances are rewritten: the rewriters of their theories are needed.
    Rewriter* rw = d_env->getRewriter();
    rw->registerTheoryRewriter(THEORY_BUILTIN, &d_builtinRewriter);
    rw->registerTheoryRewriter(THEORY_BOOL, &d_boolRewriter);
    rw->registerTheoryRewriter(THEORY_UF, &d_ufRewriter);
    rw->registerTheoryRewriter(THEORY_QUANTIFIERS,
                               d_theory->getTheoryRewriter());
    d_ee = std::make_unique<eq::EqualityEngine>(
        *d_env, d_env->getContext(), "bench", false);
    d_theory->setEqualityEngine(d_ee.get());
    TypeNode u = d_nm.mkSort("U");
    d_f = d_nm.mkVar("f", d_nm.mkFunctionType({u, u}, u));
    size_t side = static_cast<size_t>(std::sqrt(static_cast<double>(n)));
    for (size_t i = 0; i < side; ++i)
    {
      d_as.push_back(d_nm.mkVar(u));
      d_bs.push_back(d_nm.mkVar(u));
    }
    for (size_t i = 0; i < side; ++i)
    {
      for (size_t j = 0; j < side; ++j)
      {
        d_terms.push_back(d_nm.mkNode(kind::APPLY_UF, {d_f, d_as[i], d_bs[j]}));
      }
    }
    // Ten classes per argument position: most terms are congruent.
    for (const std::vector<Node>* args : {&d_as, &d_bs})
    {
      for (size_t i = 0; i < side; ++i)
      {
        d_ee->addTerm((*args)[i]);
        if (i >= 10)
        {
          Node eq = (*args)[i].eqNode((*args)[i % 10]);
          d_ee->assertEquality(eq, true, eq);
        }
      }
    }
  }

  TermDb* tdb() { return d_theory->getTermRegistry().getTermDatabase(); }
  QuantifiersInferenceManager& qim()
  {
    return *static_cast<QuantifiersInferenceManager*>(
        d_theory->getInferenceManager());
  }
  void fileAll()
  {
    for (const Node& t : d_terms)
    {
      d_ee->addTerm(t);
      tdb()->addTerm(t);
    }
  }

  NodeManager d_nm;
  Options d_opts;
  builtin::TheoryBuiltinRewriter d_builtinRewriter{&d_nm};
  booleans::TheoryBoolRewriter d_boolRewriter{&d_nm};
  uf::TheoryUfRewriter d_ufRewriter{&d_nm};
  std::unique_ptr<Env> d_env;
  std::unique_ptr<NullOutputChannel> d_out;
  std::unique_ptr<TheoryQuantifiers> d_theory;
  std::unique_ptr<eq::EqualityEngine> d_ee;
  Node d_f;
  std::vector<Node> d_as;
  std::vector<Node> d_bs;
  std::vector<Node> d_terms;
};

void BM_FileTerms(benchmark::State& state)
{
  Setup s(static_cast<size_t>(state.range(0)));
  context::Context* c = s.d_env->getContext();
  for (auto _ : state)
  {
    c->push();
    for (const Node& t : s.d_terms)
    {
      s.tdb()->addTerm(t);
    }
    c->pop();
  }
  state.SetItemsProcessed(state.iterations() * s.d_terms.size());
}
BENCHMARK(BM_FileTerms)->RangeMultiplier(10)->Range(10000, 1000000);

void BM_ResetAndCongruenceIndex(benchmark::State& state)
{
  Setup s(static_cast<size_t>(state.range(0)));
  s.d_env->getContext()->push();
  s.fileAll();
  // Each round starts again from the terms as filed: the inactive marks
  // that the index makes are taken back.
  for (auto _ : state)
  {
    s.d_env->getContext()->push();
    s.tdb()->reset(Theory::EFFORT_FULL);
    benchmark::DoNotOptimize(s.tdb()->getTermArgTrie(s.d_f));
    s.d_env->getContext()->pop();
  }
  state.SetItemsProcessed(state.iterations() * s.d_terms.size());
}
BENCHMARK(BM_ResetAndCongruenceIndex)->RangeMultiplier(10)->Range(10000, 1000000);

void BM_CongruentTermLookup(benchmark::State& state)
{
  Setup s(static_cast<size_t>(state.range(0)));
  s.fileAll();
  s.tdb()->reset(Theory::EFFORT_FULL);
  s.tdb()->getTermArgTrie(s.d_f);
  size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(
        s.tdb()->getCongruentTerm(s.d_f, s.d_terms[i]));
    i = (i + 1) % s.d_terms.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CongruentTermLookup)->RangeMultiplier(10)->Range(10000, 1000000);

void BM_AddInstantiation(benchmark::State& state)
{
  bool duplicates = state.range(1) != 0;
  Setup s(static_cast<size_t>(state.range(0)));
  NodeManager& nm = s.d_nm;
  TypeNode u = s.d_as[0].getType();
  Node x = NodeManager::mkBoundVar("x", u);
  Node y = NodeManager::mkBoundVar("y", u);
  Node p = nm.mkVar("P", nm.mkPredicateType({u, u}));
  Node q = nm.mkNode(kind::FORALL,
                     nm.mkNode(kind::BOUND_VAR_LIST, {x, y}),
                     nm.mkNode(kind::APPLY_UF, {p, x, y}));
  Instantiate* inst = s.qim().getInstantiate();
  size_t side = s.d_as.size();
  if (duplicates)
  {
    for (size_t k = 0; k < side * side; ++k)
    {
      std::vector<Node> terms{s.d_as[k / side], s.d_bs[k % side]};
      inst->addInstantiation(q, terms, InferenceId::QUANTIFIERS_INST_ENUM);
    }
    s.qim().clearPending();
  }
  size_t k = 0;
  size_t added = 0;
  for (auto _ : state)
  {
    std::vector<Node> terms{s.d_as[(k / side) % side], s.d_bs[k % side]};
    added += inst->addInstantiation(
        q, terms, InferenceId::QUANTIFIERS_INST_ENUM);
    if (++k % 4096 == 0)
    {
      s.qim().clearPending();
    }
    if (!duplicates && k % (side * side) == 0)
    {
      // Every vector was used: go on with a formula of its own.
      p = nm.mkVar("P", p.getType());
      q = nm.mkNode(
          kind::FORALL, q[0], nm.mkNode(kind::APPLY_UF, {p, x, y}));
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["added"] = static_cast<double>(added);
}
BENCHMARK(BM_AddInstantiation)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1});

}  // namespace
}  // namespace tovra::internal::theory::quantifiers
