#include "prop/learned_db.h"

namespace tovra::internal::prop {

LearnedDb::LearnedDb(context::Context* c)
    : d_preprocessSolved(c),
      d_preprocess(c),
      d_input(c),
      d_solvable(c),
      d_constantProp(c),
      d_internal(c)
{
}

void LearnedDb::addLearnedLiteral(const Node& lit, modes::LearnedLitType ltype)
{
  getLiteralSet(ltype).insert(lit);
}

std::vector<Node> LearnedDb::getLearnedLiterals(
    modes::LearnedLitType ltype) const
{
  const context::CDHashSet<Node>& lset = getLiteralSet(ltype);
  return std::vector<Node>(lset.begin(), lset.end());
}

size_t LearnedDb::getNumLearnedLiterals(modes::LearnedLitType ltype) const
{
  return getLiteralSet(ltype).size();
}

context::CDHashSet<Node>& LearnedDb::getLiteralSet(modes::LearnedLitType ltype)
{
  const LearnedDb& self = *this;
  return const_cast<context::CDHashSet<Node>&>(self.getLiteralSet(ltype));
}

const context::CDHashSet<Node>& LearnedDb::getLiteralSet(
    modes::LearnedLitType ltype) const
{
  switch (ltype)
  {
    case modes::LearnedLitType::PREPROCESS_SOLVED: return d_preprocessSolved;
    case modes::LearnedLitType::PREPROCESS: return d_preprocess;
    case modes::LearnedLitType::INPUT: return d_input;
    case modes::LearnedLitType::SOLVABLE: return d_solvable;
    case modes::LearnedLitType::CONSTANT_PROP: return d_constantProp;
    default: return d_internal;
  }
}

}  // namespace tovra::internal::prop
