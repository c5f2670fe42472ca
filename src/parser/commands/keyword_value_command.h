// The base of the commands that set a keyword to a value.
#ifndef TOVRA__PARSER__COMMANDS__KEYWORD_VALUE_COMMAND_H
#define TOVRA__PARSER__COMMANDS__KEYWORD_VALUE_COMMAND_H

#include <string>

#include "parser/commands/cmd.h"

namespace tovra::parser {

class KeywordValueCommand : public Cmd
{
 public:
  const std::string& getFlag() const { return d_flag; }
  const std::string& getValue() const { return d_value; }

 protected:
  KeywordValueCommand(const std::string& flag, const std::string& value)
      : d_flag(flag), d_value(value)
  {
  }

  std::string d_flag;
  std::string d_value;
};

}  // namespace tovra::parser

#endif
