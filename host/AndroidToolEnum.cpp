/*
 * Converts advert types to names for logs and errors, and parses the host's number text back into
 * a type.
 */
#include "host/AndroidToolEnum.h"

#include <charconv>

std::string androidToolEnumName(AndroidToolEnum type) {
  switch (type) {
    case AndroidToolEnum::None:
      return "None";
    case AndroidToolEnum::VideoClick:
      return "VideoClick";
  }
  return std::to_string(static_cast<int>(type));
}

std::optional<AndroidToolEnum> androidToolEnumFromText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Needed before from_chars, which accepts a minus sign itself and would let "+-1" through.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int number = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;  // out of range
  if (negative) number = -number;
  // "+01" parses to 1 and gives VideoClick; a number that matches no member gives nullopt.
  for (AndroidToolEnum member : kAndroidToolEnumMembers)
    if (static_cast<int>(member) == number) return member;
  return std::nullopt;
}
