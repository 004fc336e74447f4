#pragma once
// Every screen of the game in each state a player meets it in: the menu with its services and
// its privacy text, both robots' buttons, the grids with open and shut buttons and the loading
// panel, the city's briefing, play and each dialog. `visit` is called once per state with the
// state's name, the real scenes built and run as the program runs them.
#include <functional>
#include <string>

#include "content/Scenes.h"
#include "mission/GameDialogs.h"
#include "tests/frontend/ScreenFixture.h"

namespace fronttest {

using Visit = std::function<void(const std::string& state)>;

inline void tourFrontEnd(ScreenFixture& f, const Visit& visit) {
  f.prefs.deleteAll();
  f.channel("Oppo");  // shows every service button
  f.open("MainMenu3");
  f.seconds(0.5f);
  visit("main menu");
  f.tap("Canvas/PolicyLink");
  visit("main menu, privacy text");
  f.tap("Canvas/PrivacyClose");
  f.object("Canvas/ExitDialog")->setActive(true);
  visit("main menu, exit dialog");

  f.open("PlayerSelection");
  visit("robot selection");
  f.tap("Canvas/Next");
  f.seconds(1);
  visit("robot selection, a locked robot");

  f.prefs.setInt("LevelOpen", 2);
  f.prefs.setInt("Tank1", 3);
  f.prefs.setInt("Tank2", 1);
  f.open("MissionSelection");
  visit("mission grid");
  f.open("MissionOneLevels");
  visit("first level grid");
  f.object("Canvas/Loading")->setActive(true);
  visit("first level grid, loading");
  f.open("MissionTwoLevels");
  visit("second level grid");
}

inline void tourCity(ScreenFixture& f, const Visit& visit) {
  const auto load = [&f](int level) {
    platform::Time::timeScale = 1;  // as the dialogs' buttons leave it
    content::selectLevel(level);
    f.open("The City 1");
  };
  // Every level's briefing: its statement texts differ in length.
  for (int level = 0; level < 5; ++level) {
    load(level);
    visit("city level " + std::to_string(level + 1) + ", briefing");
  }
  load(0);
  f.seconds(5.2f);
  visit("city, start button");
  f.tap("Mission Canvas/Mission Dialog/Start Button");
  f.seconds(0.5f);
  visit("city, play");
  // Flying, as the fly button leaves the controls: the land button in its place.
  f.object("HUD/Game Controls/Fly Button")->setActive(false);
  f.object("HUD/Game Controls/Land Button")->setActive(true);
  visit("city, flying");
  f.object("HUD/Game Controls/Land Button")->setActive(false);
  f.object("HUD/Game Controls/Fly Button")->setActive(true);
  f.tap("HUD/Pause Button");
  visit("city, paused");

  using Open = void (GameDialogs::*)();
  const std::pair<const char*, Open> dialogs[] = {{"success", &GameDialogs::Dia_Success},
                                                  {"failed", &GameDialogs::Dia_Failed},
                                                  {"time up", &GameDialogs::Dia_TimesUp},
                                                  {"game over", &GameDialogs::Dia_GameOver}};
  for (const auto& [name, open] : dialogs) {
    load(1);
    f.tap("Mission Canvas/Mission Dialog/Start Button");
    (f.object("Main Camera")->getComponent<GameDialogs>()->*open)();
    f.frames(2);
    visit(std::string("city, ") + name + " dialog");
  }
}

}  // namespace fronttest
