#include "printer/smt2/smt2_symbols.h"

#include <algorithm>
#include <cstring>

namespace tovra::internal {

namespace {

bool isSimpleSymbolChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
         || (c >= '0' && c <= '9')
         || (c != '\0' && std::strchr("~!@$%^&*_-+=<>.?/", c) != nullptr);
}

}  // namespace

std::string quoteSymbol(const std::string& s)
{
  if (s.empty())
  {
    return "||";
  }
  if (!(s[0] >= '0' && s[0] <= '9')
      && std::all_of(s.begin(), s.end(), isSimpleSymbolChar))
  {
    return s;
  }
  std::string body = s;
  // A name that arrives already quoted is not quoted twice.
  if (body.size() >= 2 && body.front() == '|' && body.back() == '|')
  {
    body = body.substr(1, body.size() - 2);
  }
  std::replace(body.begin(), body.end(), '|', '_');
  std::replace(body.begin(), body.end(), '\\', '_');
  return "|" + body + "|";
}

std::string quoteString(const std::string& s)
{
  std::string out = "\"";
  out.reserve(s.size() + 2);
  for (char c : s)
  {
    out += c;
    if (c == '"')
    {
      out += '"';
    }
  }
  out += '"';
  return out;
}

bool isId(const Node& n)
{
  return n.getKind() == kind::LAMBDA && n[0].getNumChildren() == 1
         && n[1] == n[0][0];
}

}  // namespace tovra::internal
