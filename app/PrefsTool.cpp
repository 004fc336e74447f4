#include "app/PrefsTool.h"

#include <charconv>
#include <ostream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace app {
namespace {

// list prints one entry a line; line breaks and tabs in keys and texts are escaped so that a line
// stays one entry (get prints the text as it is).
std::string escapeForList(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

}  // namespace

bool isDecimalInt32(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  size_t digits = text[0] == '-' ? 1 : 0;
  if (digits == text.size()) return false;
  // A leading zero would not survive the round trip ("007" reads back as 7).
  if (text[digits] == '0' && text.size() > digits + 1) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !(text == "-0");
}

int runPrefsTool(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                 std::ostream& out, std::ostream& err) {
  using Kind = platform::PreferenceStore::Kind;
  const std::string& op = args.empty() ? std::string() : args[0];
  auto usage = [&err](const std::string& what) {
    err << "ironform prefs: " << what << "\n";
    return 2;
  };
  size_t operands = args.size() - 1;
  bool forceInt = false, forceText = false;
  std::vector<std::string> rest;
  for (size_t i = 1; i < args.size(); ++i) {
    if (op == "set" && args[i] == "--int")
      forceInt = true;
    else if (op == "set" && args[i] == "--text")
      forceText = true;
    else
      rest.push_back(args[i]);
  }
  operands = rest.size();

  if (op == "list" || op == "reset") {
    if (operands != 0) return usage(op + " takes no operand, got '" + rest[0] + "'");
  } else if (op == "get" || op == "delete") {
    if (operands != 1) return usage(op + " needs exactly one KEY");
  } else if (op == "set") {
    if (operands != 2) return usage("set needs KEY VALUE (quote a VALUE with spaces)");
    if (forceInt && forceText) return usage("set takes --int or --text, not both");
  } else {
    return usage("unknown operation '" + op + "' (list, get, set, delete, reset)");
  }

  // The store's own diagnostics (a damaged file moved aside) go to stderr.
  int sink = platform::Log::addSink([&err](std::string_view line) { err << line << "\n"; });
  struct SinkGuard {
    int id;
    ~SinkGuard() { platform::Log::removeSink(id); }
  } guard{sink};

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string why;
  auto store = platform::SqlitePreferenceStore::openFile(dataDir / "prefs.sqlite", why);
  if (!store) {
    err << "ironform prefs: " << why << "\n";
    return 1;
  }
  // A write that did not reach the file is a failure, never reported as done.
  auto written = [&](bool ok, const std::string& what) {
    if (ok) return 0;
    err << "ironform prefs: could not " << what << " in " << store->path().string() << " ("
        << store->lastError() << ")\n";
    return 1;
  };

  if (op == "list") {
    for (const auto& e : store->entries()) {
      out << escapeForList(e.key);
      if (e.kind == Kind::Int)
        out << "\tint\t" << e.intValue << "\n";
      else
        out << "\ttext\t" << escapeForList(e.textValue) << "\n";
    }
    return 0;
  }
  if (op == "reset") return written(store->deleteAll(), "reset the keys");
  const std::string& key = rest[0];
  if (op == "get" || op == "delete") {
    if (!store->hasKey(key)) {
      err << "ironform prefs: no key '" << escapeForList(key) << "'\n";
      return 1;
    }
    if (op == "delete")
      return written(store->deleteKey(key), "delete '" + escapeForList(key) + "'");
    for (const auto& e : store->entries()) {
      if (e.key != key) continue;
      if (e.kind == Kind::Int)
        out << e.intValue << "\n";
      else
        out << e.textValue << "\n";
      return 0;
    }
    // The key is there but entries() skips it: an integer another tool wrote past 32 bits.
    err << "ironform prefs: '" << escapeForList(key)
        << "' holds an integer outside 32 bits, which the game cannot read\n";
    return 1;
  }

  // set
  const std::string& text = rest[1];
  int32_t number = 0;
  bool isInt = isDecimalInt32(text, number);
  if (forceInt && !isInt) return usage("--int needs a decimal 32-bit integer, not '" + text + "'");
  bool ok = isInt && !forceText ? store->setInt(key, number) : store->setString(key, text);
  return written(ok, "set '" + escapeForList(key) + "'");
}

}  // namespace app
