// The public category of an option from the engine's category.
#ifndef TOVRA__API__OPTION_CATEGORY_H
#define TOVRA__API__OPTION_CATEGORY_H

#include <cstdint>

#include "tovra/tovra_enums.h"

namespace tovra {

/**
 * Engine categories 0 (common), 1 (expert) and 2 (regular) become COMMON,
 * EXPERT and REGULAR; any other value UNDOCUMENTED.
 */
modes::OptionCategory convertOptionCategory(int32_t category);

}  // namespace tovra

#endif
