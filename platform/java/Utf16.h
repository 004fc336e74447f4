#pragma once
// Text crosses to Java as UTF-16 and comes back as UTF-8. Bytes that are not UTF-8, and lone
// surrogates on the Java side, become U+FFFD instead of reaching the other side malformed
// (the VM's own "modified UTF-8" calls would take such bytes as they are).
#include <string>
#include <string_view>

namespace platform {

std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace platform
