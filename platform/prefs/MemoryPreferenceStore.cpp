/*
 * Keeps preferences in an ordered map behind one mutex, which each method holds until it returns.
 * Writes replace the whole tagged value; typed reads check the tag and return copies, so no caller
 * keeps a reference into the map.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace platform {

int32_t MemoryPreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  // The map's transparent comparator lets find take the view without building a std::string.
  auto it = values_.find(key);
  if (it == values_.end() || it->second.kind != Kind::Int) return defaultValue;
  return it->second.intValue;
}

bool MemoryPreferenceStore::setInt(std::string_view key, int32_t value) {
  std::lock_guard lock(mutex_);
  // Replaces kind and text too: after setString("a", "x"), setInt("a", 5) leaves an Int, and
  // getString("a") gives its default.
  values_.insert_or_assign(std::string(key), Value{Kind::Int, value, {}});
  return true;
}

std::string MemoryPreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end() || it->second.kind != Kind::Text) return std::string(defaultValue);
  return it->second.textValue;
}

bool MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), Value{Kind::Text, 0, std::string(value)});
  return true;
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  // True for either kind, so getInt may still return its default.
  return values_.find(key) != values_.end();
}

bool MemoryPreferenceStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Erasing end() is undefined, hence the test; an absent key still counts as success.
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryPreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  return true;
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
  std::lock_guard lock(mutex_);
  std::vector<Entry> out;
  out.reserve(values_.size());
  // std::map orders keys bytewise, as the SQLite backend's ORDER BY does.
  for (const auto& [key, value] : values_) {
    out.push_back({key, value.kind, value.intValue, value.textValue});
  }
  return out;
}

}  // namespace platform
