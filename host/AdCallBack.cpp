/*
 * Keeps a reward as an ordered list of callables, each paired with an identity, since
 * std::function objects cannot be compared with each other. Removal and equality look at
 * identities only.
 */
#include "host/AdCallBack.h"

#include <algorithm>
#include <atomic>

std::uint64_t AdCallBack::nextCallable() {
  static std::atomic<std::uint64_t> next{1};
  // Numbering starts at 1 because the member form leaves this field at 0, so the two forms never
  // match.
  return next++;
}

AdCallBack& AdCallBack::operator+=(const AdCallBack& other) {
  entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
  return *this;
}

AdCallBack& AdCallBack::operator-=(const AdCallBack& other) {
  const auto n = other.entries_.size();
  if (n == 0 || n > entries_.size()) return *this;
  // Searches from the back: taking A B out of A B A B tries start 2 first and leaves the leading A
  // B.
  for (std::size_t start = entries_.size() - n + 1; start-- > 0;) {
    bool same = std::equal(other.entries_.begin(), other.entries_.end(), entries_.begin() + start,
                           [](const Entry& a, const Entry& b) { return a.identity == b.identity; });
    if (same) {
      entries_.erase(entries_.begin() + start, entries_.begin() + start + n);
      break;
    }
  }
  return *this;
}

void AdCallBack::operator()() const {
  // A copy: a callable may register a new reward, replacing this one, while it runs.
  std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot) e.run();
}

bool AdCallBack::operator==(const AdCallBack& other) const {
  return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                    [](const Entry& a, const Entry& b) { return a.identity == b.identity; });
}
