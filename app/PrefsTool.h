#pragma once
// `ironform prefs ...`: prints and edits saved progress in the data folder, for players and
// testers. Integers and texts are shown and stored as the store keeps them.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args: the operation and its operands ("list", "get KEY", "set KEY VALUE [--int|--text]",
// "delete KEY", "reset"). Returns the exit code: 0, 1 when the key is absent or unreadable, the
// store cannot be used or a write fails (one line on err naming the file and the cause), 2 for a
// malformed operation.
int runPrefsTool(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                 std::ostream& out, std::ostream& err);

// True if text is a decimal 32-bit signed integer as `set` stores it ("-5", "12"; not "+5",
// "05", " 5" or "1e3", which stay texts so that they read back as typed).
bool isDecimalInt32(const std::string& text, int32_t& value);

}  // namespace app
