#include "util/sexpr.h"

#include <cmath>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal {

namespace {

/** Whether the text is one atom that reads as a decimal integer or rational. */
bool isNumeral(const std::string& s)
{
  // The number readers skip blanks, but a text with blanks is several atoms.
  if (s.find_first_of(" \t\n\v\f\r") != std::string::npos)
  {
    return false;
  }
  try
  {
    Integer i(s, 10);
    return true;
  }
  catch (const std::invalid_argument&)
  {
  }
  try
  {
    Rational r(s, 10);
    return true;
  }
  catch (const std::invalid_argument&)
  {
  }
  return false;
}

}  // namespace

void toSExpr(std::ostream& out, const std::string& s)
{
  if (s == "true" || s == "false" || isNumeral(s))
  {
    out << s;
    return;
  }
  out << '"';
  for (char c : s)
  {
    if (c == '"')
    {
      out << '"';
    }
    out << c;
  }
  out << '"';
}

void toSExpr(std::ostream& out, const std::unique_ptr<StatisticBaseValue>& sbv)
{
  StatViewerData data = sbv->getViewer();
  if (const auto* histogram =
          std::get_if<std::map<std::string, uint64_t>>(&data))
  {
    out << "(";
    for (auto it = histogram->begin(); it != histogram->end(); ++it)
    {
      out << (it == histogram->begin() ? "(" : " (");
      toSExpr(out, it->first);
      out << " " << it->second << ")";
    }
    out << ")";
    return;
  }
  const double* d = std::get_if<double>(&data);
  if (d != nullptr && std::isfinite(*d))
  {
    // A decimal; not-a-number and the infinities are quoted below.
    std::stringstream ss;
    ss << *d;
    if (ss.str().find('e') != std::string::npos)
    {
      ss.str("");
      ss << std::fixed << *d;
    }
    out << ss.str();
    return;
  }
  // Integers stay bare; texts (a timer's "12ms") are quoted.
  std::stringstream ss;
  detail::print(ss, data);
  toSExpr(out, ss.str());
}

std::string toSExpr(const std::string& s)
{
  std::stringstream ss;
  toSExpr(ss, s);
  return ss.str();
}

std::string toSExpr(int64_t v) { return std::to_string(v); }

std::string toSExpr(uint64_t v) { return std::to_string(v); }

std::string toSExpr(const std::vector<std::vector<std::string>>& v)
{
  std::stringstream ss;
  ss << "(";
  for (size_t i = 0; i < v.size(); ++i)
  {
    if (i > 0)
    {
      ss << " ";
    }
    ss << "(";
    for (size_t j = 0; j < v[i].size(); ++j)
    {
      if (j > 0)
      {
        ss << " ";
      }
      toSExpr(ss, v[i][j]);
    }
    ss << ")";
  }
  ss << ")";
  return ss.str();
}

}  // namespace tovra::internal
