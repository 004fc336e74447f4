/*
 * Turns the argument strings, without the program's own name, into a Command: its kind, the
 * settings, the prefs operands or an error text. parseCommandLine walks the list once from left to
 * right, and the small parsers accept a number when the whole text is one and it fits. The first
 * bad argument ends the walk. Rules about options that exclude or need each other are checked
 * after it, so the order they were typed in makes no difference.
 */
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/AppConfig.h"
#include "app/CrashTest.h"

namespace app {
namespace {

// Below 2147483647, the top of a 32-bit int, so the cast to int after the range check loses
// nothing.
constexpr long long kMostFrames = 2000000000;
constexpr long long kMostLevel = 1000000;

// The whole text must be the number: for "12x" from_chars stops at the x, ptr is not end and the
// result is false. A number outside min to max is still written to out, so use out only after
// true.
bool parseInt(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// from_chars reads a minus sign for signed types alone, so "-1" fails here instead of wrapping
// round to a huge seed. 18446744073709551616, one above the largest value, fails through ec.
bool parseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtof sets errno when a number is too large but does not clear it, so an old error would look
  // like a failure of this call.
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  // strtof reads "inf" and "nan" as numbers without an error; isfinite turns them away.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

// The text is written by hand: a new option or a changed default has to be entered here too. The
// hidden --crash-test is left out.
std::string usageText() {
  return "Usage: ironform [options]\n"
         "       ironform prefs list|get KEY|set KEY VALUE [--int|--text]|delete KEY|reset "
         "[--data-dir DIR]\n"
         "\n"
         "Options:\n"
         "  --help              show this text and exit\n"
         "  --version           show the version and exit\n"
         "  --headless          no window, no audio device (drawing off-screen where possible)\n"
         "  --no-draw           with --headless: draw nothing, for fast runs of many frames\n"
         "  --frames N          run N frames, then exit\n"
         "  --screenshot FILE   write a PNG of the last frame on exit\n"
         "  --width W           window (or off-screen) width in pixels (default 1280)\n"
         "  --height H          window (or off-screen) height in pixels (default 720)\n"
         "  --fullscreen        start in fullscreen (F11 toggles it)\n"
         "  --data-dir DIR      folder of saved progress (prefs.sqlite) and the log "
         "(ironform.log)\n"
         "  --verbose           diagnostic lines also to stderr\n"
         "  --seed N            seed the random generator\n"
         "  --scene NAME        start in that scene\n"
         "  --fixed-dt S        step every frame by S seconds (headless runs use 1/60 by default)\n"
         "  --record FILE       write every input event of the run to FILE\n"
         "  --replay FILE       feed a recorded or hand-written input file instead of the devices\n"
         "  --dump FILE         write a JSON summary of what the player sees on exit\n"
         "  --host-log FILE     write every call to the host and every host message to FILE\n"
         "  --channel NAME      the distribution channel the host reports (default Other)\n"
         "  --level N           set the level index before the first scene loads\n"
         "  --monkey SEED       random presses, taps, drags, keys and pad buttons for soak runs;\n"
         "                      stops with exit 1 when the game gets stuck\n"
         "  --autopilot         a bot plays the game through the on-screen controls: the whole\n"
         "                      game from the main menu, or the level that --scene and --level\n"
         "                      start in\n"
         "\n"
         "Keys: F3 frame-time overlay, F11 fullscreen, Escape back.\n";
}

// A repeated option overwrites its earlier value. --help and --version return at once, so "--help
// --frames x" gives the help, while "--frames x --help" gives the error about the frames.
Command parseCommandLine(const std::vector<std::string>& args) {
  Command cmd;
  AppConfig& c = cmd.config;
  auto fail = [&cmd](std::string message) {
    cmd.kind = Command::Kind::Error;
    cmd.error = std::move(message);
    return cmd;
  };
  // A bad value: names the option and what was given.
  auto badValue = [&fail](const std::string& option, const std::string& given,
                          const std::string& need) {
    // With "5" for --width this ends in ", not '5'"; for a missing or empty value that part is
    // dropped.
    return fail(option + " needs " + need + (given.empty() ? "" : ", not '" + given + "'"));
  };

  size_t i = 0;
  // The word has this meaning in first place alone; after a game option it is an unknown argument.
  if (!args.empty() && args[0] == "prefs") {
    cmd.kind = Command::Kind::Prefs;
    i = 1;
  }

  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value; another option in its place counts as missing (write ./--name for a
    // file that really starts with two dashes).
    auto value = [&](std::string& out) {
      // A single dash is let through, so "--frames -5" reads -5 as the value and the range check
      // then names it in the message. On failure i stays put and out is untouched.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;

    if (cmd.kind == Command::Kind::Prefs) {
      // The prefs tool takes only the data folder besides its own operands.
      if (a == "--data-dir") {
        if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
        c.dataDir = v;
      } else if (a == "--verbose") {
        c.verbose = true;
      } else {
        // Operands keep their order, and what looks like an option lands here as well: "prefs set
        // KEY -5" gives set, KEY and -5.
        cmd.prefsArgs.push_back(a);
      }
      continue;
    }

    long long n = 0;
    if (a == "--help" || a == "-h") {
      cmd.kind = Command::Kind::Help;
      return cmd;
    } else if (a == "--version") {
      cmd.kind = Command::Kind::Version;
      return cmd;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--fullscreen") {
      c.fullscreen = true;
    } else if (a == "--verbose") {
      c.verbose = true;
    } else if (a == "--frames") {
      if (!value(v) || !parseInt(v, 0, kMostFrames, n))
        return badValue(a, v, "a number of frames from 0 to " + std::to_string(kMostFrames));
      c.frames = static_cast<int>(n);
    } else if (a == "--width" || a == "--height") {
      if (!value(v) || !parseInt(v, 16, 16384, n))
        return badValue(a, v, "a size in pixels from 16 to 16384");
      (a == "--width" ? c.width : c.height) = static_cast<int>(n);
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v) || !parseUnsigned(v, seed))
        return badValue(
            a, v,
            "a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()));
      c.seed = seed;
    } else if (a == "--fixed-dt") {
      float dt = 0;
      // parseFloat has already refused nan, which would slip past both comparisons. 1 itself is
      // accepted, 0 is not.
      if (!value(v) || !parseFloat(v, dt) || dt <= 0 || dt > 1)
        return badValue(a, v, "a frame time in seconds, above 0 and at most 1");
      c.fixedDt = dt;
    } else if (a == "--level") {
      if (!value(v) || !parseInt(v, 0, kMostLevel, n))
        return badValue(a, v, "a level index from 0 to " + std::to_string(kMostLevel));
      c.level = static_cast<int>(n);
    } else if (a == "--monkey") {
      uint64_t seed = 0;
      if (!value(v) || !parseUnsigned(v, seed))
        return badValue(a, v,
                        "a seed, a whole number from 0 to " +
                            std::to_string(std::numeric_limits<uint64_t>::max()));
      c.monkey = seed;
    } else if (a == "--no-draw") {
      c.noDraw = true;
    } else if (a == "--autopilot") {
      c.autopilot = true;
    } else if (a == "--crash-test") {
      // Checked before the value, so a build without the crash test says so even when the kind is
      // missing or wrong.
      if (!CrashTest::kBuilt)
        return fail("--crash-test is not in this build (configure with -DIRONFORM_CRASH_TEST=ON)");
      if (!value(v) || !CrashTest::kindFromName(v))
        return badValue(a, v, "one of " + CrashTest::names());
      c.crashTest = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      c.scene = v;
    } else if (a == "--channel") {
      if (!value(v) || v.empty()) return fail("--channel needs a name");
      c.channel = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      c.dataDir = v;
    } else if (a == "--screenshot" || a == "--record" || a == "--replay" || a == "--dump" ||
               a == "--host-log") {
      if (!value(v) || v.empty()) return fail(a + " needs a file name");
      std::filesystem::path p = v;
      if (a == "--screenshot")
        c.screenshot = p;
      else if (a == "--record")
        c.record = p;
      else if (a == "--replay")
        c.replay = p;
      else if (a == "--dump")
        c.dump = p;
      else
        c.hostLog = p;
    } else {
      return fail("unknown argument '" + a + "' (see --help)");
    }
  }

  // This and the two --autopilot checks below cover each pair of --monkey, --replay and
  // --autopilot, so at most one of them is left to drive the input.
  if (c.monkey && !c.replay.empty())
    return fail("--monkey and --replay cannot be used together: both would drive the input");
  if (c.noDraw && !c.headless) return fail("--no-draw needs --headless: a window always draws");
  if (c.noDraw && !c.screenshot.empty())
    return fail("--no-draw and --screenshot cannot be used together: nothing is drawn");
  if (c.autopilot && !c.replay.empty())
    return fail("--autopilot and --replay cannot be used together: both would drive the input");
  if (c.autopilot && c.monkey)
    return fail("--autopilot and --monkey cannot be used together: both would drive the input");
  // Reached by "prefs" alone or with just its options. Missing operands are not noticed here:
  // "prefs get" passes.
  if (cmd.kind == Command::Kind::Prefs && cmd.prefsArgs.empty())
    return fail("prefs needs an operation: list, get KEY, set KEY VALUE, delete KEY or reset");
  return cmd;
}

}  // namespace app
