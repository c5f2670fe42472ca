// An optional output stream that indents the first write of each line by
// the indentation level of the wrapped stream.
#ifndef TOVRA__UTIL__TOVRAOSTREAM_H
#define TOVRA__UTIL__TOVRAOSTREAM_H

#include <ostream>
#include <string>

namespace tovra::internal {

class Tovraostream
{
 public:
  /** The stream may be null: every write is then ignored. */
  explicit Tovraostream(std::ostream* os = nullptr)
      : d_os(os), d_firstColumn(true), d_endl(&std::endl)
  {
  }

  std::ostream* getStream() const { return d_os; }

  template <typename T>
  Tovraostream& operator<<(const T& value)
  {
    if (d_os != nullptr)
    {
      indentIfFirstColumn();
      *d_os << value;
    }
    return *this;
  }

  /** Applies the manipulator; the end-of-line one starts a new line. */
  Tovraostream& operator<<(std::ostream& (*manip)(std::ostream&));

  /** The indentation unit: two spaces. */
  static const std::string s_tab;
  /** The stream word that holds a stream's indentation level. */
  static const int s_indentIosIndex;

 private:
  void indentIfFirstColumn();

  std::ostream* d_os;
  bool d_firstColumn;
  std::ostream& (*d_endl)(std::ostream&);
};

/** Writes to no stream. */
extern Tovraostream nullStream;

/** Raises the indentation level of a wrapped stream while it lives. */
class IndentedScope
{
 public:
  explicit IndentedScope(Tovraostream& out);
  ~IndentedScope();
  IndentedScope(const IndentedScope&) = delete;
  IndentedScope& operator=(const IndentedScope&) = delete;

 private:
  Tovraostream& d_out;
};

}  // namespace tovra::internal

#endif
