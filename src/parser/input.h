// The sources of text: a named file, a stream the caller owns, or a
// string. Each gives the lexer a standard stream and says whether it is
// interactive (read one character at a time).
#ifndef TOVRA__PARSER__INPUT_H
#define TOVRA__PARSER__INPUT_H

#include <fstream>
#include <istream>
#include <memory>
#include <sstream>
#include <string>

namespace tovra::parser {

class Input
{
 public:
  virtual ~Input() {}
  virtual std::istream* getStream() = 0;
  virtual bool isInteractive() const { return false; }

  /** Opens the file; throws ParserException when it cannot be opened. */
  static std::unique_ptr<Input> mkFileInput(const std::string& filename);
  static std::unique_ptr<Input> mkStreamInput(std::istream& input);
  static std::unique_ptr<Input> mkStringInput(const std::string& input);
};

class FileInput : public Input
{
 public:
  FileInput(const std::string& filename);
  std::istream* getStream() override { return &d_fs; }

 private:
  std::ifstream d_fs;
};

class StreamInput : public Input
{
 public:
  StreamInput(std::istream& input) : d_input(input) {}
  std::istream* getStream() override { return &d_input; }
  bool isInteractive() const override { return true; }

 private:
  std::istream& d_input;
};

class StringInput : public Input
{
 public:
  StringInput(const std::string& input) : d_input(input) {}
  std::istream* getStream() override { return &d_input; }

 private:
  std::stringstream d_input;
};

}  // namespace tovra::parser

#endif
