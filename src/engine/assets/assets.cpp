/*
 * Loads files on worker threads and hands the results back on the main thread. Share finds or
 * makes the entry for an address and type, Queue puts a job for a new entry on waiting_, Work
 * reads and decodes it and moves it to finished_, and FinishLoads writes the outcome into the
 * entry and runs its callbacks. An entry's state belongs to the main thread and has no lock, while
 * mutex_ guards the two queues and their counters. When the last ticket is released, Forget takes
 * the entry out of the cache.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sashay {
namespace {

// Counts up for each loader made, so a handle from an earlier one does not match the id of a later
// one.
std::atomic<std::uint64_t> lastAssetsId{0};

}  // namespace

Json AssetDecoder<Json>::Decode(std::string bytes, std::string_view address) {
  try {
    return Json::parse(bytes);
  } catch (const Json::exception& failure) {
    throw std::runtime_error(fmt::format("{}: not JSON: {}", address, failure.what()));
  }
}

void assets_detail::Ticket::Release() {
  // The ticket is marked first, so a second call through another copy of the handle stops here and
  // cannot lower the count twice.
  if (std::exchange(isReleased, true)) return;
  Assets* assets = Assets::Find();
  if (!assets || assets->id_ != entry->owner || --entry->count > 0) return;
  assets->Forget(*entry);
}

Assets::Assets(Path contentDirectory, int workerCount) : content_(std::move(contentDirectory)), id_(++lastAssetsId) {
  // The threads enter Work at once, so workers_ has to stay the last member: the mutex and queues
  // exist by then. A count of 0 or less still gives one worker.
  for (int i = 0; i < std::max(workerCount, 1); ++i) workers_.emplace_back([this] { Work(); });
}

Assets::~Assets() {
  {
    std::lock_guard lock(mutex_);
    isStopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
  // Once the workers are joined no other thread is left, so the queues and entries need no lock
  // from here on.
  finished_.clear();
  // Handles may outlive the loader; they read as failed rather than loading for ever. Dropping the waiting
  // actions also breaks the loop between an entry and the handles they hold.
  for (auto& [key, entry] : entries_) {
    if (entry->state == assets_detail::Entry::State::Loading) {
      entry->state = assets_detail::Entry::State::Failed;
      entry->error = fmt::format("{}: abandoned when the loader stopped", entry->address);
    }
    entry->whenDone.clear();
  }
}

// Without a Time, the number of FinishLoads calls serves as the frame. FinishLoads raises it
// before asking: a load requested at 0 is due in the call that makes it 1.
std::int64_t Assets::Frame() { return Time::Find() ? Time::Frame() : finishCalls_; }

std::pair<std::shared_ptr<assets_detail::Entry>, bool> Assets::Share(std::string_view address, std::type_index type) {
  Key key{std::string(address), type};
  auto& entry = entries_[key];
  bool isNew = !entry;
  if (isNew) entry = std::make_shared<assets_detail::Entry>(key.first, type, id_);
  entry->requestFrame = isNew ? Frame() : entry->requestFrame;
  ++entry->count;
  return {entry, isNew};
}

void Assets::Queue(const std::shared_ptr<assets_detail::Entry>& entry, Decode decode) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({entry, std::move(decode), nullptr, {}, ++queued_});
  }
  wake_.notify_one();
}

// A released load that is still on its way fails, so that nobody waits on it for ever.
void Assets::Forget(const assets_detail::Entry& entry) {
  auto found = entries_.find({entry.address, entry.type});
  if (found == entries_.end() || found->second.get() != &entry) return;
  // This pointer keeps the entry alive while whenDone is cleared, since the callbacks there may
  // hold handles to it. They are dropped without being run.
  auto forgotten = std::move(found->second);
  entries_.erase(found);
  if (forgotten->state == assets_detail::Entry::State::Loading) {
    forgotten->state = assets_detail::Entry::State::Failed;
    forgotten->error = fmt::format("{}: released before it loaded", forgotten->address);
  }
  forgotten->whenDone.clear();
}

// A worker reads and decodes; only the main thread touches the entries.
void Assets::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return isStopping_ || !waiting_.empty(); });
    if (isStopping_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    // Raised under the lock that took the job, so a lockstep FinishLoads cannot see both counts at
    // rest while this job is in hand.
    ++decoding_;
    Path file = content_ / Path(job.entry->address);
    lock.unlock();
    try {
      job.data = job.decode(ReadFile(file));
    } catch (const std::exception& failure) {
      // The data stays null, which is how FinishLoads tells a failure.
      job.error = failure.what();
    }
    job.decode = nullptr;
    lock.lock();
    --decoding_;
    finished_.push_back(std::move(job));
    if (waiting_.empty() && decoding_ == 0) idle_.notify_all();
  }
}

void Assets::FinishLoads() {
  ++finishCalls_;
  std::int64_t frame = Frame();
  if (isLockstep_) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && decoding_ == 0; });
    // Workers finish in an order that depends on timing; sorting by queue number restores the
    // order of the requests.
    std::stable_sort(finished_.begin(), finished_.end(), [](const Job& a, const Job& b) { return a.order < b.order; });
  }
  auto start = std::chrono::steady_clock::now();
  for (bool isFirst = true;; isFirst = false) {
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!isFirst && !isLockstep_ && spent > kFinishBudget) return;
    Job job;
    {
      std::lock_guard lock(mutex_);
      auto due = std::find_if(finished_.begin(), finished_.end(),
                              [frame](const Job& done) { return done.entry->requestFrame < frame; });
      if (due == finished_.end()) return;
      job = std::move(*due);
      finished_.erase(due);
    }
    auto& entry = *job.entry;
    if (entry.state != assets_detail::Entry::State::Loading) continue;  // Released meanwhile.
    if (job.data) {
      entry.state = assets_detail::Entry::State::Loaded;
      entry.data = std::move(job.data);
    } else {
      entry.state = assets_detail::Entry::State::Failed;
      entry.error = std::move(job.error);
      Log::Error("Cannot load {}: {}", entry.address, entry.error);
    }
    // The list is taken out of the entry before the callbacks run, so the entry no longer holds
    // handles that lead back to itself.
    for (auto& action : std::exchange(entry.whenDone, {})) Log::Failures(entry.address, action);
  }
}

}  // namespace sashay
