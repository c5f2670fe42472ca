// Why an answer is unknown. This is the public enumeration; the public API
// exposes it as it is.
#ifndef TOVRA__UTIL__UNKNOWN_EXPLANATION_H
#define TOVRA__UTIL__UNKNOWN_EXPLANATION_H

#include "tovra/tovra_unknown_explanation.h"

#endif
