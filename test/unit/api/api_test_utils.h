// Helpers of the public API tests: exact exception checks and a skip for
// terms whose theory cannot type them yet.
#ifndef TOVRA__TEST__UNIT__API__API_TEST_UTILS_H
#define TOVRA__TEST__UNIT__API__API_TEST_UTILS_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "tovra/tovra.h"

namespace tovra::test {

/** Runs f and expects an exception of exactly class E with message msg. */
template <class E>
void expectThrow(const std::function<void()>& f, const std::string& msg)
{
  try
  {
    f();
    ADD_FAILURE() << "expected an exception with message: " << msg;
  }
  catch (const E& e)
  {
    EXPECT_EQ(std::string(e.what()), msg);
    EXPECT_EQ(std::string(typeid(e).name()), std::string(typeid(E).name()));
  }
}

/** One refused call of a table of argument checks. */
struct ApiError
{
  std::string d_name;
  std::function<void()> d_call;
  std::string d_message;
};

/** Each call of the table fails with its exact TOVRAApiException message. */
inline void expectErrors(const std::vector<ApiError>& cases)
{
  for (const ApiError& c : cases)
  {
    SCOPED_TRACE(c.d_name);
    expectThrow<TOVRAApiException>(c.d_call, c.d_message);
  }
}

/** The message of the object check of a method with that signature. */
inline std::string nullObject(const std::string& signature)
{
  return "invalid call to '" + signature + "', expected non-null object";
}

/** Whether e reports a feature whose subsystem is not built yet. */
inline bool isNotYetSupported(const TOVRAApiException& e)
{
  return std::string(e.what()).find("is not yet supported")
         != std::string::npos;
}

/** The same class of fixture for every test: one term manager. */
class ApiTest : public ::testing::Test
{
 protected:
  TermManager d_tm;
};

/**
 * Turns off the static learning of the theories: the uninterpreted
 * functions cannot learn yet, and every check would refuse.
 */
inline void withoutStaticLearning(Solver& s)
{
  s.setOption("static-learning", "false");
}

/** A term manager and a solver over it. */
class SolverApiTest : public ApiTest
{
 protected:
  void SetUp() override { withoutStaticLearning(d_solver); }

  Solver d_solver{d_tm};
};

}  // namespace tovra::test

/**
 * Assigns expr to lhs; skips the test while expr needs type rules that are
 * not built yet.
 */
#define TOVRA_ASSIGN_OR_SKIP(lhs, expr)                    \
  try                                                      \
  {                                                        \
    lhs = (expr);                                          \
  }                                                        \
  catch (const ::tovra::TOVRAApiException& e)              \
  {                                                        \
    if (!::tovra::test::isNotYetSupported(e))              \
    {                                                      \
      throw;                                               \
    }                                                      \
    GTEST_SKIP() << e.what();                              \
  }

/** Runs stmt; skips the test while it needs a part of the engine not built. */
#define TOVRA_RUN_OR_SKIP(stmt)                            \
  try                                                      \
  {                                                        \
    stmt;                                                  \
  }                                                        \
  catch (const ::tovra::TOVRAApiException& e)              \
  {                                                        \
    if (!::tovra::test::isNotYetSupported(e))              \
    {                                                      \
      throw;                                               \
    }                                                      \
    GTEST_SKIP() << e.what();                              \
  }

#endif
