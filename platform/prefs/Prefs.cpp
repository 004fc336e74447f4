#include <atomic>

#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

// Atomic because the loader thread may read prefs while the app installs its store.
std::atomic<PreferenceStore*> installed{nullptr};

}  // namespace

void Prefs::install(PreferenceStore* store) { installed.store(store); }

PreferenceStore* Prefs::store() { return installed.load(); }

// With no store installed, reads give the defaults and writes are dropped.
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
  PreferenceStore* s = store();
  return s ? s->getInt(key, defaultValue) : defaultValue;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  if (PreferenceStore* s = store()) s->setInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  PreferenceStore* s = store();
  return s ? s->getString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (PreferenceStore* s = store()) s->setString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
  PreferenceStore* s = store();
  return s && s->hasKey(key);
}

}  // namespace platform
