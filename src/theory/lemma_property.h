// The flags of a lemma: how the propositional engine and the theory engine
// treat it.
#ifndef TOVRA__THEORY__LEMMA_PROPERTY_H
#define TOVRA__THEORY__LEMMA_PROPERTY_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal::theory {

enum class LemmaProperty : uint32_t
{
  NONE = 0,
  /** Its clauses may be removed by the SAT solver. */
  REMOVABLE = 1,
  /** Its atoms are made known to the theories before it is sent. */
  SEND_ATOMS = 2,
  /** The relevance manager records it as needing a justification. */
  NEEDS_JUSTIFY = 4,
  INPROCESS = 8,
  /** Passed on with its clauses; never enters a lemma cache. */
  LOCAL = 16,
};

LemmaProperty operator|(LemmaProperty lhs, LemmaProperty rhs);
LemmaProperty& operator|=(LemmaProperty& lhs, LemmaProperty rhs);
LemmaProperty operator&(LemmaProperty lhs, LemmaProperty rhs);
LemmaProperty& operator&=(LemmaProperty& lhs, LemmaProperty rhs);

bool isLemmaPropertyRemovable(LemmaProperty p);
bool isLemmaPropertySendAtoms(LemmaProperty p);
bool isLemmaPropertyNeedsJustify(LemmaProperty p);
bool isLemmaPropertyInprocess(LemmaProperty p);
bool isLemmaPropertyLocal(LemmaProperty p);

/** "NONE", or "{" and each set flag preceded by a blank, then " }". */
std::ostream& operator<<(std::ostream& out, LemmaProperty p);

}  // namespace tovra::internal::theory

#endif
