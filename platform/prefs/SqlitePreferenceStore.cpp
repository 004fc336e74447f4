#include "platform/prefs/SqlitePreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " int_value INTEGER NOT NULL DEFAULT 0,"
    " text_value TEXT NOT NULL DEFAULT ''"
    ") WITHOUT ROWID";

// Keys and values only ever travel as bound parameters. The upsert names the key's uniqueness
// constraint, so preparing it also proves an existing table has the shape we need.
constexpr std::array<const char*, SqlitePreferenceStore::StatementCount> kStatementSql = {
    "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, kind, int_value, text_value FROM prefs ORDER BY key",
};

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Resets a reused statement however the call leaves, so it holds no lock or binding.
struct StatementUse {
  sqlite3_stmt* stmt;
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may have no data pointer; binding that would store NULL instead of "".
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// A value edited outside the game may not fit; it reads as absent rather than wrapped.
bool columnInt32(sqlite3_stmt* stmt, int column, int32_t& out) {
  sqlite3_int64 v = sqlite3_column_int64(stmt, column);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(v);
  return true;
}

enum class Outcome { Ok, Corrupt, Unusable };

struct Attempt {
  Outcome outcome = Outcome::Unusable;
  std::string reason;
  sqlite3* db = nullptr;
  SqlitePreferenceStore::Statements statements{};
};

void finalizeStatements(Attempt& a) {
  for (auto*& s : a.statements) {
    sqlite3_finalize(s);
    s = nullptr;
  }
}

void closeAll(Attempt& a) {
  finalizeStatements(a);
  sqlite3_close(a.db);
  a.db = nullptr;
}

// SQLite's message, plus the system's reason when the file system refused (a permission, a
// missing folder), so the line names the real cause.
std::string describe(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int err = db ? sqlite3_system_errno(db) : 0;
  int primary = rc & 0xff;
  if (err != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
                   primary == SQLITE_READONLY || primary == SQLITE_PERM)) {
    reason += ": ";
    reason += std::strerror(err);
  }
  return reason;
}

// Only damage to the file itself makes it corrupt; permissions, locks, read-only or I/O
// trouble leave the file alone, since it holds good progress another run can still read.
Attempt fail(Attempt a, int rc, bool schemaStep = false) {
  int primary = rc & 0xff;
  bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                 (schemaStep && primary == SQLITE_ERROR);
  a.outcome = damaged ? Outcome::Corrupt : Outcome::Unusable;
  a.reason = describe(a.db, rc);
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    a.reason += " (another program holds the store)";
  closeAll(a);
  return a;
}

// Runs a one-off query (a pragma, mostly) and keeps its first text result in `first`.
int queryFirst(sqlite3* db, const char* sql, std::string* first) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (first) *first = columnText(stmt, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

bool prepareAll(Attempt& a, int& rc) {
  for (size_t i = 0; i < a.statements.size(); ++i) {
    rc = sqlite3_prepare_v3(a.db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &a.statements[i],
                            nullptr);
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

// The store's sidecars must be files; a folder in their place keeps SQLite from using the store
// with a message that does not say why.
std::optional<std::string> strangeSidecar(const fs::path& path) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ec;
    fs::path side = path.string() + suffix;
    auto status = fs::status(side, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
      return side.string() + " is not a regular file";
  }
  return std::nullopt;
}

// Opens read-write first, so that SQLite rolls back a journal left by a killed writer, and checks
// the file before anything writes to it: a damaged file is moved aside as it was found.
Attempt tryOpen(const fs::path& path) {
  Attempt a;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    a.reason = "not a regular file";
    return a;
  }
  if (auto why = strangeSidecar(path)) {
    a.reason = *why;
    return a;
  }

  int rc =
      sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(std::move(a), rc);
  sqlite3_extended_result_codes(a.db, 1);
  // Another run of the game may hold the file for a moment.
  sqlite3_busy_timeout(a.db, 2000);
  // Closing must not fold a journal into a file that is about to be moved aside.
  sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(a.db, "main") == 1) {
    closeAll(a);
    a.reason = "the file is read-only";
    return a;
  }

  std::string check;
  if ((rc = queryFirst(a.db, "PRAGMA integrity_check", &check)) != SQLITE_OK) {
    return fail(a, rc);
  }
  if (check != "ok") {
    closeAll(a);
    a.outcome = Outcome::Corrupt;
    a.reason = "integrity check failed: " + check;
    return a;
  }
  std::string found;
  rc = queryFirst(a.db, "SELECT name FROM sqlite_schema WHERE name = 'prefs'", &found);
  if (rc != SQLITE_OK) return fail(a, rc);
  // Preparing our statements against an existing table proves it has the shape we need.
  if (!found.empty()) {
    if (!prepareAll(a, rc)) return fail(a, rc, true);
    finalizeStatements(a);
  }

  std::string mode;
  if ((rc = queryFirst(a.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(a, rc);
  if (mode != "wal") {
    closeAll(a);
    a.reason = "write-ahead journal unavailable (" + mode + ")";
    return a;
  }
  sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // FULL syncs the journal at every commit, so each write survives power loss.
  if ((rc = queryFirst(a.db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return fail(a, rc);
  if ((rc = sqlite3_exec(a.db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(a, rc, true);
  }
  if (!prepareAll(a, rc)) return fail(a, rc, true);
  a.outcome = Outcome::Ok;
  return a;
}

// Moves the file and its journal sidecars so a fresh store can never pick up a stale journal.
bool moveAside(const fs::path& path, const fs::path& aside) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path from = path.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside.string() + suffix, ec);
    if (ec) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openFile(const fs::path& path,
                                                                       std::string& error) {
  std::string shown = path.string();
  Attempt first = tryOpen(path);
  if (first.outcome == Outcome::Ok) {
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(first.db, first.statements, path));
  }
  if (first.outcome == Outcome::Unusable) {
    // Opening rolls back a journal left by a killed writer; when the store cannot be used with
    // one beside it, the journal is the cause to name (SQLite's message speaks of the database).
    const fs::path journal = shown + "-journal";
    std::error_code ec;
    if (fs::exists(journal, ec))
      first.reason = "the journal " + journal.string() +
                     " of an interrupted write cannot be rolled back: " + first.reason;
    error = "could not open " + shown + " (" + first.reason + ")";
    return nullptr;
  }

  fs::path aside = asideName(path, std::time(nullptr));
  std::string what = shown + " was damaged (" + first.reason + ")";
  if (!moveAside(path, aside)) {
    error = what + " and could not be moved aside";
    return nullptr;
  }

  Attempt fresh = tryOpen(path);
  if (fresh.outcome != Outcome::Ok) {
    error = what + "; moved aside to " + aside.string() +
            " but a fresh store could not be started (" + fresh.reason + ")";
    return nullptr;
  }
  Log::line("prefs: " + what + "; moved aside to " + aside.string() + " and started a fresh store");
  return std::unique_ptr<SqlitePreferenceStore>(
      new SqlitePreferenceStore(fresh.db, fresh.statements, path));
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::open(const fs::path& path) {
  std::string error;
  if (auto store = openFile(path, error)) return store;
  Log::line("prefs: " + error + "; keeping preferences in memory for this run");
  return std::make_unique<MemoryPreferenceStore>();
}

fs::path SqlitePreferenceStore::defaultDataDir() {
  fs::path dir;
  // Relative XDG paths are to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    dir = fs::path(xdg) / "ironform";
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    dir = (home && *home) ? fs::path(home) / ".local/share/ironform"
                          : fs::temp_directory_path() / "ironform";
  }
  // A folder that cannot be made is reported when the store fails to open there.
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

fs::path SqlitePreferenceStore::asideName(const fs::path& path, std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string base = path.string() + ".corrupt-" + stamp;
  auto taken = [](const std::string& name) {
    std::error_code ec;
    return fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-shm", ec) ||
           fs::exists(name + "-journal", ec);
  };
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, Statements statements, fs::path path)
    : db_(db), statements_(statements), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  for (auto* s : statements_) sqlite3_finalize(s);
  sqlite3_close(db_);
}

int32_t SqlitePreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = statements_[Get];
  StatementUse use{stmt};
  bindText(stmt, 1, key);
  int32_t value = defaultValue;
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == kKindInt &&
      columnInt32(stmt, 1, value)) {
    return value;
  }
  return defaultValue;
}

std::string SqlitePreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = statements_[Get];
  StatementUse use{stmt};
  bindText(stmt, 1, key);
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == kKindText) {
    return columnText(stmt, 2);
  }
  return std::string(defaultValue);
}

bool SqlitePreferenceStore::setInt(std::string_view key, int32_t value) {
  return set({Set, std::string(key), Kind::Int, value, {}});
}

bool SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  return set({Set, std::string(key), Kind::Text, 0, std::string(value)});
}

bool SqlitePreferenceStore::deleteKey(std::string_view key) {
  return set({Delete, std::string(key), Kind::Int, 0, {}});
}

bool SqlitePreferenceStore::deleteAll() { return set({DeleteAll, {}, Kind::Int, 0, {}}); }

bool SqlitePreferenceStore::set(Write write) {
  std::lock_guard lock(mutex_);
  if (runWrite(write)) {
    forgetPending(write);
    return true;
  }
  forgetPending(write);
  pending_.push_back(std::move(write));
  return false;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = statements_[Has];
  StatementUse use{stmt};
  bindText(stmt, 1, key);
  return sqlite3_step(stmt) == SQLITE_ROW;
}

// A newer write of the same key (or a reset) makes an older failed one moot: retrying it would
// put back a value the game has since replaced.
void SqlitePreferenceStore::forgetPending(const Write& newer) {
  std::erase_if(pending_, [&newer](const Write& w) {
    return newer.statement == DeleteAll || w.statement == DeleteAll || w.key == newer.key;
  });
}

void SqlitePreferenceStore::retryFailedWrites() {
  std::lock_guard lock(mutex_);
  std::vector<Write> due = std::move(pending_);
  pending_.clear();
  for (const Write& w : due) {
    if (runWrite(w)) continue;
    std::string what =
        w.statement == DeleteAll ? std::string("the reset of every key") : "'" + w.key + "'";
    // Once per key: a store that stays locked must not fill the log.
    if (reported_.insert(w.statement == DeleteAll ? std::string() : w.key).second) {
      Log::warning("prefs: could not save " + what + " to " + path_.string() + " (" + lastError_ +
                   "); it is not saved");
    }
  }
}

// Steps one write outside any transaction, so it commits (and syncs) on its own.
bool SqlitePreferenceStore::runWrite(const Write& w) {
  sqlite3_stmt* stmt = statements_[w.statement];
  StatementUse use{stmt};
  if (w.statement != DeleteAll) bindText(stmt, 1, w.key);
  if (w.statement == Set) {
    sqlite3_bind_int(stmt, 2, w.kind == Kind::Int ? kKindInt : kKindText);
    sqlite3_bind_int(stmt, 3, w.intValue);
    bindText(stmt, 4, w.textValue);
  }
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  lastError_ = describe(db_, rc);
  return false;
}

std::string SqlitePreferenceStore::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::entries() const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = statements_[List];
  StatementUse use{stmt};
  std::vector<Entry> out;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    Entry e{columnText(stmt, 0), Kind::Int, 0, {}};
    if (sqlite3_column_int(stmt, 1) == kKindText) {
      e.kind = Kind::Text;
      e.textValue = columnText(stmt, 3);
    } else if (!columnInt32(stmt, 2, e.intValue)) {
      continue;
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace platform
