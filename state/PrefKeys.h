#pragma once
// The keys of the preference store that hold the player's progress. An absent integer key reads
// 0 and an absent text key reads as the empty text; the game never deletes a key.
#include <string>
#include <string_view>

namespace prefkeys {

inline constexpr std::string_view LevelOpen = "LevelOpen";    // missions open on the mission grid
inline constexpr std::string_view Tank1 = "Tank1";            // open levels of the first mission
inline constexpr std::string_view Tank2 = "Tank2";            // open levels of the second mission
inline constexpr std::string_view All = "All";                // 1 once mission 2 level 5 started
inline constexpr std::string_view Robot = "Robot";            // the chosen robot, 0 to 2
inline constexpr std::string_view VersionNum = "VersionNum";  // text: the host's channel

// Only read, for diagnostic lines.
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view Bike = "bike";

// The unlock key of a robot is its index written in decimal: "0", "1", "2".
inline std::string robotUnlock(int robot) { return std::to_string(robot); }

}  // namespace prefkeys
