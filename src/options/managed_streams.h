// The values of stream-valued options: a standard stream named by a special
// text, or a file the value opened itself. Copies share an opened file,
// which is closed when its last holder lets go.
#ifndef TOVRA__OPTIONS__MANAGED_STREAMS_H
#define TOVRA__OPTIONS__MANAGED_STREAMS_H

#include <iosfwd>
#include <memory>
#include <string>

namespace tovra::internal {

namespace detail {
/** Creates or truncates the file; throws OptionException on failure. */
std::unique_ptr<std::ostream> openOStream(const std::string& filename);
/** Opens the file for reading; throws OptionException on failure. */
std::unique_ptr<std::istream> openIStream(const std::string& filename);
}  // namespace detail

/** The reason given after the file name when a file cannot be opened. */
std::string tovra_errno_failreason();

template <typename Stream>
class ManagedStream
{
 public:
  virtual ~ManagedStream() {}

  /**
   * Designates the stream the text names: a special text of the class, or
   * else a file, opened here. Throws OptionException when the file cannot
   * be opened, leaving this object unchanged.
   */
  void open(const std::string& value);

  /**
   * If the text names a standard stream for this class, designates it and
   * returns true; otherwise changes nothing and returns false.
   */
  virtual bool specialCases(const std::string& value) = 0;

  operator Stream&() const { return d_nonowned ? *d_nonowned : *d_owned; }

  /** The text that names the stream ("stdout", or the file name). */
  const std::string& description() const { return d_description; }

  /**
   * The designated stream for a holder that may outlive this object: it
   * keeps an opened file alive; a standard stream is not owned.
   */
  std::shared_ptr<Stream> share() const;

 protected:
  ManagedStream(Stream* standard, const std::string& description)
      : d_nonowned(standard), d_description(description)
  {
  }
  ManagedStream(const ManagedStream&) = default;
  ManagedStream& operator=(const ManagedStream&) = default;

  /** Designates a standard stream, releasing an opened file. */
  void setStandard(Stream& standard, const std::string& description);

 private:
  Stream* d_nonowned;
  std::shared_ptr<Stream> d_owned;
  std::string d_description;
};

template <typename Stream>
std::ostream& operator<<(std::ostream& out, const ManagedStream<Stream>& ms);

/** An input stream: "stdin" or "--" name standard input. */
class ManagedIn : public ManagedStream<std::istream>
{
 public:
  ManagedIn();
  bool specialCases(const std::string& value) override;
};

/** An output stream: "stdout" or "--" name standard output, "stderr" error. */
class ManagedOut : public ManagedStream<std::ostream>
{
 public:
  ManagedOut();
  bool specialCases(const std::string& value) override;
};

/** An error stream: "stderr" or "--" name standard error, "stdout" output. */
class ManagedErr : public ManagedStream<std::ostream>
{
 public:
  ManagedErr();
  bool specialCases(const std::string& value) override;
};

extern template class ManagedStream<std::istream>;
extern template class ManagedStream<std::ostream>;

}  // namespace tovra::internal

#endif
