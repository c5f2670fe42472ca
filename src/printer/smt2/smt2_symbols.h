// SMT-LIB symbols and string literals, shared by every writer of SMT-LIB
// text.
#ifndef TOVRA__PRINTER__SMT2__SMT2_SYMBOLS_H
#define TOVRA__PRINTER__SMT2__SMT2_SYMBOLS_H

#include <string>

#include "expr/node.h"

namespace tovra::internal {

/**
 * The name as a legal SMT-LIB symbol: unchanged when it is a simple symbol,
 * else wrapped in bars, with bars and backslashes inside it replaced by
 * underscores (a quoted symbol cannot hold them).
 */
std::string quoteSymbol(const std::string& s);

/** The text as an SMT-LIB string literal: each double quote doubled. */
std::string quoteString(const std::string& s);

/** Whether n is the identity function (lambda ((x T)) x). */
bool isId(const Node& n);

}  // namespace tovra::internal

#endif
