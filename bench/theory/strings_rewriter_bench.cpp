// The strings rewriter on its hot paths: rewriting 100,000 generated terms
// (nests of concatenation, substring, replacement, containment, index-of,
// character access and membership over ten variables and short constants)
// with cold and with warm rewrite caches, in terms per second; constant
// membership of words of 10^3 to 10^5 characters in a star, an
// intersection and a loop; and the first match in a word of 10^4
// characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/regexp_loop.h"
#include "smt/env.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/rewriter.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/strings_rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {
namespace {

/** A node manager with an environment whose rewriter knows strings. */
struct Fixture
{
  Fixture()
      : d_env(&d_nm, nullptr),
        d_opElim(d_env),
        d_arith(&d_nm, d_opElim),
        d_bool(&d_nm),
        d_builtin(&d_nm),
        d_uf(&d_nm),
        d_ae(&d_nm, nullptr, false),
        d_se(d_env.getRewriter(), d_ae),
        d_rw(&d_nm, d_ae, d_se, nullptr, 196608)
  {
    Rewriter* rr = d_env.getRewriter();
    rr->registerTheoryRewriter(THEORY_ARITH, &d_arith);
    rr->registerTheoryRewriter(THEORY_BOOL, &d_bool);
    rr->registerTheoryRewriter(THEORY_BUILTIN, &d_builtin);
    rr->registerTheoryRewriter(THEORY_UF, &d_uf);
    rr->registerTheoryRewriter(THEORY_STRINGS, &d_rw);
    for (int i = 0; i < 10; i++)
    {
      d_vars.push_back(d_nm.mkVar("x" + std::to_string(i), d_nm.stringType()));
    }
    for (const char* w : {"", "a", "b", "ab", "ba", "abc"})
    {
      d_words.push_back(d_nm.mkConst(String(w)));
    }
  }
  Node rewrite(const Node& n) { return d_env.getRewriter()->rewrite(n); }
  Node num(int64_t v) { return d_nm.mkConstInt(Rational(v)); }

  Node str(std::mt19937& rng, int d)
  {
    std::uniform_int_distribution<int> pick(0, 9);
    if (d == 0 || pick(rng) < 3)
    {
      return pick(rng) < 6 ? d_vars[pick(rng)] : d_words[pick(rng) % 6];
    }
    switch (pick(rng) % 4)
    {
      case 0: return d_nm.mkNode(kind::STRING_CONCAT, str(rng, d - 1), str(rng, d - 1));
      case 1:
        return d_nm.mkNode(
            kind::STRING_SUBSTR, str(rng, d - 1), integer(rng, d - 1), integer(rng, d - 1));
      case 2:
        return d_nm.mkNode(
            kind::STRING_REPLACE, str(rng, d - 1), str(rng, d - 1), str(rng, d - 1));
      default:
        return d_nm.mkNode(kind::STRING_CHARAT, str(rng, d - 1), integer(rng, d - 1));
    }
  }
  Node integer(std::mt19937& rng, int d)
  {
    std::uniform_int_distribution<int> pick(0, 3);
    if (d == 0 || pick(rng) == 0)
    {
      return num(pick(rng));
    }
    if (pick(rng) < 2)
    {
      return d_nm.mkNode(kind::STRING_LENGTH, str(rng, d - 1));
    }
    return d_nm.mkNode(
        kind::STRING_INDEXOF, str(rng, d - 1), str(rng, d - 1), integer(rng, d - 1));
  }
  Node formula(std::mt19937& rng, int d)
  {
    std::uniform_int_distribution<int> pick(0, 2);
    switch (pick(rng))
    {
      case 0:
        return d_nm.mkNode(kind::STRING_CONTAINS, str(rng, d), str(rng, d));
      case 1:
      {
        Node r = d_nm.mkNode(kind::REGEXP_STAR,
                             d_nm.mkNode(kind::STRING_TO_REGEXP, d_words[3]));
        return d_nm.mkNode(kind::STRING_IN_REGEXP, str(rng, d), r);
      }
      default: return str(rng, d).eqNode(str(rng, d));
    }
  }

  NodeManager d_nm;
  Env d_env;
  arith::OperatorElim d_opElim;
  arith::ArithRewriter d_arith;
  booleans::TheoryBoolRewriter d_bool;
  builtin::TheoryBuiltinRewriter d_builtin;
  uf::TheoryUfRewriter d_uf;
  ArithEntail d_ae;
  StringsEntail d_se;
  StringsRewriter d_rw;
  std::vector<Node> d_vars;
  std::vector<Node> d_words;
};

constexpr size_t s_numTerms = 100000;

std::vector<Node> makeTerms(Fixture& f)
{
  std::mt19937 rng(1);
  std::vector<Node> terms;
  for (size_t i = 0; i < s_numTerms; i++)
  {
    terms.push_back(f.formula(rng, 3));
  }
  return terms;
}

/** Rewrites with caches that start empty: a fresh node manager each time. */
void BM_RewriteCold(benchmark::State& state)
{
  for (auto _ : state)
  {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>();
    std::vector<Node> terms = makeTerms(*f);
    state.ResumeTiming();
    for (const Node& t : terms)
    {
      benchmark::DoNotOptimize(f->rewrite(t));
    }
    state.PauseTiming();
    terms.clear();
    f.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * s_numTerms);
}
BENCHMARK(BM_RewriteCold)->Unit(benchmark::kMillisecond)->Iterations(3);

/** The same terms rewritten again: every answer is in the caches. */
void BM_RewriteWarm(benchmark::State& state)
{
  Fixture f;
  std::vector<Node> terms = makeTerms(f);
  for (const Node& t : terms)
  {
    f.rewrite(t);
  }
  for (auto _ : state)
  {
    for (const Node& t : terms)
    {
      benchmark::DoNotOptimize(f.rewrite(t));
    }
  }
  state.SetItemsProcessed(state.iterations() * s_numTerms);
}
BENCHMARK(BM_RewriteWarm)->Unit(benchmark::kMillisecond);

/** A word of n characters of "ab" and "b" pieces. */
String makeWord(size_t n)
{
  std::mt19937 rng(2);
  std::string w;
  while (w.size() < n)
  {
    w += rng() % 2 ? "ab" : "b";
  }
  w.resize(n);
  if (w.back() == 'a')
  {
    w.back() = 'b';
  }
  return String(w);
}

/** (re.* (re.union (str.to_re "ab") (str.to_re "b"))), and its variants. */
Node starOfPieces(NodeManager& nm)
{
  Node u = nm.mkNode(kind::REGEXP_UNION,
                     nm.mkNode(kind::STRING_TO_REGEXP, nm.mkConst(String("ab"))),
                     nm.mkNode(kind::STRING_TO_REGEXP, nm.mkConst(String("b"))));
  return nm.mkNode(kind::REGEXP_STAR, u);
}

void BM_MembershipStar(benchmark::State& state)
{
  NodeManager nm;
  Node r = starOfPieces(nm);
  String w = makeWord(state.range(0));
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(RegExpEntail::testConstStringInRegExp(w, r));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MembershipStar)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();

void BM_MembershipIntersection(benchmark::State& state)
{
  NodeManager nm;
  Node r = starOfPieces(nm);
  Node any = nm.mkNode(kind::REGEXP_STAR,
                       NodeBuilder(&nm, kind::REGEXP_ALLCHAR).constructNode());
  Node endsB = nm.mkNode(
      kind::REGEXP_CONCAT,
      any,
      nm.mkNode(kind::STRING_TO_REGEXP, nm.mkConst(String("b"))));
  Node inter = nm.mkNode(kind::REGEXP_INTER, r, endsB);
  String w = makeWord(state.range(0));
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(RegExpEntail::testConstStringInRegExp(w, inter));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MembershipIntersection)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();

void BM_MembershipLoop(benchmark::State& state)
{
  NodeManager nm;
  Node body = starOfPieces(nm)[0];
  Node loop = nm.mkNode(nm.mkConst(RegExpLoop(1, 100000)), {body});
  String w = makeWord(state.range(0));
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(RegExpEntail::testConstStringInRegExp(w, loop));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MembershipLoop)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();

void BM_FirstMatch(benchmark::State& state)
{
  Fixture f;
  std::string w(state.range(0), 'b');
  w.back() = 'a';
  Node word = f.d_nm.mkConst(String(w));
  Node r = f.d_nm.mkNode(kind::STRING_TO_REGEXP, f.d_nm.mkConst(String("ba")));
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(f.d_rw.firstMatch(word, r));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FirstMatch)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace tovra::internal::theory::strings
