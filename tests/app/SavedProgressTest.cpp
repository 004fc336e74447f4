// Saved progress from outside, through `ironform prefs`: a store that cannot be opened is never
// taken for a damaged one, a failed write is a failure, and the program's output files never
// overwrite the store or the log.
#include <gtest/gtest.h>
#include <sqlite3.h>  // only to hold locks and leave journals as other programs do
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::optional<std::string>> kNoDisplay = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

constexpr uid_t kOtherUser = 65534;  // nobody

// Progress as the game saves it, with enough keys to fill several pages.
void saveProgress(const fs::path& store) {
  auto s = platform::SqlitePreferenceStore::open(store);
  s->setInt("Progress", 5);
  s->setString("Pilot", "李雷");
  for (int i = 0; i < 300; ++i) s->setString("Filler" + std::to_string(i), std::string(60, 'f'));
}

void runSql(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// Stores moved aside (their journals go with them under the same name plus a suffix).
std::vector<fs::path> movedAside(const fs::path& folder) {
  std::vector<fs::path> out;
  const std::regex aside(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), aside)) out.push_back(e.path());
  return out;
}

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

using Mend = std::function<void()>;

struct StoreCase {
  const char* name;
  std::function<Mend(const fs::path& store)> spoil;  // returns what removes the cause
  bool asAnotherUser;  // the store's owner is someone else (root runs the tool as nobody)
  int exitCode;        // of "prefs set New 1"
  const char* cause;   // in the one line on stderr; null: no line
  bool movedAside;
  bool progressKept;  // the saved keys read back once the cause is removed
};

const StoreCase kStoreCases[] = {
    {"mode 000",
     [](const fs::path& p) {
       fs::permissions(p, fs::perms::none);
       return Mend([p] { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write); });
     },
     true, 1, "Permission denied", false, true},
    {"another owner, mode 600",
     [](const fs::path& p) {
       fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
       return Mend([] {});  // its owner reads it
     },
     true, 1, "Permission denied", false, true},
    {"locked by another program",
     [](const fs::path& p) {
       sqlite3* db = nullptr;
       sqlite3_open(p.c_str(), &db);
       runSql(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
       return Mend([db] { sqlite3_close_v2(db); });
     },
     false, 1, "locked", false, true},
    {"-shm is a folder",
     [](const fs::path& p) {
       fs::path shm = p.string() + "-shm";
       fs::create_directory(shm);
       return Mend([shm] { fs::remove(shm); });
     },
     false, 1, "-shm is not a regular file", false, true},
    {"garbage journal",
     [](const fs::path& p) {
       writeFile(p.string() + "-journal", std::string(3000, '\x77'));
       return Mend([] {});
     },
     false, 0, nullptr, false, true},
    {"journal of a writer killed mid-transaction",
     [](const fs::path& p) {
       pid_t child = fork();
       if (child == 0) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db,
                      "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
                      " UPDATE prefs SET int_value = 999, text_value = 'lost';",
                      nullptr, nullptr, nullptr);
         _exit(0);  // no commit, no rollback: the journal stays
       }
       waitpid(child, nullptr, 0);
       EXPECT_TRUE(fs::exists(p.string() + "-journal"));
       return Mend([] {});
     },
     false, 0, nullptr, false, true},
    {"garbage file",
     [](const fs::path& p) {
       writeFile(p, std::string(5000, '\x5a'));
       return Mend([] {});
     },
     false, 0, "was damaged", true, false},
    {"zero bytes",
     [](const fs::path& p) {
       fs::resize_file(p, 0);
       return Mend([] {});
     },
     false, 0, nullptr, false, false},
    {"truncated copy",
     [](const fs::path& p) {
       fs::resize_file(p, fs::file_size(p) / 2);
       return Mend([] {});
     },
     false, 0, "was damaged", true, false},
};

TEST(SavedProgress, AStoreThatCannotBeOpenedIsKeptAndOnlyDamageIsMovedAside) {
  const bool root = geteuid() == 0;
  for (const StoreCase& c : kStoreCases) {
    SCOPED_TRACE(c.name);
    if (c.asAnotherUser && !root && std::string(c.name).find("owner") != std::string::npos)
      continue;  // only root can give the store to someone else
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    // The player's own folder: whoever runs the tool may rename files in it.
    fs::permissions(dir.path(),
                    fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::permissions(data, fs::perms::all);
    const fs::path store = data / "prefs.sqlite";
    saveProgress(store);
    Mend mend = c.spoil(store);

    std::vector<std::string> launcher;
    if (c.asAnotherUser && root) {
      const std::string id = std::to_string(kOtherUser);
      launcher = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
    }
    RunResult set =
        runProgram({"prefs", "set", "New", "1", "--data-dir", data.string()}, {}, launcher);
    EXPECT_EQ(set.exitCode, c.exitCode) << set.err;
    if (c.cause) {
      EXPECT_EQ(lineCount(set.err), 1) << set.err;
      EXPECT_NE(set.err.find(c.cause), std::string::npos) << set.err;
    } else {
      EXPECT_EQ(set.err, "");
    }
    EXPECT_EQ(movedAside(data).size(), c.movedAside ? 1u : 0u);
    if (!c.movedAside) {
      EXPECT_TRUE(fs::exists(store));
    }

    mend();
    RunResult progress = runProgram({"prefs", "get", "Progress", "--data-dir", data.string()});
    RunResult pilot = runProgram({"prefs", "get", "Pilot", "--data-dir", data.string()});
    if (c.progressKept) {
      EXPECT_EQ(progress.out, "5\n") << progress.err;
      EXPECT_EQ(pilot.out, "李雷\n") << pilot.err;
    }
    // What the tool reported as saved is saved, and what it reported as failed is not.
    RunResult added = runProgram({"prefs", "get", "New", "--data-dir", data.string()});
    EXPECT_EQ(added.exitCode, c.exitCode == 0 ? 0 : 1) << added.err;
  }
}

// Every output option naming the store, one of its journals or the log is refused before the
// run, and the saved keys and the log are untouched.
TEST(SavedProgress, OutputFilesNeverOverwriteTheStoreOrTheLog) {
  TempDir dir;
  const std::string data = dir / "data";
  ASSERT_EQ(runProgram({"prefs", "set", "LevelOpen", "3", "--data-dir", data}).exitCode, 0);
  ASSERT_EQ(runProgram({"--headless", "--frames", "1", "--data-dir", data}, kNoDisplay).exitCode,
            0);
  for (const char* sidecar : {"-wal", "-shm", "-journal"})
    writeFile(data + "/prefs.sqlite" + sidecar, "");
  const std::string log = readFile(data + "/ironform.log");
  const std::string saved = readFile(data + "/prefs.sqlite");
  for (const char* option : {"--record", "--dump", "--host-log", "--screenshot"}) {
    for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm",
                             "prefs.sqlite-journal", "ironform.log"}) {
      SCOPED_TRACE(std::string(option) + " " + file);
      // Named through another path to the same file.
      const std::string named = data + "/../data/" + file;
      RunResult r = runProgram({"--headless", "--frames", "2", "--data-dir", data, option, named},
                               kNoDisplay);
      EXPECT_EQ(r.exitCode, 2) << r.err;
      EXPECT_EQ(lineCount(r.err), 1) << r.err;
      EXPECT_NE(r.err.find(option), std::string::npos) << r.err;
    }
  }
  EXPECT_EQ(readFile(data + "/prefs.sqlite"), saved);
  EXPECT_EQ(readFile(data + "/ironform.log"), log);
  EXPECT_EQ(runProgram({"prefs", "get", "LevelOpen", "--data-dir", data}).out, "3\n");
}

// A file that cannot be written fails the run naming it; a missing folder is found at start.
TEST(SavedProgress, OutputFilesThatCannotBeWrittenFailTheRun) {
  TempDir dir;
  const std::string data = dir / "data";
  for (const char* option : {"--record", "--dump", "--host-log", "--screenshot"}) {
    for (const std::string& file : {std::string("/dev/full"), dir / "missing/out"}) {
      SCOPED_TRACE(std::string(option) + " " + file);
      fs::remove(data + "/ironform.log");
      RunResult r =
          runProgram({"--headless", "--frames", "2", "--data-dir", data, option, file}, kNoDisplay);
      EXPECT_EQ(r.exitCode, 1) << r.err;
      EXPECT_NE(r.err.find(file == "/dev/full" ? file : dir / "missing"), std::string::npos)
          << r.err;
      if (file != "/dev/full") {
        EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(data + "/ironform.log")) << "the run started";
      }
    }
  }
}

// A data folder the player cannot write: the game still runs, says once that progress will not
// be saved (in the log, or on stderr when not even the log can be written there) and shows it
// on the main menu, and the saved file stays as it was.
TEST(SavedProgress, AReadOnlyDataFolderIsToldToThePlayerOnTheMainMenu) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directory(data);
  saveProgress(data / "prefs.sqlite");
  const std::string saved = readFile(data / "prefs.sqlite");
  fs::permissions(dir.path(), fs::perms::all);  // the dump goes here
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  std::vector<std::string> launcher;
  if (geteuid() == 0) {
    const std::string id = std::to_string(kOtherUser);
    launcher = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  }
  RunResult r = runProgram(
      {"--headless", "--frames", "3", "--data-dir", data.string(), "--dump", dir / "dump.json"},
      kNoDisplay, launcher);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string notice = "progress will not be saved this run";
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;  // no log file; no store
  EXPECT_NE(r.err.find(notice), std::string::npos) << r.err;
  const std::string dump = readFile(dir / "dump.json");
  EXPECT_NE(dump.find("\"scene\": {\"name\": \"MainMenu3\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"text\": \"Progress will not be saved this run.\""), std::string::npos)
      << dump;
  EXPECT_EQ(readFile(data / "prefs.sqlite"), saved);
}

// The tool's messages: keys escaped in list as values are, and an integer another tool wrote
// past 32 bits is reported rather than shown as absent.
TEST(SavedProgress, TheToolShowsKeysEscapedAndRefusesIntegersPast32Bits) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directory(data);
  {
    auto s = platform::SqlitePreferenceStore::open(data / "prefs.sqlite");
    s->setString("two\nlines\tkey", "v");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  runSql(db, "INSERT INTO prefs VALUES ('Huge', 0, 4294967296, '')");
  sqlite3_close(db);

  RunResult list = runProgram({"prefs", "list", "--data-dir", data.string()});
  EXPECT_EQ(list.out, "two\\nlines\\tkey\ttext\tv\n");
  RunResult huge = runProgram({"prefs", "get", "Huge", "--data-dir", data.string()});
  EXPECT_EQ(huge.exitCode, 1);
  EXPECT_NE(huge.err.find("outside 32 bits"), std::string::npos) << huge.err;
  EXPECT_EQ(lineCount(huge.err), 1) << huge.err;
}

}  // namespace
}  // namespace app::test
