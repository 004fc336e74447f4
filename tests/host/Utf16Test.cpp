// Text to and from Java: valid text is kept exactly, anything malformed becomes U+FFFD.
#include <gtest/gtest.h>

#include "platform/java/Utf16.h"

using namespace platform;

namespace {

TEST(Utf16Test, ValidTextRoundTripsAndMalformedBytesAreReplacedOnce) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Oppo", "Oppo"},
      {"此委托没有数据", "此委托没有数据"},
      {"😀x", "😀x"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xff", r},
      {"\xc0\xaf", r + r},                  // overlong
      {"\xe0\x80\xaf", r + r + r},          // overlong, three bytes
      {"\xed\xa0\x80", r + r + r},          // a surrogate written as UTF-8
      {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xe4\xb8", r},                      // cut short at the end
      {"\xe4\xb8x", r + "x"},               // cut short before a letter
      {"\xf0\x9f\x98", r},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(utf8FromUtf16(utf16FromUtf8(in)), out) << in;
}

TEST(Utf16Test, LoneSurrogatesFromJavaAreReplaced) {
  EXPECT_EQ(utf8FromUtf16(u"a\xD800"
                          u"b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(utf8FromUtf16(u"\xDC00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(utf16FromUtf8("😀"), u"\xD83D\xDE00");
}

}  // namespace
