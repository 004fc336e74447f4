#pragma once
// Just enough JSON writing for the dump: quoted, escaped strings and numbers.
#include <string>
#include <string_view>

namespace app::json {

// A JSON string literal with quotes. UTF-8 passes through; control characters, quotes and
// backslashes are escaped; bytes that are not valid UTF-8 become U+FFFD so the output always
// parses.
std::string quote(std::string_view text);

// A number that reads back as the same float ("1", "0.5", "1280"); non-finite values as 0.
std::string number(double value);

}  // namespace app::json
