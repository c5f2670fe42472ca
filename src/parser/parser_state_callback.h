// How the parser state reports to the parser that owns it.
#ifndef TOVRA__PARSER__PARSER_STATE_CALLBACK_H
#define TOVRA__PARSER__PARSER_STATE_CALLBACK_H

#include <string>

namespace tovra::parser {

class ParserStateCallback
{
 public:
  virtual ~ParserStateCallback() {}
  virtual void warning(const std::string& msg) = 0;
  /** Raises a ParserException at the current position. */
  [[noreturn]] virtual void parseError(const std::string& msg) = 0;
  /** Raises a ParserEndOfFileException at the current position. */
  [[noreturn]] virtual void unexpectedEOF(const std::string& msg) = 0;
};

}  // namespace tovra::parser

#endif
