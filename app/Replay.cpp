/*
 * Replays and records input as lines of text. ReplayScript::parse() turns a script into steps,
 * refusing the whole script at the first bad line, and ReplayPlayer::feed() plays those steps into
 * a sink as the frames go by. A step either carries a frame stamp or follows the step before it,
 * in which case readyAt_ holds the first frame it may run in. InputRecorder writes stamped lines
 * in the same format, closed by an end line, so a recording can be parsed again.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace app {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
  // from_chars stops quietly at the first character that does not fit, so "12x" is caught by the
  // pointer falling short of the end. A minus sign passes for signed types; callers check the
  // lower bound themselves.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

// Finger ids of `hold` lines: this plus the line number.
constexpr int kHoldTouchBase = 1000;

// The next line of text and where the one after it starts; a line ends at "\n", "\r\n" or a lone
// "\r", so files from any system read as lines.
std::string_view nextLine(std::string_view text, size_t& pos) {
  // For "a\r\nb" the first call returns "a" and moves pos to 3, past both break characters. After
  // the last line pos is one past the size, which ends parse()'s loop.
  size_t eol = text.find_first_of("\r\n", pos);
  if (eol == std::string_view::npos) eol = text.size();
  std::string_view line = text.substr(pos, eol - pos);
  pos = eol + 1;
  if (eol < text.size() && text[eol] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return line;
}

}  // namespace

// Makes a script line fit for a one-line error message: a tab inside it, for instance, shows as
// \x09.
std::string ReplayScript::shown(std::string_view line) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    // A UTF-8 sequence's continuation bytes do not start a character.
    if ((byte & 0xc0) != 0x80 && ++characters > kShownCharacters) {
      // The cut falls where a new character would start, so no UTF-8 sequence is split.
      out += "…";
      break;
    }
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::optional<ReplayScript> ReplayScript::parse(std::string_view text, std::string source,
                                                std::string& error) {
  ReplayScript script;
  script.source = std::move(source);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte-order mark
  int lineNo = 0;
  // The latest frame the line being read can run at, so that no wait can pass the last frame.
  int64_t latest = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    std::string_view raw = nextLine(text, pos);
    ++lineNo;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const std::string& why) {
      error = script.source + ":" + std::to_string(lineNo) + ": '" + shown(line) + "': " + why;
      return std::nullopt;
    };
    ReplayStep step;
    step.line = lineNo;
    step.text = std::string(line);

    size_t space = line.find_first_of(" \t");
    std::string_view first = line.substr(0, space);
    std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));

    // A leading digit marks a stamped line, so "-5 ..." ends up as an unknown line rather than a
    // bad frame number.
    if (!first.empty() && first.front() >= '0' && first.front() <= '9') {
      if (!parseNumber(first, step.frame) || step.frame < 0 || step.frame > kLargestFrame)
        return fail("bad frame number (0 to " + std::to_string(kLargestFrame) + ")");
      // With latest at 10, a stamp of 20 gives 21 and a stamp of 5 gives 11. Stamps that go
      // backwards are accepted; feed() runs such a step as soon as it is reached.
      latest = std::max<int64_t>(latest, step.frame) + 1;
      if (rest == "end") {
        step.kind = ReplayStep::Kind::End;
      } else {
        std::string why;
        auto e = parseEvent(rest, why);
        if (!e) return fail(why);
        step.event = *e;
      }
    } else if (first == "press") {
      if (rest.empty()) return fail("press needs a button object's name");
      step.kind = ReplayStep::Kind::Press;
      step.name = std::string(rest);  // names may hold spaces
      // One frame for the press and one for the release, matching readyAt_ in feed().
      latest += 2;
    } else if (first == "hold") {
      const size_t split = rest.find_last_of(" \t");
      if (split == std::string_view::npos || !parseNumber(rest.substr(split + 1), step.count) ||
          step.count < 1)
        return fail("hold needs a button object's name and a frame count of at least 1");
      step.kind = ReplayStep::Kind::Hold;
      step.name = std::string(trim(rest.substr(0, split)));
      // The finger lifts long after the next line may run, so its end is checked here but not
      // added to latest. With latest at 10, a hold of 30 is checked as 41 and latest becomes 11.
      if (latest + 1 + step.count > kLargestFrame)
        return fail("the hold would pass the largest frame number, " +
                    std::to_string(kLargestFrame));
      latest += 1;
    } else if (first == "back") {
      if (!rest.empty()) return fail("back takes nothing more");
      step.kind = ReplayStep::Kind::Back;
      latest += 2;
    } else if (first == "wait") {
      if (!parseNumber(rest, step.count) || step.count < 0) return fail("wait needs a frame count");
      if (latest + step.count > kLargestFrame)
        return fail("the wait would pass the largest frame number, " +
                    std::to_string(kLargestFrame));
      step.kind = ReplayStep::Kind::Wait;
      latest += step.count;
    } else if (first == "host") {
      size_t gap = rest.find_first_of(" \t");
      step.name = std::string(rest.substr(0, gap));
      if (step.name.empty()) return fail("host needs a method name (and the message's text)");
      if (gap != std::string_view::npos) step.message = std::string(trim(rest.substr(gap)));
      step.kind = ReplayStep::Kind::Host;
      latest += 1;
    } else if (first == "seed") {
      uint64_t seed = 0;
      if (!parseNumber(rest, seed)) return fail("seed needs a whole number");
      // A setting, not a step: it takes no frame, and the last seed line wins.
      script.seed = seed;
      continue;
    } else {
      return fail(
          "unknown line (expected a frame-stamped event, press, hold, back, wait, host, seed or "
          "#)");
    }
    // Catches the kinds of line that have no limit check of their own above.
    if (latest > kLargestFrame)
      return fail("runs past the largest frame number, " + std::to_string(kLargestFrame));
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<ReplayScript> ReplayScript::load(const std::filesystem::path& path,
                                               std::string& error) {
  std::error_code ec;
  // On Linux a folder can be opened like a file and only reading it fails, so it is told apart
  // first.
  if (std::filesystem::is_directory(path, ec)) {
    error = path.string() + " is a folder, not a replay file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Read in pieces up to the limit: the size of a device or a pipe is not known beforehand.
  std::string text;
  char piece[1 << 16];
  // The last read usually comes up short and sets the fail state, yet gcount() still holds its
  // bytes. A 70000-byte file comes as 65536 and then 4464.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (text.size() > kLargestFile) {
      error = path.string() + " is larger than " + std::to_string(kLargestFile >> 20) +
              " MB, too large for a replay file";
      return std::nullopt;
    }
  }
  // Reaching the end also stops the loop; only bad() means a real read error.
  if (in.bad()) {
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return parse(text, path.string(), error);
}

// Meant to be called with rising frame numbers. Fingers due to lift go first, then each step that
// is due, in script order; the first step not yet due stops the loop, so later ones cannot
// overtake it.
ReplayPlayer::Result ReplayPlayer::feed(int frame, const Sink& sink, const FindButton& findButton,
                                        std::string& error) {
  // One slot is enough: press and back set readyAt_ a frame past the release, so the next one
  // finds it empty. Testing with >= still releases if a frame number was skipped.
  if (release_ && frame >= releaseAt_) {
    sink(*release_);
    release_.reset();
  }
  std::erase_if(holds_, [&](const HeldFinger& h) {
    if (frame < h.upAt) return false;
    sink(h.up);
    return true;
  });
  while (!ended_ && next_ < script_.steps.size()) {
    const ReplayStep& step = script_.steps[next_];
    // A stamped step looks only at its own frame; a wait still running does not delay it.
    if (step.frame >= 0) {
      if (step.frame > frame) return Result::Running;
    } else if (frame < readyAt_) {
      return Result::Running;
    }
    ++next_;
    switch (step.kind) {
      case ReplayStep::Kind::Event:
        sink(step.event);
        // A line without a stamp after this one gets a frame of its own.
        if (step.frame >= 0) readyAt_ = std::max(readyAt_, frame + 1);
        break;
      case ReplayStep::Kind::End:
        // Later steps are never run, but held fingers are still lifted before the result is
        // Finished.
        ended_ = true;
        break;
      case ReplayStep::Kind::Wait:
        // A wait of 30 reached at frame 12 lets the next unstamped line run at 42; a wait of 0
        // lets it run in this same frame.
        readyAt_ = frame + step.count;
        break;
      case ReplayStep::Kind::Host:
        // With no host callback set the line still takes its frame, so the timing of the script
        // stays the same.
        if (sendHost_) sendHost_(step.name, step.message);
        // The message reaches the game in this frame; the next line runs in the next one.
        readyAt_ = frame + 1;
        break;
      case ReplayStep::Kind::Back: {
        InputEvent down;
        down.kind = InputEvent::Kind::BackDown;
        sink(down);
        InputEvent up;
        up.kind = InputEvent::Kind::BackUp;
        release_ = up;
        releaseAt_ = frame + 1;
        readyAt_ = frame + 2;
        break;
      }
      case ReplayStep::Kind::Press:
      case ReplayStep::Kind::Hold: {
        // Looked up when the line runs, so the press lands where the button is now. There is no
        // retry: a script has to wait for a button that appears later.
        std::optional<platform::Vector2> centre = findButton(step.name);
        if (!centre) {
          error = script_.source + ":" + std::to_string(step.line) + ": '" +
                  ReplayScript::shown(step.text) + "': no active, interactable button named '" +
                  step.name + "' (or something covers it) at frame " + std::to_string(frame);
          return Result::Failed;
        }
        if (step.kind == ReplayStep::Kind::Hold) {
          // A finger of its own (an id clear of the devices' and the bindings'), so that other
          // lines can press while it holds.
          InputEvent down = InputEvent::pointer(InputEvent::Kind::TouchDown, centre->x, centre->y);
          down.id = kHoldTouchBase + step.line;
          sink(down);
          InputEvent up = down;
          up.kind = InputEvent::Kind::TouchUp;
          // At frame 12 a hold of 30 lifts at 42, while the next line may already run at 13.
          holds_.push_back({frame + step.count, up});
          readyAt_ = frame + 1;
          break;
        }
        sink(InputEvent::pointer(InputEvent::Kind::PointerDown, centre->x, centre->y));
        release_ = InputEvent::pointer(InputEvent::Kind::PointerUp, centre->x, centre->y);
        // Down at frame 12 means up at 13 and the next unstamped line at 14 at the earliest.
        releaseAt_ = frame + 1;
        readyAt_ = frame + 2;
        break;
      }
    }
  }
  // Running out of steps is not enough: fingers must be up and a closing wait must have passed its
  // frames.
  if (release_ || !holds_.empty() || frame < readyAt_) return Result::Running;
  return Result::Finished;
}

// The seed goes in ahead of the events, where parse() picks it up for the replay. Binary mode
// keeps line ends the same on every system.
bool InputRecorder::open(const std::filesystem::path& path, uint64_t seed, std::string& error) {
  path_ = path;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  out_
      << "# ironform input recording (docs/replay-format.md): <frame> <event>, or press/back/wait\n"
      << "seed " << seed << "\n";
  return true;
}

void InputRecorder::event(int frame, const InputEvent& e) {
  // Does nothing when no recording is open, so callers need not check.
  if (!out_.is_open()) return;
  out_ << frame << ' ' << formatEvent(e) << '\n';
}

bool InputRecorder::finish(int frames, std::string& error) {
  if (!out_.is_open()) return true;
  // The stamp makes the replay last as long as the recorded run, even if its final frames had no
  // input.
  out_ << frames << " end\n";
  out_.close();
  // Stream errors stick, so this also reports a write that failed earlier, in event(), as well as
  // the final flush.
  if (out_) return true;
  error = "cannot write " + path_.string() + ": " + std::strerror(errno);
  return false;
}

}  // namespace app
