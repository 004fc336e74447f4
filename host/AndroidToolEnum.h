#pragma once
// The advert type. Its number travels to the host and back as decimal text ("1").
#include <optional>
#include <string>
#include <string_view>

enum class AndroidToolEnum { None = 0, VideoClick = 1 };

// Every member, in declaration order.
inline constexpr AndroidToolEnum kAndroidToolEnumMembers[] = {AndroidToolEnum::None,
                                                              AndroidToolEnum::VideoClick};

// The member's name; a number that names no member reads as that number.
std::string androidToolEnumName(AndroidToolEnum type);

// The member whose number `text` holds in decimal: an optional sign and digits only, nothing
// around them. Empty for anything else, numbers naming no member included.
std::optional<AndroidToolEnum> androidToolEnumFromText(std::string_view text);
