// Runs a function on a thread with a small native stack, so that a test
// shows a traversal that recurses as deep as its input by crashing.
#ifndef TOVRA__TEST__UNIT__SMALL_STACK_H
#define TOVRA__TEST__UNIT__SMALL_STACK_H

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace tovra::internal::test {

/** Runs f on a thread whose stack has the given size; rethrows f's error. */
inline void runOnSmallStack(const std::function<void()>& f,
                            size_t stackBytes = 256 * 1024)
{
  struct Job
  {
    const std::function<void()>* d_f;
    std::exception_ptr d_error;
  } job{&f, nullptr};
  auto body = [](void* arg) -> void* {
    Job* j = static_cast<Job*>(arg);
    try
    {
      (*j->d_f)();
    }
    catch (...)
    {
      j->d_error = std::current_exception();
    }
    return nullptr;
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, body, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0)
  {
    throw std::runtime_error("cannot start a thread with a small stack");
  }
  pthread_join(thread, nullptr);
  if (job.d_error)
  {
    std::rethrow_exception(job.d_error);
  }
}

}  // namespace tovra::internal::test

#endif
