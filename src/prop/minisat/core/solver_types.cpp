#include "prop/minisat/core/solver_types.h"

namespace tovra::internal::Minisat {

void Clause::calcAbstraction()
{
  uint32_t abstraction = 0;
  for (int32_t i = 0; i < size(); i++)
  {
    abstraction |= 1u << (var(data[i].lit) & 31);
  }
  data[header.size].abs = abstraction;
}

Lit Clause::subsumes(const Clause& other) const
{
  if (other.size() < size() || (abstraction() & ~other.abstraction()) != 0)
  {
    return lit_Error;
  }
  Lit ret = lit_Undef;
  const Lit* c = *this;
  const Lit* d = other;
  for (int32_t i = 0; i < size(); i++)
  {
    bool found = false;
    for (int32_t j = 0; j < other.size(); j++)
    {
      if (c[i] == d[j])
      {
        found = true;
        break;
      }
      if (ret == lit_Undef && c[i] == ~d[j])
      {
        ret = c[i];
        found = true;
        break;
      }
    }
    if (!found) return lit_Error;
  }
  return ret;
}

void Clause::strengthen(Lit p)
{
  int32_t i = 0;
  while (data[i].lit != p) i++;
  for (; i < size() - 1; i++) data[i].lit = data[i + 1].lit;
  pop();
  calcAbstraction();
}

void ClauseAllocator::reloc(CRef& cr, ClauseAllocator& to)
{
  if (cr == CRef_Lazy) return;
  Clause& c = operator[](cr);
  if (c.reloced())
  {
    cr = c.relocation();
    return;
  }
  CRef moved = to.alloc(c.level(), c, c.removable());
  Clause& copy = to[moved];
  copy.mark(c.mark());
  if (copy.removable())
  {
    copy.activity() = c.activity();
  }
  c.relocate(moved);
  cr = moved;
}

}  // namespace tovra::internal::Minisat
