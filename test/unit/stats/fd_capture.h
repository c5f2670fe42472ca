// Captures what is written to a file descriptor, through a pipe.
#ifndef TOVRA__TEST__UNIT__STATS__FD_CAPTURE_H
#define TOVRA__TEST__UNIT__STATS__FD_CAPTURE_H

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace tovra::internal::test {

class FdCapture
{
 public:
  FdCapture()
  {
    if (pipe(d_fds) != 0)
    {
      throw std::runtime_error("pipe");
    }
    // Reading never blocks, so a test fails rather than hangs.
    fcntl(d_fds[0], F_SETFL, O_NONBLOCK);
  }
  ~FdCapture()
  {
    close(d_fds[0]);
    close(d_fds[1]);
  }
  FdCapture(const FdCapture&) = delete;
  FdCapture& operator=(const FdCapture&) = delete;

  int fd() const { return d_fds[1]; }

  /** Everything written since the last call. */
  std::string take()
  {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = read(d_fds[0], buf, sizeof(buf))) > 0)
    {
      s.append(buf, static_cast<size_t>(n));
    }
    return s;
  }

 private:
  int d_fds[2];
};

}  // namespace tovra::internal::test

#endif
