// The printers of the public enumerations that the lower layers define:
// skolem identifiers, proof rules, rewrite rules and explanations of
// unknown answers.
#include <ostream>
#include <sstream>
#include <string>

#include "expr/skolem_id.h"
#include "tovra/tovra_types.h"

namespace tovra {

std::ostream& operator<<(std::ostream& out, SkolemId id)
{
  return out << internal::toString(id);
}

namespace {

template <class T>
std::string printed(T v)
{
  std::stringstream ss;
  ss << v;
  return ss.str();
}

}  // namespace
}  // namespace tovra

namespace std {

std::string to_string(tovra::UnknownExplanation e)
{
  return tovra::printed(e);
}

std::string to_string(tovra::ProofRule rule) { return tovra::toString(rule); }

std::string to_string(tovra::ProofRewriteRule rule)
{
  return tovra::toString(rule);
}

std::string to_string(tovra::SkolemId id)
{
  return tovra::internal::toString(id);
}

}  // namespace std
