#pragma once
// Recording and replaying a run's input (format: docs/replay-format.md).
//
// One line per entry. A recording stamps every device event with the frame it was fed before:
//     <frame> <event> <operands>        e.g. "0 size 1280 720", "12 pointer-down 640 360"
// Events: pointer-down|pointer-move|pointer-up X Y; touch-down|touch-move|touch-up ID X Y;
// key-down|key-up KEY; back-down; back-up; pad-down|pad-up BUTTON; pad-axis AXIS VALUE;
// pad-connected 1|0; size WIDTH HEIGHT; focus-lost; focus-gained (to the background and back).
// Positions are pixels from the bottom left.
// "<frame> end" closes a recording: the run had that many frames.
// Lines without a stamp run in order, each once the line before it is done (a stamped line is
// done at its frame, so the next unstamped line runs one frame later), for play-throughs written
// by hand:
//     press NAME   press and release (next frame) the centre of the active, interactable button
//                  whose object is named NAME; the next line runs two frames later
//     hold NAME N  a finger down on that button's centre now and up N frames later; the next
//                  line runs on the next frame, while the button is still held
//     back         the back key, down and (next frame) up; the next line runs two frames later
//     wait N       the next line runs N frames later
//     host METHOD TEXT  the host sends the message METHOD with TEXT (the rest of the line) to
//                  the game's bridge object, as a phone's host would; the next line runs a frame
//                  later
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
  enum class Kind { Event, Press, Hold, Back, Wait, End, Host };
  Kind kind = Kind::Event;
  int line = 0;         // 1-based, for messages
  int frame = -1;       // stamped lines; -1 for lines that run in order
  InputEvent event;     // Kind::Event
  std::string name;     // Kind::Press, Kind::Hold: the button; Kind::Host: the method
  std::string message;  // Kind::Host: the text
  int count = 0;        // Kind::Wait; Kind::Hold: frames held
  std::string text;     // the line as written, for messages
};

struct ReplayScript {
  static constexpr int kLargestFrame = 2000000000;  // as --frames
  static constexpr size_t kLargestFile = size_t{64} << 20;
  static constexpr size_t kShownCharacters = 200;  // of a line echoed in a message

  std::vector<ReplayStep> steps;
  std::optional<uint64_t> seed;
  std::string source;  // file name, for messages

  // Parses a whole script; on the first bad line returns nullopt and a message naming it.
  static std::optional<ReplayScript> parse(std::string_view text, std::string source,
                                           std::string& error);
  // A folder, an unreadable file or one over kLargestFile is refused with the reason.
  static std::optional<ReplayScript> load(const std::filesystem::path& path, std::string& error);
  // A line as a message shows it: control bytes escaped ("\x00"), cut after kShownCharacters
  // characters with "…".
  static std::string shown(std::string_view line);
};

// Plays a script frame by frame into a sink of events.
class ReplayPlayer {
 public:
  enum class Result { Running, Finished, Failed };
  // The centre of the active, interactable button whose object is named so, if there is one.
  using FindButton = std::function<std::optional<platform::Vector2>(const std::string& name)>;
  using Sink = std::function<void(const InputEvent&)>;
  using HostSender = std::function<void(const std::string& method, const std::string& text)>;

  explicit ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

  // Feeds everything due before frame `frame` (0 for the first frame). Finished means the script
  // is done and the run should not go on to this frame (unless --frames says otherwise).
  Result feed(int frame, const Sink& sink, const FindButton& findButton, std::string& error);
  const ReplayScript& script() const { return script_; }
  // Where the script's host lines go (the desktop host); without one they do nothing.
  void setHostSender(HostSender send) { sendHost_ = std::move(send); }

 private:
  ReplayScript script_;
  HostSender sendHost_;
  size_t next_ = 0;
  int readyAt_ = 0;                    // the frame the next unstamped step may run at
  std::optional<InputEvent> release_;  // the second half of a press or back
  int releaseAt_ = 0;
  struct HeldFinger {
    int upAt;
    InputEvent up;
  };
  std::vector<HeldFinger> holds_;  // fingers that `hold` lines put down
  bool ended_ = false;
};

// Writes a recording as the run goes.
class InputRecorder {
 public:
  bool open(const std::filesystem::path& path, uint64_t seed, std::string& error);
  void event(int frame, const InputEvent& e);
  // Writes the end line and closes; false (error names the file and the cause) if any of the
  // recording could not be written.
  bool finish(int frames, std::string& error);
  bool isOpen() const { return out_.is_open(); }

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

}  // namespace app
