// What only the file backend must do: keep values across runs and crashes, survive damaged
// files, leave files it cannot open where they are, and treat keys and values as data, never as
// SQL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>  // only to craft files of the wrong shape
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Exercises the SQLite-backed preference store on real files in a temporary folder. Several tests
// write, drop the store and open the same path again, so the values checked come from disk and not
// from the first object. isSqlite matters because open can also hand back a memory store, which
// would pass plain read and write checks without touching the file. A LogCapture is made just
// before the step under test, so its lines belong to that step. Damage comes from raw bytes or
// direct sqlite3 calls, and one parameterised test puts each kind through the same checks.
bool isSqlite(const std::unique_ptr<PreferenceStore>& s) {
  return dynamic_cast<SqlitePreferenceStore*>(s.get()) != nullptr;
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty checks for the file first, as the journal check in DamagedFileTest does.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ASSERT_EQ returns from this helper alone, which is why it is void; the calling test runs on
// after a failure.
void runSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  // Must stay below dir: members are initialised in declaration order and this one reads
  // dir.path().
  fs::path path = dir.path() / "prefs.db";
};

// Three entries are left after reopening: unlocked, pilot and switched. The last counts once
// although it was written as text and then as a number.
TEST_F(SqliteStoreTest, ValuesAndDeletionsSurviveReopening) {
  {
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(isSqlite(s));
    s->setInt("unlocked", std::numeric_limits<int32_t>::min());
    s->setString("pilot", "李雷");
    s->setString("switched", "text first");
    s->setInt("switched", 9);
    s->setInt("dropped", 1);
    s->deleteKey("dropped");
  }
  LogCapture log;
  auto s = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(s));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s->getInt("unlocked"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s->getString("pilot"), "李雷");
  EXPECT_EQ(s->getInt("switched"), 9);
  // The later setInt replaced the text, so reading the key as a string gives the empty default and
  // not "text first".
  EXPECT_EQ(s->getString("switched"), "");
  EXPECT_FALSE(s->hasKey("dropped"));
  EXPECT_EQ(s->entries().size(), 3u);

  s->deleteAll();
  s.reset();
  EXPECT_TRUE(SqlitePreferenceStore::open(path)->entries().empty());
}

// Keys and values are bound as parameters, so SQL-looking text is stored as itself.
TEST_F(SqliteStoreTest, SqlTextInKeysAndValuesIsStoredLiterally) {
  // Each key would upset a statement or a format it was pasted into: quotes end a literal, ?1 :key
  // @key $key are SQLite's parameter forms, and %s%d would be expanded by printf.
  const std::vector<std::string> keys = {"'",
                                         "\"",
                                         "it's",
                                         "a'; DROP TABLE prefs; --",
                                         "x' OR '1'='1",
                                         "; DELETE FROM prefs;",
                                         "?1 :key @key $key",
                                         "%s%d\\n",
                                         "key\nwith newline"};
  {
    auto s = SqlitePreferenceStore::open(path);
    s->setInt("sentinel", 1);
    for (const auto& k : keys) s->setString(k, k + " ' ; DROP TABLE prefs");
    // Sends the DROP TABLE key through the integer setter too. It replaces that key's text instead
    // of adding a row, so the total stays at nine keys plus the sentinel.
    s->setInt(keys[3], 77);
  }
  auto s = SqlitePreferenceStore::open(path);
  EXPECT_EQ(s->getInt("sentinel"), 1);
  EXPECT_EQ(s->entries().size(), keys.size() + 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i == 3) {
      EXPECT_EQ(s->getInt(keys[i]), 77);
    } else {
      EXPECT_EQ(s->getString(keys[i]), keys[i] + " ' ; DROP TABLE prefs") << keys[i];
    }
  }
  s->deleteKey("' OR 1=1 --");  // must not match every row
  EXPECT_EQ(s->entries().size(), keys.size() + 1);
}

// Key and value follow from the index alone, so the writer has to report only the index. Index 4
// gives key-4 with 3993, index 5 gives key-5 with 进度-5.
std::string keyFor(int32_t i) { return "key-" + std::to_string(i); }
int32_t intFor(int32_t i) { return i * 1000 - 7; }
std::string textFor(int32_t i) { return "进度-" + std::to_string(i); }

// Gathers exactly four bytes, since one read from a pipe may return fewer. End of file or an error
// other than EINTR gives false, and out may then be half filled, so use it only after true.
bool readIndex(int fd, int32_t& out) {
  char* p = reinterpret_cast<char*>(&out);
  size_t got = 0;
  while (got < sizeof out) {
    ssize_t n = read(fd, p + got, sizeof out - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// A writer killed without warning keeps every write whose call had returned.
TEST_F(SqliteStoreTest, KilledWriterKeepsEveryCommittedValue) {
  // The child writes to the store and sends each index through this pipe once the setter has
  // returned. A write cut short by the kill is therefore never reported, and the test does not
  // demand it.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto s = SqlitePreferenceStore::open(path);
    // Not meant to finish: if the child got to the end, its normal exit would fail the WIFSIGNALED
    // check.
    for (int32_t i = 0; i < 10'000'000; ++i) {
      if (i % 2 == 0) {
        s->setInt(keyFor(i), intFor(i));
      } else {
        s->setString(keyFor(i), textFor(i));
      }
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
    // _exit skips destructors and exit handlers. Returning instead would let the child tear down
    // its copy of the fixture and carry on as a second test program.
    _exit(0);
  }
  // The parent has to give up its write end, or the pipe would never reach end of file and the
  // draining loop after the kill would block.
  close(fds[1]);
  std::vector<int32_t> committed;
  int32_t index = 0;
  while (committed.size() < 300 && readIndex(fds[0], index)) committed.push_back(index);
  // The kill lands at an arbitrary point in the child's loop. Indexes still in the pipe are read
  // afterwards, because those writes had returned as well.
  kill(child, SIGKILL);
  while (readIndex(fds[0], index)) committed.push_back(index);
  close(fds[0]);
  int status = 0;
  // Waiting also makes sure that the child is gone, and its file locks with it, before the store
  // is reopened.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own";
  ASSERT_GE(committed.size(), 300u);

  LogCapture log;
  auto s = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(s));
  EXPECT_TRUE(log.lines().empty());
  for (int32_t i : committed) {
    if (i % 2 == 0) {
      ASSERT_EQ(s->getInt(keyFor(i)), intFor(i)) << "index " << i;
    } else {
      ASSERT_EQ(s->getString(keyFor(i)), textFor(i)) << "index " << i;
    }
  }
}

// One way to spoil a store file. The name becomes part of the test name, so GoogleTest allows only
// letters, digits and underscores in it; make is a plain function pointer, so the lambdas may not
// capture.
struct DamagedFile {
  const char* name;
  void (*make)(const fs::path& path);
};

// The damage sits at different depths: no database at all, valid databases whose prefs table has
// the wrong shape, and a good first page followed by a ruined one.
const DamagedFile kDamagedFiles[] = {
    {"GarbageBytes",
     [](const fs::path& p) {
       std::string junk;
       for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 37 + 11) & 0xff);
       writeFile(p, junk);
       writeFile(p.string() + "-wal", "stale journal");
     }},
    {"ForeignTableShape",
     [](const fs::path& p) { runSql(p, "CREATE TABLE prefs (name TEXT, value BLOB)"); }},
    {"KeyNotUnique",
     [](const fs::path& p) {
       // Nothing here stops two rows from having the same key, so matching columns alone do not
       // make the table acceptable.
       runSql(p, "CREATE TABLE prefs (key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT)");
     }},
    {"DamagedPage",
     [](const fs::path& p) {
       {
         auto s = SqlitePreferenceStore::open(p);
         for (int i = 0; i < 200; ++i) s->setString(keyFor(i), std::string(100, 'v'));
       }  // closing folds the journal into the file
       // Opening with in as well as out keeps the existing bytes; out alone would empty the file.
       std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
       f.seekp(4096);  // the table's root page, just after the schema page
       f << std::string(4096, '\x5a');
     }},
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  tests::TempDir dir;
  fs::path path = dir.path() / "prefs.db";
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(path);
  std::string original = readFile(path);
  std::optional<std::string> wal;
  if (fs::exists(path.string() + "-wal")) wal = readFile(path.string() + "-wal");

  LogCapture log;
  auto s = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(s));

  std::optional<fs::path> aside;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    // The time in the name differs between runs, so it is matched by pattern. regex_match needs
    // the whole name to fit, which keeps the -wal sidecar from being taken for the moved file.
    if (std::regex_match(name, std::regex(R"(prefs\.db\.corrupt-\d{8}T\d{6}Z)"))) aside = e.path();
  }
  ASSERT_TRUE(aside) << "no moved-aside file";
  EXPECT_TRUE(readFile(*aside) == original) << "the moved file was changed";
  if (wal) {
    EXPECT_EQ(readFile(aside->string() + "-wal"), *wal) << "the journal stays with the file";
  }

  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  // rfind with position 0 looks only at the start of the line, so this is a prefix test.
  EXPECT_EQ(line.rfind("prefs: " + path.string() + " was damaged", 0), 0u) << line;
  EXPECT_NE(line.find("moved aside to " + aside->string() + " and started a fresh store"),
            std::string::npos)
      << line;

  EXPECT_TRUE(s->entries().empty());
  s->setString("fresh", "新");
  s.reset();
  // Drops the line about the move, so the empty log below shows that the second open found no
  // damage.
  log.clear();
  EXPECT_EQ(SqlitePreferenceStore::open(path)->getString("fresh"), "新");
  EXPECT_TRUE(log.lines().empty());
}

// While another program holds the store, a write fails and says so; the game's retry at the next
// frame logs it once per key, and a newer write of a key is never undone by the retry of an
// older one.
TEST_F(SqliteStoreTest, FailedWritesAreReportedRetriedOnceAndLoggedOncePerKey) {
  auto s = SqlitePreferenceStore::open(path);
  ASSERT_TRUE(isSqlite(s));
  ASSERT_TRUE(s->setInt("LevelOpen", 1));
  auto* store = static_cast<SqlitePreferenceStore*>(s.get());

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's writes fail until the
  // ROLLBACK.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  EXPECT_FALSE(s->setInt("LevelOpen", 2));
  EXPECT_NE(store->lastError().find("locked"), std::string::npos) << store->lastError();
  EXPECT_TRUE(log.lines().empty()) << "the first failure waits for its retry";
  s->retryFailedWrites();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("'LevelOpen'"), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(s->setInt("LevelOpen", 3));
  s->retryFailedWrites();
  EXPECT_EQ(log.lines().size(), 1u) << "logged once per key";
  EXPECT_FALSE(s->setInt("LevelOpen", 4));  // pending: released before the next frame's retry
  EXPECT_FALSE(s->setString("Robot", "old"));

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // This success must discard the pending "old", or the retry on the next line would write it over
  // "new". LevelOpen has had no later success, so the retry stores its newest failed value, 4, and
  // not 2 or 3.
  EXPECT_TRUE(s->setString("Robot", "new"));
  s->retryFailedWrites();
  EXPECT_EQ(s->getInt("LevelOpen"), 4);
  EXPECT_EQ(s->getString("Robot"), "new");
  EXPECT_EQ(log.lines().size(), 1u);
}

// A path below a plain file cannot be created whatever rights the user has, so this also holds for
// root, which a test built on file permissions would not.
TEST_F(SqliteStoreTest, UnwritableFolderFallsBackToMemory) {
  writeFile(dir.path() / "plain-file", "x");
  fs::path impossible = dir.path() / "plain-file" / "prefs.db";  // a file is not a folder
  LogCapture log;
  auto s = SqlitePreferenceStore::open(impossible);
  ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(s.get()), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("in memory"), std::string::npos) << log.lines()[0];
  s->setInt("still", 2);
  EXPECT_EQ(s->getInt("still"), 2);
}

// The given time makes the name exact. asideName only looks for a free name and creates nothing,
// so the test occupies each name itself; the suffixes start at -2.
TEST_F(SqliteStoreTest, AsideNameTakesTheNextFreeSuffix) {
  const std::time_t when = 1797981300;  // 2026-12-22 23:15:00 UTC
  const std::string base = path.string() + ".corrupt-20261222T231500Z";
  EXPECT_EQ(SqlitePreferenceStore::asideName(path, when), base);
  writeFile(base, "");
  EXPECT_EQ(SqlitePreferenceStore::asideName(path, when), base + "-2");
  writeFile(base + "-2-shm", "");  // a sidecar alone also takes the name
  EXPECT_EQ(SqlitePreferenceStore::asideName(path, when), base + "-3");
}

// Sets a variable, or unsets it for a null value, and restores the earlier state on destruction.
// The optional keeps "was unset" apart from "was empty". Only the name's pointer is kept, so the
// name must outlive the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME wins; an unset or relative one falls back to HOME. Neither folder
// exists beforehand, so the is_directory check shows that the call creates the whole path.
TEST_F(SqliteStoreTest, DefaultDataDirFollowsXdgThenHome) {
  const std::string xdg = (dir.path() / "xdg").string();
  const std::string home = (dir.path() / "home").string();
  struct Case {
    const char* xdgValue;
    fs::path expected;
  };
  const Case cases[] = {
      {xdg.c_str(), fs::path(xdg) / "ironform"},
      {nullptr, fs::path(home) / ".local/share/ironform"},
      {"relative/path", fs::path(home) / ".local/share/ironform"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(SqlitePreferenceStore::defaultDataDir(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

}  // namespace
}  // namespace platform
