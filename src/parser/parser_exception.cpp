#include "tovra/tovra_parser_exception.h"

namespace tovra {
namespace parser {

ParserException::ParserException()
    : TOVRAApiException(""), d_filename(), d_line(0), d_column(0)
{
}

ParserException::ParserException(const std::string& msg)
    : TOVRAApiException(msg), d_filename(), d_line(0), d_column(0)
{
}

ParserException::ParserException(const char* msg)
    : TOVRAApiException(msg), d_filename(), d_line(0), d_column(0)
{
}

ParserException::ParserException(const std::string& msg,
                                 const std::string& filename,
                                 uint32_t line,
                                 uint32_t column)
    : TOVRAApiException(msg),
      d_filename(filename),
      d_line(line),
      d_column(column)
{
}

ParserException::~ParserException()
{
}

void ParserException::toStream(std::ostream& os) const
{
  os << "Parse Error: ";
  if (d_line > 0)
  {
    os << d_filename << ":" << d_line << "." << d_column << ": ";
  }
  os << what();
}

std::string ParserException::getFilename() const
{
  return d_filename;
}

uint32_t ParserException::getLine() const
{
  return d_line;
}

uint32_t ParserException::getColumn() const
{
  return d_column;
}

ParserEndOfFileException::ParserEndOfFileException() : ParserException()
{
}

ParserEndOfFileException::ParserEndOfFileException(const std::string& msg)
    : ParserException(msg)
{
}

ParserEndOfFileException::ParserEndOfFileException(const char* msg)
    : ParserException(msg)
{
}

ParserEndOfFileException::ParserEndOfFileException(const std::string& msg,
                                                   const std::string& filename,
                                                   uint32_t line,
                                                   uint32_t column)
    : ParserException(msg, filename, line, column)
{
}

ParserEndOfFileException::~ParserEndOfFileException()
{
}

}  // namespace parser
}  // namespace tovra
