#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace app {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

std::optional<ReplayScript> ReplayScript::parse(std::string_view text, std::string source,
                                                std::string& error) {
  ReplayScript script;
  script.source = std::move(source);
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view raw = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const std::string& why) {
      error = script.source + ":" + std::to_string(lineNo) + ": '" + std::string(line) + "': " + why;
      return std::nullopt;
    };
    ReplayStep step;
    step.line = lineNo;
    step.text = std::string(line);

    size_t space = line.find_first_of(" \t");
    std::string_view first = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));

    if (!first.empty() && first.front() >= '0' && first.front() <= '9') {
      if (!parseNumber(first, step.frame) || step.frame < 0) return fail("bad frame number");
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
    } else if (first == "back") {
      if (!rest.empty()) return fail("back takes nothing more");
      step.kind = ReplayStep::Kind::Back;
    } else if (first == "wait") {
      if (!parseNumber(rest, step.count) || step.count < 0) return fail("wait needs a frame count");
      step.kind = ReplayStep::Kind::Wait;
    } else if (first == "seed") {
      uint64_t seed = 0;
      if (!parseNumber(rest, seed)) return fail("seed needs a whole number");
      script.seed = seed;
      continue;
    } else {
      return fail("unknown line (expected a frame-stamped event, press, back, wait, seed or #)");
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<ReplayScript> ReplayScript::load(const std::filesystem::path& path,
                                               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path.string(), error);
}

ReplayPlayer::Result ReplayPlayer::feed(int frame, const Sink& sink, const FindButton& findButton,
                                        std::string& error) {
  if (release_ && frame >= releaseAt_) {
    sink(*release_);
    release_.reset();
  }
  while (!ended_ && next_ < script_.steps.size()) {
    const ReplayStep& step = script_.steps[next_];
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
        ended_ = true;
        break;
      case ReplayStep::Kind::Wait:
        readyAt_ = frame + step.count;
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
      case ReplayStep::Kind::Press: {
        std::optional<platform::Vector2> centre = findButton(step.name);
        if (!centre) {
          error = script_.source + ":" + std::to_string(step.line) + ": '" + step.text +
                  "': no active, interactable button named '" + step.name +
                  "' (or something covers it) at frame " + std::to_string(frame);
          return Result::Failed;
        }
        sink(InputEvent::pointer(InputEvent::Kind::PointerDown, centre->x, centre->y));
        release_ = InputEvent::pointer(InputEvent::Kind::PointerUp, centre->x, centre->y);
        releaseAt_ = frame + 1;
        readyAt_ = frame + 2;
        break;
      }
    }
  }
  if (release_ || frame < readyAt_) return Result::Running;
  return Result::Finished;
}

bool InputRecorder::open(const std::filesystem::path& path, uint64_t seed, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + path.string();
    return false;
  }
  out_ << "# ironform input recording (docs/replay-format.md): <frame> <event>, or press/back/wait\n"
       << "seed " << seed << "\n";
  return true;
}

void InputRecorder::event(int frame, const InputEvent& e) {
  if (!out_.is_open()) return;
  out_ << frame << ' ' << formatEvent(e) << '\n';
}

void InputRecorder::finish(int frames) {
  if (!out_.is_open()) return;
  out_ << frames << " end\n";
  out_.close();
}

}  // namespace app
