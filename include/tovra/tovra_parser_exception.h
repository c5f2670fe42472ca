// The errors of the text front end: a syntax or semantic error of the
// input, with the input name, line and column where it was found.
#ifndef TOVRA__TOVRA_PARSER_EXCEPTION_H
#define TOVRA__TOVRA_PARSER_EXCEPTION_H

#include <cstdint>
#include <ostream>
#include <string>

#include "tovra/tovra_exception.h"

namespace tovra {
namespace parser {

/** An error in the input text; line 0 means no position is known. */
class ParserException : public TOVRAApiException
{
 public:
  ParserException();
  ParserException(const std::string& msg);
  ParserException(const char* msg);
  ParserException(const std::string& msg,
                  const std::string& filename,
                  uint32_t line,
                  uint32_t column);
  ~ParserException() override;

  /** Writes "Parse Error: ", the position when known, then the message. */
  void toStream(std::ostream& os) const override;

  std::string getFilename() const;
  uint32_t getLine() const;
  uint32_t getColumn() const;

 private:
  std::string d_filename;
  uint32_t d_line;
  uint32_t d_column;
};

/** An error at the end of the input: the text stopped too early. */
class ParserEndOfFileException : public ParserException
{
 public:
  ParserEndOfFileException();
  ParserEndOfFileException(const std::string& msg);
  ParserEndOfFileException(const char* msg);
  ParserEndOfFileException(const std::string& msg,
                           const std::string& filename,
                           uint32_t line,
                           uint32_t column);
  ~ParserEndOfFileException() override;
};

}  // namespace parser
}  // namespace tovra

#endif
