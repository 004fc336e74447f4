// The behaviour every backend shares, run against each of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

using Kind = PreferenceStore::Kind;

// The path is ignored, as this store needs no file.
struct MemoryBackend {
  static std::unique_ptr<PreferenceStore> make(const std::filesystem::path&) {
    return std::make_unique<MemoryPreferenceStore>();
  }
};

struct SqliteBackend {
  static std::unique_ptr<PreferenceStore> make(const std::filesystem::path& dir) {
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function
    // and this one must hand back the store.
    auto store = SqlitePreferenceStore::open(dir / "prefs.db");
    // A silent fallback to memory would make these tests prove nothing about SQLite.
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    return store;
  }
};

template <typename Backend>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Declared before store: its path must exist when store is initialised, and members are
  // destroyed in reverse, so the store goes before its directory.
  tests::TempDir dir;
  std::unique_ptr<PreferenceStore> store = Backend::make(dir.path());
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Runs every TYPED_TEST below once per backend.
TYPED_TEST_SUITE(PreferenceStoreTest, Backends);

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadTheDefaults) {
  // The base class depends on the template parameter, so its members are reachable only through
  // this->.
  PreferenceStore& s = *this->store;
  EXPECT_EQ(s.getInt("missing"), 0);
  EXPECT_EQ(s.getInt("missing", 42), 42);
  EXPECT_EQ(s.getString("missing"), "");
  EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
  // Checked after the reads above, so a read that stored its default would show up here.
  EXPECT_FALSE(s.hasKey("missing"));
  EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(PreferenceStoreTest, ValuesRoundTrip) {
  PreferenceStore& s = *this->store;
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::max(),
                          std::numeric_limits<int32_t>::min()};
  for (int32_t v : ints) {
    s.setInt("level", v);
    // The default 7 is none of the values tried, so a lost write cannot pass as a match.
    EXPECT_EQ(s.getInt("level", 7), v);
  }
  // The length 10 is given because the constructor would otherwise stop at the NUL and keep only
  // "nul". The empty text must come back as itself, not as the fallback.
  const std::string texts[] = {"", "plain", "第二关：机甲已解锁 ✓", std::string("nul\0inside", 10)};
  for (const std::string& t : texts) {
    s.setString("note", t);
    EXPECT_EQ(s.getString("note", "fallback"), t);
  }
  s.setString("任务进度", "城市");
  EXPECT_EQ(s.getString("任务进度"), "城市");
  s.setInt("", 5);  // the empty key is a key like any other
  EXPECT_EQ(s.getInt(""), 5);
  EXPECT_TRUE(s.hasKey(""));
}

// A key holds one kind at a time; the other kind reads as its default.
TYPED_TEST(PreferenceStoreTest, SettingTheOtherKindReplacesTheValue) {
  PreferenceStore& s = *this->store;
  s.setString("k", "text");
  s.setInt("k", 3);
  EXPECT_EQ(s.getInt("k"), 3);
  EXPECT_EQ(s.getString("k"), "");
  EXPECT_EQ(s.getString("k", "d"), "d");

  s.setString("k", "again");
  EXPECT_EQ(s.getString("k"), "again");
  EXPECT_EQ(s.getInt("k"), 0);
  EXPECT_EQ(s.getInt("k", -9), -9);

  // Three writes under one key leave one entry; a store keeping each kind separately would list
  // two.
  auto all = s.entries();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].kind, Kind::Text);
  EXPECT_EQ(all[0].textValue, "again");
}

TYPED_TEST(PreferenceStoreTest, EntriesAreSortedByKeyBytes) {
  PreferenceStore& s = *this->store;
  s.setInt("b", 2);
  s.setString("机甲", "中");  // UTF-8 lead bytes sort after ASCII
  s.setInt("B", 1);
  s.setString("a", "x");
  auto all = s.entries();
  // Written as b, 机甲, B, a and expected as B (0x42), a (0x61), b (0x62), 机甲 (first byte 0xE6). An
  // order that ignored case would put a before B.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].key, "B");
  EXPECT_EQ(all[1].key, "a");
  EXPECT_EQ(all[1].kind, Kind::Text);
  EXPECT_EQ(all[1].textValue, "x");
  EXPECT_EQ(all[2].key, "b");
  EXPECT_EQ(all[2].kind, Kind::Int);
  EXPECT_EQ(all[2].intValue, 2);
  EXPECT_EQ(all[3].key, "机甲");
  EXPECT_EQ(all[3].textValue, "中");
}

TYPED_TEST(PreferenceStoreTest, DeletingRemovesOnlyWhatIsNamed) {
  PreferenceStore& s = *this->store;
  s.setInt("keep", 1);
  s.setString("drop", "x");
  s.deleteKey("drop");
  // Deleting a key that was never set changes nothing.
  s.deleteKey("never-set");
  EXPECT_FALSE(s.hasKey("drop"));
  EXPECT_EQ(s.getString("drop", "gone"), "gone");
  EXPECT_EQ(s.getInt("keep"), 1);

  s.deleteAll();
  EXPECT_FALSE(s.hasKey("keep"));
  EXPECT_TRUE(s.entries().empty());
  s.setInt("after", 4);  // still usable after clearing
  EXPECT_EQ(s.getInt("after"), 4);
}

TEST(PrefsFacade, WithoutAStoreReadsDefaultsAndDropsWrites) {
  // The installed store is shared static state, so it is cleared first rather than relying on what
  // an earlier test left.
  Prefs::install(nullptr);
  Prefs::SetInt("score", 10);
  Prefs::SetString("name", "x");
  // The caller's default 3 comes back, not the 10 written above.
  EXPECT_EQ(Prefs::GetInt("score", 3), 3);
  EXPECT_EQ(Prefs::GetString("name", "d"), "d");
  EXPECT_FALSE(Prefs::HasKey("score"));
  EXPECT_EQ(Prefs::store(), nullptr);
}

TEST(PrefsFacade, ForwardsToTheInstalledStore) {
  MemoryPreferenceStore memory;
  Prefs::install(&memory);
  Prefs::SetInt("score", 10);
  Prefs::SetString("name", "铁");
  // Read straight from the store, to show that the write went through the facade into it.
  EXPECT_EQ(memory.getInt("score"), 10);
  EXPECT_EQ(Prefs::GetString("name"), "铁");
  EXPECT_TRUE(Prefs::HasKey("score"));
  // Prefs holds a plain pointer to a local object, so it must be cleared before memory goes out of
  // scope. The read after it gives 0, not 10: the value stayed with the store.
  Prefs::install(nullptr);
  EXPECT_EQ(Prefs::GetInt("score"), 0);
}

}  // namespace
}  // namespace platform
