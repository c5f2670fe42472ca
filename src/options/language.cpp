#include "options/language.h"

#include <ostream>

#include "options/option_exception.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, Language lang)
{
  switch (lang)
  {
    case Language::LANG_AUTO: return out << "LANG_AUTO";
    case Language::LANG_SMTLIB_V2_6: return out << "LANG_SMTLIB_V2_6";
    case Language::LANG_SYGUS_V2: return out << "LANG_SYGUS_V2";
    default: return out << "undefined_language";
  }
}

namespace language {

Language toLanguage(const std::string& language)
{
  if (language == "auto" || language == "LANG_AUTO")
  {
    return Language::LANG_AUTO;
  }
  if (language == "smt" || language == "smt2" || language == "smtlib"
      || language == "smt2.6" || language == "smtlib2"
      || language == "smtlib2.6" || language == "LANG_SMTLIB_V2_6"
      || language == "LANG_SMTLIB_V2")
  {
    return Language::LANG_SMTLIB_V2_6;
  }
  if (language == "sygus" || language == "sygus2" || language == "LANG_SYGUS"
      || language == "LANG_SYGUS_V2")
  {
    return Language::LANG_SYGUS_V2;
  }
  if (language == "ast" || language == "LANG_AST")
  {
    return Language::LANG_AST;
  }
  throw OptionException("unknown language `" + language + "'");
}

}  // namespace language

}  // namespace tovra::internal
