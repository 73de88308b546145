#pragma once

#include <unordered_map>
#include <vector>

namespace sashay {

// An ordered set of pointers that may change while it is being visited.
template <class T>
class Roster {
 public:
  void Add(T& member) {
    if (visiting_ == 0 && members_.size() > 2 * places_.size()) CloseGaps();
    if (places_.emplace(&member, members_.size()).second) members_.push_back(&member);
  }

  void Remove(T& member) {
    if (auto place = places_.extract(&member)) members_[place.mapped()] = nullptr;
  }

  // Members added meanwhile wait for the next visit; members removed meanwhile are skipped.
  template <class Visitor>
  void ForEach(Visitor&& visit) {
    const Visit scope(visiting_);
    for (std::size_t i = 0, count = members_.size(); i < count; ++i) {
      if (members_[i]) visit(*members_[i]);
    }
  }

 private:
  struct Visit {
    explicit Visit(int& visits) : depth(++visits) {}
    ~Visit() { --depth; }
    int& depth;
  };

  void CloseGaps() {
    std::erase(members_, nullptr);
    for (std::size_t i = 0; i < members_.size(); ++i) places_[members_[i]] = i;
  }

  std::vector<T*> members_;
  std::unordered_map<const T*, std::size_t> places_;
  int visiting_ = 0;
};

}  // namespace sashay
