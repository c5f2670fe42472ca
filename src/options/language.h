// The languages of input and output.
#ifndef TOVRA__OPTIONS__LANGUAGE_H
#define TOVRA__OPTIONS__LANGUAGE_H

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tovra::internal {

enum class Language : int32_t
{
  /** Input: determined automatically; output: follows the input. */
  LANG_AUTO = -1,
  LANG_SMTLIB_V2_6 = 0,
  LANG_SYGUS_V2 = 1,
  /** Output only: simple syntax trees. */
  LANG_AST = 2,
};

/** Writes the language's name; "undefined_language" for LANG_AST and others. */
std::ostream& operator<<(std::ostream& out, Language lang);

namespace language {

/**
 * The language of one of its accepted names ("smt2", "sygus", ...);
 * throws OptionException for any other text.
 */
Language toLanguage(const std::string& language);

}  // namespace language

}  // namespace tovra::internal

#endif
