// Creates the theory solver of each theory identifier in a theory engine:
// the built theories as themselves, the others as placeholders that refuse
// their terms.
#ifndef TOVRA__THEORY__THEORY_CONSTRUCTOR_H
#define TOVRA__THEORY__THEORY_CONSTRUCTOR_H

#include "theory/theory_id.h"

namespace tovra::internal {

class TheoryEngine;

namespace theory {

class TheoryConstructor
{
 public:
  /** Fatal for a value that is no theory (0 to 13). */
  static void addTheory(TheoryEngine* te, TheoryId id);
};

}  // namespace theory
}  // namespace tovra::internal

#endif
