// Inputs as deep as the problems they stand for, solved on a thread whose
// stack is 512 KiB, as a JVM thread may have: nothing may recurse as deep
// as a term.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "tovra/tovra.h"

namespace tovra::internal::test {
namespace {

/** Runs f on a thread with a stack of 512 KiB. */
void onSmallStack(const std::function<void()>& f)
{
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 512 * 1024);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

/**
 * The answer to x0 = c(b, x1), ..., x(n-1) = c(b, xn), closed into a cycle
 * (xn is x0) or not, over a list type or a stream codatatype.
 */
std::string solveChain(size_t n, bool closed, bool isCo)
{
  using namespace tovra;
  TermManager tm;
  Solver slv(tm);
  slv.setOption("produce-models", "true");
  slv.setLogic("QF_DT");
  DatatypeDecl decl = tm.mkDatatypeDecl("l", isCo);
  if (!isCo)
  {
    decl.addConstructor(tm.mkDatatypeConstructorDecl("nil"));
  }
  DatatypeConstructorDecl c = tm.mkDatatypeConstructorDecl("c");
  c.addSelector("h", tm.getBooleanSort());
  c.addSelectorSelf("t");
  decl.addConstructor(c);
  Sort s = tm.mkDatatypeSort(decl);
  Term op = s.getDatatype()[isCo ? 0 : 1].getTerm();
  Term b = tm.mkConst(tm.getBooleanSort(), "b");
  std::vector<Term> xs;
  for (size_t i = 0; i <= n; ++i)
  {
    xs.push_back(tm.mkConst(s, "x" + std::to_string(i)));
  }
  for (size_t i = 0; i < n; ++i)
  {
    Term next = closed && i + 1 == n ? xs[0] : xs[i + 1];
    slv.assertFormula(tm.mkTerm(
        Kind::EQUAL, {xs[i], tm.mkTerm(Kind::APPLY_CONSTRUCTOR, {op, b, next})}));
  }
  tovra::Result r = slv.checkSat();
  if (r.isSat())
  {
    // The model value of the start of the chain, as deep as the chain.
    slv.getValue(xs[0]);
  }
  return r.toString();
}

TEST(DatatypesSmallStackTest, LongChains)
{
  std::vector<std::string> answers;
  onSmallStack([&answers]() {
    answers.push_back(solveChain(20000, false, false));
    answers.push_back(solveChain(20000, true, false));
    answers.push_back(solveChain(20000, true, true));
  });
  EXPECT_EQ(answers, (std::vector<std::string>{"sat", "unsat", "sat"}));
}

}  // namespace
}  // namespace tovra::internal::test
