#pragma once
// The game's scene list: positions count from 0, and the engine loads position 0 first. The
// city scene's position also picks the intro statement of Start_game::stopstartanim.
#include <array>
#include <string_view>

namespace scenelist {

inline constexpr int MainMenu = 0;
inline constexpr int PlayerSelection = 1;
inline constexpr int MissionSelection = 2;  // the mission grid
inline constexpr int MissionOneLevels = 3;  // the first level grid
inline constexpr int TheCity = 4;
inline constexpr int MissionTwoLevels = 5;  // the second level grid

inline constexpr std::string_view MainMenuName = "MainMenu3";
inline constexpr std::string_view PlayerSelectionName = "PlayerSelection";
inline constexpr std::string_view MissionSelectionName = "MissionSelection";
inline constexpr std::string_view MissionOneLevelsName = "MissionOneLevels";
inline constexpr std::string_view TheCityName = "The City 1";
inline constexpr std::string_view MissionTwoLevelsName = "MissionTwoLevels";

// Names by position, in the order the scenes are registered.
inline constexpr std::array<std::string_view, 6> Names = {
    MainMenuName,         PlayerSelectionName, MissionSelectionName,
    MissionOneLevelsName, TheCityName,         MissionTwoLevelsName};

}  // namespace scenelist
