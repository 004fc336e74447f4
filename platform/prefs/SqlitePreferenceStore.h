#pragma once
// Saved progress in an SQLite file. Each write is its own committed transaction, synced to disk
// before the call returns, so a crash or a killed process loses nothing already written. Only a
// file that fails SQLite's integrity check (or is not a database, or holds a table of another
// shape) is moved aside (never deleted) and a fresh store started; a file that cannot be opened
// (permissions, a lock, a missing folder) stays where it is and the run keeps its preferences in
// memory. A write that fails is retried once by retryFailedWrites() and then logged once per key.
#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

// SQLite stays private to the engine; only its handle types are named here.
struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the store at path. Never null: if no file can be used (unwritable folder,
  // permissions, busy or read-only file) the result is an in-memory store. Moving a corrupt file
  // aside or falling back to memory writes one log line naming the cause.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& path);
  // The same without the fallback: null, and error holds the cause, when no file can be used.
  static std::unique_ptr<SqlitePreferenceStore> openFile(const std::filesystem::path& path,
                                                         std::string& error);

  // $XDG_DATA_HOME/ironform, else $HOME/.local/share/ironform; created if missing.
  static std::filesystem::path defaultDataDir();

  // Where a corrupt file at path goes: "<path>.corrupt-<UTC stamp>", plus "-N" if that name or
  // its sidecars are taken.
  static std::filesystem::path asideName(const std::filesystem::path& path, std::time_t now);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
  bool setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  bool deleteKey(std::string_view key) override;
  bool deleteAll() override;
  std::vector<Entry> entries() const override;
  void retryFailedWrites() override;

  // Why the last write failed (a lock, a full disk), for the tool's message.
  std::string lastError() const;

  const std::filesystem::path& path() const { return path_; }

  // Prepared once when the store opens and reused by every call.
  enum Statement { Get, Set, Has, Delete, DeleteAll, List, StatementCount };
  using Statements = std::array<sqlite3_stmt*, StatementCount>;

 private:
  SqlitePreferenceStore(sqlite3* db, Statements statements, std::filesystem::path path);
  // One write as the game asked for it, kept for a retry when it fails.
  struct Write {
    Statement statement;  // Set, Delete or DeleteAll
    std::string key;
    Kind kind;
    int32_t intValue;
    std::string textValue;
  };
  bool set(Write write);
  bool runWrite(const Write& write);
  void forgetPending(const Write& newer);

  sqlite3* db_;
  Statements statements_;
  std::filesystem::path path_;
  std::vector<Write> pending_;      // failed writes, retried once at the next frame
  std::set<std::string> reported_;  // keys whose lost write was logged
  std::string lastError_;
  // Statements are shared state; the loader thread may read while the game writes.
  mutable std::mutex mutex_;
};

}  // namespace platform
