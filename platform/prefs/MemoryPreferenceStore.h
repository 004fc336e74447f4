#pragma once
// A preference store that lives only as long as the process: the backend of tests, and the
// fallback when no file can be written.
#include <map>
#include <mutex>

#include "platform/prefs/PreferenceStore.h"

namespace platform {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
  bool setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  bool deleteKey(std::string_view key) override;
  bool deleteAll() override;
  std::vector<Entry> entries() const override;

 private:
  struct Value {
    Kind kind = Kind::Int;
    int32_t intValue = 0;
    std::string textValue;
  };
  // The loader thread may read saved progress while the game writes it.
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
