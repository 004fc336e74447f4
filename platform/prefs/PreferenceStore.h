#pragma once
// The persistent key-value store of saved progress: text keys holding either a 32-bit signed
// integer or a text. An absent key reads 0 or the empty text; a key holds one kind of value at a
// time, and reading it as the other kind gives that kind's default. Every write is durable when
// the call returns (backends that persist commit each write); a write returns false when it could
// not be saved, and nothing then claims it was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PreferenceStore {
 public:
  enum class Kind { Int, Text };
  struct Entry {
    std::string key;
    Kind kind;
    int32_t intValue = 0;
    std::string textValue;
  };

  virtual ~PreferenceStore() = default;
  virtual int32_t getInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual bool setInt(std::string_view key, int32_t value) = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual bool deleteKey(std::string_view key) = 0;
  virtual bool deleteAll() = 0;
  virtual std::vector<Entry> entries() const = 0;  // sorted by key
  // Tries again the writes that failed since the last call (the app calls it once a frame); one
  // that fails again is logged, once per key, and given up.
  virtual void retryFailedWrites() {}
};

// The store the game reads and writes; the app or a test installs it.
class Prefs {
 public:
  static void install(PreferenceStore* store);  // not owned; nullptr uninstalls
  static PreferenceStore* store();
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
};

}  // namespace platform
