#include "options/language.h"

#include <gtest/gtest.h>

#include <sstream>

#include "options/option_exception.h"

namespace tovra::internal {
namespace {

std::string printed(Language lang)
{
  std::stringstream ss;
  ss << lang;
  return ss.str();
}

TEST(Language, AcceptedNames)
{
  struct Case
  {
    const char* text;
    Language lang;
  };
  const Case cases[] = {
      {"auto", Language::LANG_AUTO},
      {"LANG_AUTO", Language::LANG_AUTO},
      {"smt", Language::LANG_SMTLIB_V2_6},
      {"smt2", Language::LANG_SMTLIB_V2_6},
      {"smtlib", Language::LANG_SMTLIB_V2_6},
      {"smt2.6", Language::LANG_SMTLIB_V2_6},
      {"smtlib2", Language::LANG_SMTLIB_V2_6},
      {"smtlib2.6", Language::LANG_SMTLIB_V2_6},
      {"LANG_SMTLIB_V2_6", Language::LANG_SMTLIB_V2_6},
      {"LANG_SMTLIB_V2", Language::LANG_SMTLIB_V2_6},
      {"sygus", Language::LANG_SYGUS_V2},
      {"sygus2", Language::LANG_SYGUS_V2},
      {"LANG_SYGUS", Language::LANG_SYGUS_V2},
      {"LANG_SYGUS_V2", Language::LANG_SYGUS_V2},
      {"ast", Language::LANG_AST},
      {"LANG_AST", Language::LANG_AST},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(language::toLanguage(c.text), c.lang) << c.text;
  }
}

TEST(Language, RefusedNames)
{
  for (const char* text : {"SMT", "help", "", " smt", "smt2.5"})
  {
    try
    {
      language::toLanguage(text);
      ADD_FAILURE() << text;
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(std::string(e.what()),
                std::string("Error in option parsing: unknown language `")
                    + text + "'");
    }
  }
}

TEST(Language, PrintedNamesRoundTrip)
{
  EXPECT_EQ(printed(Language::LANG_AST), "undefined_language");
  EXPECT_EQ(printed(static_cast<Language>(5)), "undefined_language");
  for (Language l : {Language::LANG_AUTO,
                     Language::LANG_SMTLIB_V2_6,
                     Language::LANG_SYGUS_V2})
  {
    EXPECT_EQ(language::toLanguage(printed(l)), l);
  }
}

}  // namespace
}  // namespace tovra::internal
