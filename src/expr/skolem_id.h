// What a skolem function stands for (SkolemId), and the identifiers of the
// skolems that a single component makes (InternalSkolemId). The tables are
// generated from skolem_ids.toml.
#ifndef TOVRA__EXPR__SKOLEM_ID_H
#define TOVRA__EXPR__SKOLEM_ID_H

#include <iosfwd>

#include "expr/skolem_id_enum.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, SkolemId id);
std::ostream& operator<<(std::ostream& out, InternalSkolemId id);

}  // namespace tovra::internal

#endif
