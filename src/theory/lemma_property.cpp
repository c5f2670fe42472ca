#include "theory/lemma_property.h"

#include <ostream>

namespace tovra::internal::theory {

namespace {

uint32_t bits(LemmaProperty p) { return static_cast<uint32_t>(p); }

bool has(LemmaProperty p, LemmaProperty flag)
{
  return (bits(p) & bits(flag)) != 0;
}

}  // namespace

LemmaProperty operator|(LemmaProperty lhs, LemmaProperty rhs)
{
  return static_cast<LemmaProperty>(bits(lhs) | bits(rhs));
}

LemmaProperty& operator|=(LemmaProperty& lhs, LemmaProperty rhs)
{
  lhs = lhs | rhs;
  return lhs;
}

LemmaProperty operator&(LemmaProperty lhs, LemmaProperty rhs)
{
  return static_cast<LemmaProperty>(bits(lhs) & bits(rhs));
}

LemmaProperty& operator&=(LemmaProperty& lhs, LemmaProperty rhs)
{
  lhs = lhs & rhs;
  return lhs;
}

bool isLemmaPropertyRemovable(LemmaProperty p)
{
  return has(p, LemmaProperty::REMOVABLE);
}

bool isLemmaPropertySendAtoms(LemmaProperty p)
{
  return has(p, LemmaProperty::SEND_ATOMS);
}

bool isLemmaPropertyNeedsJustify(LemmaProperty p)
{
  return has(p, LemmaProperty::NEEDS_JUSTIFY);
}

bool isLemmaPropertyInprocess(LemmaProperty p)
{
  return has(p, LemmaProperty::INPROCESS);
}

bool isLemmaPropertyLocal(LemmaProperty p)
{
  return has(p, LemmaProperty::LOCAL);
}

std::ostream& operator<<(std::ostream& out, LemmaProperty p)
{
  if (p == LemmaProperty::NONE)
  {
    return out << "NONE";
  }
  out << "{";
  if (isLemmaPropertyRemovable(p))
  {
    out << " REMOVABLE";
  }
  if (isLemmaPropertySendAtoms(p))
  {
    out << " SEND_ATOMS";
  }
  if (isLemmaPropertyNeedsJustify(p))
  {
    out << " NEEDS_JUSTIFY";
  }
  if (isLemmaPropertyInprocess(p))
  {
    out << " INPROCESS";
  }
  if (isLemmaPropertyLocal(p))
  {
    out << " LOCAL";
  }
  return out << " }";
}

}  // namespace tovra::internal::theory
