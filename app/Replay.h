#pragma once
// Recording and replaying a run's input (format: docs/replay-format.md).
//
// One line per entry. A recording stamps every device event with the frame it was fed before:
//     <frame> <event> <operands>        e.g. "0 size 1280 720", "12 pointer-down 640 360"
// Events: pointer-down|pointer-move|pointer-up X Y; touch-down|touch-move|touch-up ID X Y;
// key-down|key-up KEY; back-down; back-up; pad-down|pad-up BUTTON; pad-axis AXIS VALUE;
// pad-connected 1|0; size WIDTH HEIGHT. Positions are pixels from the bottom left.
// "<frame> end" closes a recording: the run had that many frames.
// Lines without a stamp run in order, each once the line before it is done (a stamped line is
// done at its frame, so the next unstamped line runs one frame later), for play-throughs written
// by hand:
//     press NAME   press and release (next frame) the centre of the active, interactable button
//                  whose object is named NAME; the next line runs two frames later
//     back         the back key, down and (next frame) up; the next line runs two frames later
//     wait N       the next line runs N frames later
//     seed N       the seed the run used (a recording writes it; --seed wins over it)
//     # ...        a comment; blank lines are ignored too
// A stamped line earlier than the frame the script has reached runs at that frame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/InputEvent.h"

namespace app {

struct ReplayStep {
  enum class Kind { Event, Press, Back, Wait, End };
  Kind kind = Kind::Event;
  int line = 0;       // 1-based, for messages
  int frame = -1;     // stamped lines; -1 for lines that run in order
  InputEvent event;   // Kind::Event
  std::string name;   // Kind::Press
  int count = 0;      // Kind::Wait
  std::string text;   // the line as written, for messages
};

struct ReplayScript {
  std::vector<ReplayStep> steps;
  std::optional<uint64_t> seed;
  std::string source;  // file name, for messages

  // Parses a whole script; on the first bad line returns nullopt and a message naming it.
  static std::optional<ReplayScript> parse(std::string_view text, std::string source,
                                           std::string& error);
  static std::optional<ReplayScript> load(const std::filesystem::path& path, std::string& error);
};

// Plays a script frame by frame into a sink of events.
class ReplayPlayer {
 public:
  enum class Result { Running, Finished, Failed };
  // The centre of the active, interactable button whose object is named so, if there is one.
  using FindButton = std::function<std::optional<platform::Vector2>(const std::string& name)>;
  using Sink = std::function<void(const InputEvent&)>;

  explicit ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

  // Feeds everything due before frame `frame` (0 for the first frame). Finished means the script
  // is done and the run should not go on to this frame (unless --frames says otherwise).
  Result feed(int frame, const Sink& sink, const FindButton& findButton, std::string& error);
  const ReplayScript& script() const { return script_; }

 private:
  ReplayScript script_;
  size_t next_ = 0;
  int readyAt_ = 0;                      // the frame the next unstamped step may run at
  std::optional<InputEvent> release_;    // the second half of a press or back
  int releaseAt_ = 0;
  bool ended_ = false;
};

// Writes a recording as the run goes.
class InputRecorder {
 public:
  bool open(const std::filesystem::path& path, uint64_t seed, std::string& error);
  void event(int frame, const InputEvent& e);
  void finish(int frames);  // writes the end line and closes
  bool isOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
};

}  // namespace app
