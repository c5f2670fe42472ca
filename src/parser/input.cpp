#include "parser/input.h"

#include "tovra/tovra_parser_exception.h"

namespace tovra::parser {

FileInput::FileInput(const std::string& filename)
    : d_fs(filename, std::ios::in | std::ios::binary)
{
  if (!d_fs.is_open())
  {
    throw ParserException("Couldn't open file: " + filename);
  }
}

std::unique_ptr<Input> Input::mkFileInput(const std::string& filename)
{
  return std::make_unique<FileInput>(filename);
}

std::unique_ptr<Input> Input::mkStreamInput(std::istream& input)
{
  return std::make_unique<StreamInput>(input);
}

std::unique_ptr<Input> Input::mkStringInput(const std::string& input)
{
  return std::make_unique<StringInput>(input);
}

}  // namespace tovra::parser
