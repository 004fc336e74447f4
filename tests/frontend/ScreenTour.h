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
  // Started within the first second, the driving panel is still up beside the controls.
  load(0);
  f.seconds(0.4f);
  f.tap("Mission Canvas/Mission Dialog/Panel/Start Button");
  visit("city, in play as the robot, driving panel still up");
  f.seconds(1);
  visit("city, in play as the robot");
  f.tap("HUD/Game Controls/Snake Hint");
  visit("city, a hint");
  // The automatic change into the ground vehicle, two seconds in, ends 2.5 s later.
  f.seconds(3.5f);
  visit("city, in play after the automatic change");
  f.tap("HUD/Game Controls/Form Plane");
  f.object("HUD/Heli Plane Locked")->setActive(true);  // as the controller shows it
  visit("city, the flying forms' notice");
  f.object("HUD/Heli Plane Locked")->setActive(false);
  // Driving and riding as the form changes leave the controls: the joystick hidden, the
  // vehicle's panel up.
  const auto drive = [&f](const char* panel) {
    f.object("HUD/Game Controls/playerjoystick")->setActive(false);
    f.object(panel)->setActive(true);
  };
  drive("HUD/Drive Panel");
  visit("city, in play driving");
  f.object("HUD/Drive Panel")->setActive(false);
  drive("HUD/Bike Panel");
  visit("city, in play riding");
  f.object("HUD/Bike Panel")->setActive(false);
  // Flying, as the fly button leaves the controls: the land button in its place.
  f.object("HUD/Game Controls/playerjoystick")->setActive(true);
  f.object("HUD/Game Controls/Fly Button")->setActive(false);
  f.object("HUD/Game Controls/Land Button")->setActive(true);
  visit("city, in play flying");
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
    f.tap("Mission Canvas/Mission Dialog/Panel/Start Button");
    (f.object("Main Camera")->getComponent<GameDialogs>()->*open)();
    f.frames(2);
    visit(std::string("city, ") + name + " dialog");
  }
}

}  // namespace fronttest
