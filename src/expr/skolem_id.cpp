#include "expr/skolem_id.h"

#include <ostream>

namespace tovra::internal {

const char* toString(SkolemId id)
{
  switch (id)
  {
#define TOVRA_SKOLEM_ID_NAME(id, name) \
  case SkolemId::id: return name;
    TOVRA_SKOLEM_IDS(TOVRA_SKOLEM_ID_NAME)
#undef TOVRA_SKOLEM_ID_NAME
    default: return "?";
  }
}

const char* toString(InternalSkolemId id)
{
  switch (id)
  {
#define TOVRA_INTERNAL_SKOLEM_ID_NAME(id) \
  case InternalSkolemId::id: return #id;
    TOVRA_INTERNAL_SKOLEM_IDS(TOVRA_INTERNAL_SKOLEM_ID_NAME)
#undef TOVRA_INTERNAL_SKOLEM_ID_NAME
    default: return "?";
  }
}

std::ostream& operator<<(std::ostream& out, SkolemId id)
{
  return out << toString(id);
}

std::ostream& operator<<(std::ostream& out, InternalSkolemId id)
{
  return out << toString(id);
}

}  // namespace tovra::internal
