// The process-wide output channels: a stream that discards everything, the
// warning channel and the trace channel. Per-solver output goes through the
// environment; these are what code without one falls back on.
#ifndef TOVRA__UTIL__OUTPUT_H
#define TOVRA__UTIL__OUTPUT_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tovra::internal {

/** Accepts and drops every character; never fails. */
class null_streambuf : public std::streambuf
{
 protected:
  int overflow(int c) override { return c; }
};

extern null_streambuf null_sb;
/** Discards everything; pointing a channel at it mutes the channel. */
extern std::ostream null_os;

/**
 * The stream of a channel. The channel may hold a share of a stream that a
 * solver opened, so that the stream outlives that solver as long as the
 * channel points at it.
 */
class ChannelStream
{
 public:
  explicit ChannelStream(std::ostream& os) { setStream(os); }

  std::ostream& getStream() const { return *d_os; }
  /** Points at a stream the caller keeps alive (a standard stream). */
  void setStream(std::ostream& os);
  /** Points at a stream and shares its ownership; null means null_os. */
  void setStream(std::shared_ptr<std::ostream> os);

 private:
  std::shared_ptr<std::ostream> d_os;
};

/** The type of the warning channel. */
class WarningC
{
 public:
  explicit WarningC(std::ostream& os) : d_stream(os) {}

  std::ostream& getStream() const { return d_stream.getStream(); }
  void setStream(std::ostream& os) { d_stream.setStream(os); }
  void setStream(std::shared_ptr<std::ostream> os)
  {
    d_stream.setStream(std::move(os));
  }
  /** Warnings are on unless the channel points at null_os. */
  bool isOn() const { return &getStream() != &null_os; }

  /**
   * True the first time a (key, number) pair is given, false afterwards:
   * keyed by source file and line, a warning is printed once per process.
   */
  bool warnOnce(const std::string& key, unsigned long long number);

 private:
  std::set<std::pair<std::string, uint64_t>> d_alreadyWarned;
  ChannelStream d_stream;
};

/** The type of the trace channel: its stream and the enabled trace tags. */
class TraceC
{
 public:
  explicit TraceC(std::ostream& os) : d_stream(os) {}

  std::ostream& getStream() const { return d_stream.getStream(); }
  void setStream(std::ostream& os) { d_stream.setStream(os); }
  void setStream(std::shared_ptr<std::ostream> os)
  {
    d_stream.setStream(std::move(os));
  }

  bool isOn(const std::string& tag) const;
  void on(const std::string& tag) { d_tags.push_back(tag); }

 private:
  ChannelStream d_stream;
  std::vector<std::string> d_tags;
};

/** Starts on standard error. */
extern WarningC WarningChannel;
/** Starts on standard output, with no tag enabled. */
extern TraceC TraceChannel;

}  // namespace tovra::internal

#endif
