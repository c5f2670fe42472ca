// The argument checks of the public API and the translation of internal
// exceptions into public ones. A check tests its condition and, only when
// it fails, composes the message in a temporary exception stream, which
// throws at the end of the statement.
#ifndef TOVRA__API__API_CHECKS_H
#define TOVRA__API__API_CHECKS_H

#include <stdexcept>

#include "api/api_exception_stream.h"
#include "options/option_exception.h"
#include "util/exception.h"

/** The body of a public method, with internal exceptions translated. */
#define TOVRA_API_TRY_CATCH_BEGIN \
  try                             \
  {
#define TOVRA_API_TRY_CATCH_END                                          \
  }                                                                      \
  catch (const ::tovra::internal::OptionException& e)                   \
  {                                                                      \
    throw ::tovra::TOVRAApiOptionException(e.getMessage());             \
  }                                                                      \
  catch (const ::tovra::internal::RecoverableModalException& e)         \
  {                                                                      \
    throw ::tovra::TOVRAApiRecoverableException(e.getMessage());        \
  }                                                                      \
  catch (const ::tovra::internal::TheoryNotYetSupportedException& e)    \
  {                                                                      \
    throw ::tovra::TOVRAApiUnsupportedException(e.getMessage());        \
  }                                                                      \
  catch (const ::tovra::internal::Exception& e)                         \
  {                                                                      \
    throw ::tovra::TOVRAApiException(e.getMessage());                   \
  }                                                                      \
  catch (const std::invalid_argument& e)                                \
  {                                                                      \
    throw ::tovra::TOVRAApiException(e.what());                         \
  }

/** Fails with the message written after it when cond is false. */
#define TOVRA_API_CHECK(cond) \
  if (cond)                   \
  {                           \
  }                           \
  else                        \
    ::tovra::TOVRAApiExceptionStream().ostream()
#define TOVRA_API_RECOVERABLE_CHECK(cond) \
  if (cond)                               \
  {                                       \
  }                                       \
  else                                    \
    ::tovra::TOVRAApiRecoverableExceptionStream().ostream()

/** The object check: sig is the method's signature. */
#define TOVRA_API_CHECK_NOT_NULL(sig)            \
  TOVRA_API_CHECK(!isNullHelper())               \
      << "invalid call to '" << (sig)            \
      << "', expected non-null object"

/** The null-argument check of a handle argument. */
#define TOVRA_API_ARG_CHECK_NOT_NULL(arg, name) \
  TOVRA_API_CHECK(!(arg).isNullHelper())        \
      << "invalid null argument for '" << (name) << "'"

/** The argument check; the expectation is written after it. */
#define TOVRA_API_ARG_CHECK_EXPECTED(cond, value, name)        \
  TOVRA_API_CHECK(cond) << "invalid argument '" << (value)     \
                        << "' for '" << (name) << "', expected "

/** The size check of a vector argument; the expectation follows. */
#define TOVRA_API_ARG_SIZE_CHECK_EXPECTED(cond, name) \
  TOVRA_API_CHECK(cond) << "invalid size of argument '" << (name) \
                        << "', expected "

/** The null element check of a vector argument. */
#define TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL(what, arg, name, index)      \
  TOVRA_API_CHECK(!(arg).isNullHelper())                                   \
      << "invalid null " << (what) << " in '" << (name) << "' at index " \
      << (index)

/** The element check of a vector argument; the expectation follows. */
#define TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(cond, what, name, index) \
  TOVRA_API_CHECK(cond) << "invalid " << (what) << " in '" << (name)  \
                        << "' at index " << (index) << ", expected "

/** The checks of a sort argument of a term manager's method. */
#define TOVRA_API_TM_CHECK_SORT(sort, name) \
  TOVRA_API_ARG_CHECK_NOT_NULL(sort, name);  \
  TOVRA_API_CHECK(isSameAs((sort).d_tm))     \
      << "Given sort is not associated with this term manager"

/** The checks of a term argument of a term manager's method. */
#define TOVRA_API_TM_CHECK_TERM(term, name) \
  TOVRA_API_ARG_CHECK_NOT_NULL(term, name);  \
  TOVRA_API_CHECK(isSameAs((term).d_tm))     \
      << "Given term is not associated with this term manager"

/** The kind check: a kind that terms are built with. */
#define TOVRA_API_KIND_CHECK(kind)                              \
  TOVRA_API_CHECK((kind) >= ::tovra::Kind::NULL_TERM             \
                  && (kind) < ::tovra::Kind::LAST_KIND)          \
      << "invalid kind '" << std::to_string(kind) << "'"

/** The kind check with an expectation, which is written after it. */
#define TOVRA_API_KIND_CHECK_EXPECTED(cond, kind) \
  TOVRA_API_CHECK(cond) << "invalid kind '" << std::to_string(kind) \
                        << "', expected "

#endif
