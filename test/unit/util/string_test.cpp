#include "util/string.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/exception.h"

namespace tovra::internal {
namespace {

/** The code points of plain ASCII text, bypassing the escape parser. */
String lit(const std::string& s) { return String(s, false); }

TEST(StringTest, ParsingEscapes)
{
  struct Case
  {
    const char* text;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"a\\u0041b", {'a', 'A', 'b'}},
      {"\\u{41}", {'A'}},
      {"\\u{2FFFF}", {0x2FFFF}},
      {"\\u{2ffff}", {0x2FFFF}},
      {"\\u{0}", {0}},
      {"\\u{00041}", {'A'}},
      {"\\u00411", {'A', '1'}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(String(c.text, true).getVec(), c.codes) << c.text;
  }
  // Incomplete or out-of-range escapes are kept as written.
  const char* literal[] = {"\\u{30000}",
                           "\\u{123456}",
                           "\\u00g1",
                           "\\x",
                           "ab\\u",
                           "\\",
                           "\\u{",
                           "\\u{}",
                           "\\u12}x",
                           "\\u{12",
                           "\\u{1g}",
                           "\\u{{41}"};
  for (const char* text : literal)
  {
    EXPECT_EQ(String(text, true), lit(text)) << text;
  }
  // A character that ends an attempt may start the next escape.
  EXPECT_EQ(String("\\u0\\u0041", true).getVec(),
            (std::vector<uint32_t>{'\\', 'u', '0', 'A'}));
  EXPECT_EQ(String("\\u{1234567}", true), lit("\\u{1234567}"));
  EXPECT_EQ(String("\\u0041", false).size(), 6u);
  EXPECT_TRUE(String("", true).empty());
}

TEST(StringTest, IllegalBytesThrow)
{
  for (bool esc : {false, true})
  {
    for (char bad : {'\n', static_cast<char>(200), '\0'})
    {
      std::string text = std::string("ab") + bad;
      try
      {
        String s(text, esc);
        FAIL() << "accepted byte " << int(static_cast<unsigned char>(bad));
      }
      catch (const Exception& e)
      {
        EXPECT_EQ(e.getMessage(),
                  std::string("Illegal string character: \"") + bad
                      + "\", must use escape sequence");
      }
    }
  }
  String del("\x7f", false);
  EXPECT_EQ(del.getVec(), std::vector<uint32_t>{127});
  EXPECT_EQ(del.toString(), "\\u{7f}");
}

TEST(StringTest, Printing)
{
  String s(std::vector<uint32_t>{'a', '\\', 0x7F, 0x10000});
  EXPECT_EQ(s.toString(false), "a\\u{5c}\\u{7f}\\u{10000}");
  EXPECT_EQ(lit("a").toString(true), "\\u{61}");
  std::ostringstream os;
  os << lit("say \"hi\"");
  EXPECT_EQ(os.str(), "\"say \"hi\"\"");
  // Printing with escapes and parsing back is the identity.
  std::vector<uint32_t> codes;
  for (uint32_t c = 0; c <= 0x2FFFF; c += 97)
  {
    codes.push_back(c);
  }
  codes.push_back(0x2FFFF);
  String all(codes);
  EXPECT_EQ(String(all.toString(true), true), all);
  EXPECT_EQ(String(all.toString(false), true), all);
}

TEST(StringTest, Conversions)
{
  String w(std::wstring(L"a\x10000"));
  EXPECT_EQ(w.getVec(), (std::vector<uint32_t>{'a', 0x10000}));
  EXPECT_EQ(w.toWString(), std::wstring(L"a\x10000"));
  String u(std::u32string(U"x\U0002FFFF"));
  EXPECT_EQ(u.getVec(), (std::vector<uint32_t>{'x', 0x2FFFF}));
  EXPECT_EQ(u.toU32String(), std::u32string(U"x\U0002FFFF"));
  EXPECT_TRUE(lit("0123").isNumber());
  EXPECT_FALSE(lit("").isNumber());
  EXPECT_FALSE(lit("-1").isNumber());
  EXPECT_EQ(lit("007").toNumber(), Rational(int32_t{7}));
  EXPECT_EQ(lit("123456789012345678901234567890").toNumber(),
            Rational("123456789012345678901234567890"));
  EXPECT_TRUE(String::isHexDigit('F'));
  EXPECT_FALSE(String::isHexDigit('g'));
  EXPECT_TRUE(String::isPrintable(' '));
  EXPECT_FALSE(String::isPrintable(127));
  EXPECT_EQ(String::maxSize(), 0xFFFFFFFFu);
}

TEST(StringTest, Ordering)
{
  EXPECT_EQ(lit("b").cmp(lit("aa")), -1);
  EXPECT_EQ(lit("aa").cmp(lit("b")), 1);
  EXPECT_EQ(lit("ab").cmp(lit("ab")), 0);
  EXPECT_EQ(lit("ab").cmp(lit("ac")), -1);
  EXPECT_TRUE(lit("aa").isLeq(lit("b")));
  EXPECT_FALSE(lit("b").isLeq(lit("aa")));
  EXPECT_TRUE(lit("ab").isLeq(lit("abc")));
  EXPECT_TRUE(lit("ab").isLeq(lit("ab")));
  EXPECT_TRUE(lit("b") < lit("aa"));
  // Code points compare as unsigned numbers.
  EXPECT_EQ(String(std::vector<uint32_t>{0x2FFFF}).cmp(lit("a")), 1);
}

TEST(StringTest, PrefixesAndSuffixes)
{
  EXPECT_TRUE(lit("abcd").strncmp(lit("abxy"), 2));
  EXPECT_FALSE(lit("abcd").strncmp(lit("abxy"), 3));
  EXPECT_TRUE(lit("ab").strncmp(lit("xy"), 0));
  EXPECT_FALSE(lit("ab").strncmp(lit("abc"), 5));
  EXPECT_TRUE(lit("ab").strncmp(lit("ab"), 5));
  EXPECT_TRUE(lit("xxcd").rstrncmp(lit("abcd"), 2));
  EXPECT_FALSE(lit("xxcd").rstrncmp(lit("abcd"), 3));
  EXPECT_FALSE(lit("cd").rstrncmp(lit("bcd"), 3));
  EXPECT_TRUE(lit("abc").hasPrefix(lit("ab")));
  EXPECT_TRUE(lit("abc").hasPrefix(lit("")));
  EXPECT_FALSE(lit("ab").hasPrefix(lit("abc")));
  EXPECT_TRUE(lit("abc").hasSuffix(lit("bc")));
  EXPECT_TRUE(lit("abc").hasSuffix(lit("")));
  EXPECT_FALSE(lit("abc").hasSuffix(lit("ab")));
  EXPECT_EQ(lit("ab").concat(lit("cd")), lit("abcd"));
}

TEST(StringTest, Search)
{
  const size_t npos = std::string::npos;
  EXPECT_EQ(lit("abcab").find(lit("ab"), 1), 3u);
  EXPECT_EQ(lit("abcab").find(lit("ab")), 0u);
  EXPECT_EQ(lit("abcab").find(lit("ba")), npos);
  EXPECT_EQ(lit("abcab").rfind(lit("ab"), 0), 0u);
  EXPECT_EQ(lit("abcab").rfind(lit("ab"), 1), 3u);
  EXPECT_EQ(lit("abcab").rfind(lit("ab"), 4), npos);
  EXPECT_EQ(lit("ab").find(lit(""), 2), 2u);
  EXPECT_EQ(lit("ab").find(lit(""), 3), npos);
  EXPECT_EQ(lit("ab").rfind(lit(""), 2), 2u);
  EXPECT_EQ(lit("").find(lit("a")), npos);
  EXPECT_EQ(lit("ab").find(lit("b"), npos), npos);

  // Long, repetitive words take the Boyer-Moore path.
  std::string hay(5000, 'a');
  hay += "b";
  hay += std::string(100, 'a');
  std::string needle = std::string(50, 'a') + "b";
  EXPECT_EQ(lit(hay).find(lit(needle)), 5000u - 50u);
  EXPECT_EQ(lit(hay).find(lit(needle), 4951), npos);
  EXPECT_EQ(lit(hay).rfind(lit(needle)), 100u);
  EXPECT_EQ(lit(hay).find(lit(needle + "c")), npos);
}

TEST(StringTest, Overlap)
{
  EXPECT_EQ(lit("abcd").overlap(lit("cdx")), 2u);
  EXPECT_EQ(lit("cdx").roverlap(lit("abcd")), 2u);
  EXPECT_EQ(lit("abc").overlap(lit("xyz")), 0u);
  EXPECT_EQ(lit("aaa").overlap(lit("aa")), 2u);
  EXPECT_EQ(lit("aba").overlap(lit("abab")), 3u);
  EXPECT_EQ(lit("abab").overlap(lit("aba")), 2u);
  EXPECT_EQ(lit("").overlap(lit("a")), 0u);
  EXPECT_EQ(lit("xaab").overlap(lit("aabaab")), 3u);
  EXPECT_EQ(lit("ab").roverlap(lit("cab")), 2u);
}

TEST(StringTest, RewritingOperations)
{
  EXPECT_EQ(lit("abcde").update(3, lit("XYZ")), lit("abcXY"));
  EXPECT_EQ(lit("abc").update(5, lit("X")), lit("abc"));
  EXPECT_EQ(lit("abc").update(0, lit("X")), lit("Xbc"));
  EXPECT_EQ(lit("abc").replace(lit(""), lit("X")), lit("Xabc"));
  EXPECT_EQ(lit("abab").replace(lit("b"), lit("X")), lit("aXab"));
  EXPECT_EQ(lit("abc").replace(lit("d"), lit("X")), lit("abc"));
  EXPECT_EQ(lit("ab").replace(lit("abc"), lit("X")), lit("ab"));
  EXPECT_EQ(lit("").replace(lit(""), lit("X")), lit("X"));
  EXPECT_EQ(lit("abcd").substr(1), lit("bcd"));
  EXPECT_EQ(lit("abcd").substr(1, 2), lit("bc"));
  EXPECT_EQ(lit("abcd").substr(4), lit(""));
  EXPECT_TRUE(lit("").isRepeated());
  EXPECT_TRUE(lit("aaa").isRepeated());
  EXPECT_FALSE(lit("aab").isRepeated());
  EXPECT_EQ(lit("xyz").front(), uint32_t{'x'});
  EXPECT_EQ(lit("xyz").back(), uint32_t{'z'});

  int64_t s = -7;
  EXPECT_TRUE(lit("xabc").tailcmp(lit("bc"), s));
  EXPECT_EQ(s, 2);
  EXPECT_TRUE(lit("bc").tailcmp(lit("xabc"), s));
  EXPECT_EQ(s, -2);
  EXPECT_FALSE(lit("abc").tailcmp(lit("xbc"), s));
  EXPECT_EQ(s, 0);
}

TEST(StringTest, FatalOnBrokenPreconditions)
{
  EXPECT_DEATH(lit("").front(), "front of the empty string");
  EXPECT_DEATH(lit("abc").substr(4), "substring from 4");
  EXPECT_DEATH(lit("abc").substr(2, 2), "substring of 2 characters from 2");
}

TEST(StringTest, Hash)
{
  strings::StringHashFunction h;
  EXPECT_EQ(h(lit("")), 0xcbf29ce484222325ULL);
  EXPECT_EQ(h(lit("a")), (0xcbf29ce484222325ULL ^ 'a') * 0x100000001b3ULL);
  EXPECT_EQ(h(lit("ab")), h(String("\\u{61}b", true)));
  EXPECT_NE(h(lit("ab")), h(lit("ba")));
}

}  // namespace
}  // namespace tovra::internal
