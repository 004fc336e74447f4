// The include rules between the layers, checked on the source tree: every `#include "..."` of
// every source file is judged against the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Allows {
  Only,         // the files include only the listed folders
  Never,        // the files never include the listed folders
  NoPeerHeader  // a header never includes a header of another of the listed folders
};

struct LayerRule {
  const char* id;                 // the test's name
  std::vector<std::string> from;  // the folders whose files the rule judges
  Allows allows;
  std::vector<std::string> folders;
  bool enforced;  // false: breaches are listed and the test is skipped
};

const std::vector<std::string> kGame = {"state/",   "frontend/", "mission/", "player/",
                                        "weapons/", "droids/",   "host/"};

// The droids' shared interface headers: other game folders' headers may include them, so that a
// class outside droids/ (the player's link to droid fire) can be hurt by droid weapons.
const std::vector<std::string> kDroidInterfaces = {"droids/IHealth.h", "droids/DamageInfo.h",
                                                   "droids/DamageType.h", "droids/IMovementMotor.h",
                                                   "droids/IWeapon.h"};

// clang-format off
using enum Allows;
const std::vector<LayerRule> kRules = {
  // id           files of            allows        folders                     enforced
  {"Engine",      {"platform/"},      Only,         {"platform/"},              true},
  {"EngineCore",  {"platform/core/"}, Only,         {"platform/core/"},         true},
  {"Packages",    {"packages/"},      Only,         {"platform/", "packages/"}, true},
  {"GameUnderApp", kGame,             Never,        {"app/", "content/"},       true},
  // The droids stand on the engine and the shared state alone.
  {"Droids",      {"droids/"},        Only,         {"platform/", "state/", "droids/"}, true},
  // Peer includes go in .cpp files; headers forward-declare.
  {"GameHeaders", kGame,              NoPeerHeader, kGame,                      true},
};
// clang-format on

std::string joined(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
  return text;
}

// The rule in words, for its failure message.
std::string says(const LayerRule& rule) {
  switch (rule.allows) {
    case Allows::Only:
      return joined(rule.from) + " include only " + joined(rule.folders);
    case Allows::Never:
      return joined(rule.from) + " never include " + joined(rule.folders);
    case Allows::NoPeerHeader:
      return "a header of " + joined(rule.from) + " never includes a header of another of them";
  }
  return {};
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool isHeaderExtension(const std::string& ext) {
  return ext == ".h" || ext == ".hpp" || ext == ".inl";
}

bool isHeader(const std::string& path) {
  return isHeaderExtension(fs::path(path).extension().string());
}

// The folder of `folders` that `path` lies in, or an empty string.
std::string folderOf(const std::string& path, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    if (startsWith(path, folder)) return folder;
  return {};
}

struct Include {
  std::string file;    // the including file, relative to the source folder
  int line;            // its line number
  std::string target;  // the included file, relative to the source folder
};

// Every quoted include of the source files below `folders`. Includes are written from the source
// folder; one that is not resolves against the including file's own folder.
std::vector<Include> includesBelow(const std::vector<std::string>& folders) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  const fs::path root = IRONFORM_SOURCE_DIR;
  std::vector<Include> found;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".cc" && !isHeaderExtension(ext)))
        continue;
      const std::string file = entry.path().lexically_relative(root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      std::smatch match;
      for (int line = 1; std::getline(in, text); ++line) {
        if (!std::regex_search(text, match, kInclude)) continue;
        std::string target = match[1].str();
        if (!fs::exists(root / target))
          target = (fs::path(file).parent_path() / target).lexically_normal().generic_string();
        found.push_back({file, line, target});
      }
    }
  }
  return found;
}

bool breaks(const LayerRule& rule, const Include& include) {
  const std::string target = folderOf(include.target, rule.folders);
  switch (rule.allows) {
    case Allows::Only:
      return target.empty();
    case Allows::Never:
      return !target.empty();
    case Allows::NoPeerHeader:
      if (std::find(kDroidInterfaces.begin(), kDroidInterfaces.end(), include.target) !=
          kDroidInterfaces.end())
        return false;
      return isHeader(include.file) && isHeader(include.target) && !target.empty() &&
             target != folderOf(include.file, rule.from);
  }
  return false;
}

void PrintTo(const LayerRule& rule, std::ostream* out) { *out << says(rule); }

class LayerRules : public ::testing::TestWithParam<LayerRule> {};

TEST_P(LayerRules, HoldForEveryInclude) {
  const LayerRule& rule = GetParam();
  std::string breaches;
  for (const Include& include : includesBelow(rule.from))
    if (breaks(rule, include))
      breaches += "\n  " + include.file + ":" + std::to_string(include.line) + " includes " +
                  include.target;
  if (!rule.enforced) {
    if (breaches.empty()) GTEST_SKIP() << says(rule) << ": holds now, and can be switched on";
    GTEST_SKIP() << says(rule) << ": not enforced yet, broken by" << breaches;
  }
  EXPECT_TRUE(breaches.empty()) << says(rule) << ", broken by" << breaches;
}

INSTANTIATE_TEST_SUITE_P(Table, LayerRules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.id); });

// The scan reads the real tree: a wrong source folder would let every rule pass on nothing.
TEST(LayerScan, ReadsTheEngineIncludes) {
  const std::vector<Include> includes = includesBelow({"platform/"});
  EXPECT_TRUE(std::any_of(includes.begin(), includes.end(), [](const Include& include) {
    return include.target == "platform/core/Component.h";
  }));
}

}  // namespace
