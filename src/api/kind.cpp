#include <ostream>
#include <string>

#include "api/api_kind_tables.h"
#include "tovra/tovra_kind.h"
#include "util/safe_print.h"

namespace tovra {

namespace {

/** std::to_string of a kind, as a static text. */
const char* kindNameOrUndefined(Kind k)
{
  const char* name = kindName(k);
  return name == nullptr ? "UNDEFINED_KIND" : name;
}

/** The statistics below the API name public kinds through the tables. */
const bool s_kindNamerInstalled =
    (internal::setPublicKindNamer(&kindNameOrUndefined), true);

}  // namespace

std::string kindToString(Kind k)
{
  const char* name = kindName(k);
  return name == nullptr ? "Kind::UNDEFINED_KIND" : name;
}

std::ostream& operator<<(std::ostream& out, Kind k)
{
  return out << kindNameOrUndefined(k);
}

std::string sortKindToString(SortKind k)
{
  const char* name = sortKindName(k);
  return name == nullptr ? "Kind::UNDEFINED_SORT_KIND" : name;
}

std::ostream& operator<<(std::ostream& out, SortKind k)
{
  return out << std::to_string(k);
}

}  // namespace tovra

namespace std {

std::string to_string(tovra::Kind k)
{
  return tovra::kindNameOrUndefined(k);
}

std::string to_string(tovra::SortKind k)
{
  const char* name = tovra::sortKindName(k);
  return name == nullptr ? "UNDEFINED_SORT_KIND" : name;
}

size_t hash<tovra::Kind>::operator()(tovra::Kind k) const
{
  return static_cast<size_t>(static_cast<int64_t>(k));
}

size_t hash<tovra::SortKind>::operator()(tovra::SortKind k) const
{
  return static_cast<size_t>(static_cast<int64_t>(k));
}

}  // namespace std
