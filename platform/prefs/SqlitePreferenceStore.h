#pragma once
// Saved progress in an SQLite file. Each write is its own committed transaction, synced to disk
// before the call returns, so a crash or a killed process loses nothing already written. A file
// that cannot be read as our store is moved aside (never deleted) and a fresh store started.
#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/prefs/PreferenceStore.h"

// SQLite stays private to the engine; only its handle types are named here.
struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the store at path. Never null: if no file can be used (unwritable folder,
  // busy or read-only file) the result is an in-memory store. Moving a corrupt file aside or
  // falling back to memory writes one log line.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& path);

  // $XDG_DATA_HOME/ironform, else $HOME/.local/share/ironform; created if missing.
  static std::filesystem::path defaultDataDir();

  // Where a corrupt file at path goes: "<path>.corrupt-<UTC stamp>", plus "-N" if that name or
  // its sidecars are taken.
  static std::filesystem::path asideName(const std::filesystem::path& path, std::time_t now);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  std::vector<Entry> entries() const override;

  const std::filesystem::path& path() const { return path_; }

  // Prepared once when the store opens and reused by every call.
  enum Statement { Get, Set, Has, Delete, DeleteAll, List, StatementCount };
  using Statements = std::array<sqlite3_stmt*, StatementCount>;

 private:
  SqlitePreferenceStore(sqlite3* db, Statements statements, std::filesystem::path path);
  void set(std::string_view key, Kind kind, int32_t intValue, std::string_view textValue);
  void runWrite(Statement which, std::string_view what);

  sqlite3* db_;
  Statements statements_;
  std::filesystem::path path_;
  // Statements are shared state; the loader thread may read while the game writes.
  mutable std::mutex mutex_;
};

}  // namespace platform
