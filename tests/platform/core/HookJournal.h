#pragma once
// A journal of lifecycle hooks for the core tests: a Recorder writes "label.hook" for every hook
// it gets, and the fixture clears the journal before each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"

namespace platform::test {

inline std::vector<std::string> journal;

class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void awake() override { journal.push_back(label_ + ".awake"); }
  void onEnable() override { journal.push_back(label_ + ".enable"); }
  void start() override { journal.push_back(label_ + ".start"); }
  void update() override { journal.push_back(label_ + ".update"); }
  void lateUpdate() override { journal.push_back(label_ + ".late"); }
  void onDisable() override { journal.push_back(label_ + ".disable"); }
  void onDestroy() override { journal.push_back(label_ + ".destroy"); }

 private:
  std::string label_;
};

class HookJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  static int count(const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  Runtime runtime;
  Engine& engine = runtime.engine();
};

}  // namespace platform::test
