#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/assets/image.h"
#include "engine/assets/model_data.h"
#include "engine/assets/sound_data.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/sole.h"
#include "engine/scene/routine.h"

namespace sashay {

// How the bytes of a file become a T. Each loadable type has one; a part that adds a type of its own
// specialises this next to that type:
//
//   template <> struct AssetDecoder<Font> {
//     static Font Decode(std::string bytes, std::string_view address);
//   };
//
// Decode runs on a worker thread, and throws std::exception naming the address when the bytes are bad.
template <class T>
struct AssetDecoder;

template <>
struct AssetDecoder<ModelData> {
  static ModelData Decode(std::string bytes, std::string_view address) { return DecodeGlb(bytes, address); }
};
template <>
struct AssetDecoder<Image> {
  static Image Decode(std::string bytes, std::string_view address) { return DecodePng(bytes, address); }
};
template <>
struct AssetDecoder<SoundData> {
  static SoundData Decode(std::string bytes, std::string_view address) { return DecodeOgg(bytes, address); }
};
template <>
struct AssetDecoder<Json> {
  static Json Decode(std::string bytes, std::string_view address);
};
// Text, as it is in the file.
template <>
struct AssetDecoder<std::string> {
  static std::string Decode(std::string bytes, std::string_view) { return bytes; }
};

namespace assets_detail {

// One address loaded as one type, shared by every load of it. Read and written on the main thread only.
struct Entry {
  enum class State { Loading, Loaded, Failed };

  Entry(std::string addressText, std::type_index typeIndex, std::uint64_t ownerId)
      : address(std::move(addressText)), type(typeIndex), owner(ownerId) {}

  std::string address;
  std::type_index type;
  std::uint64_t owner;  // Which Assets made it, so that a handle that outlives that one releases nothing.
  State state = State::Loading;
  int count = 0;  // Loads not yet released.
  std::int64_t requestFrame = 0;
  std::shared_ptr<const void> data;
  std::string error;
  std::vector<std::function<void()>> whenDone;
};

// One load: released at most once, whichever copy of its handle does it.
struct Ticket {
  std::shared_ptr<Entry> entry;
  bool isReleased = false;

  void Release();
};

}  // namespace assets_detail

// What one load gives: first nothing, then on a later frame either the data or a failure. Copies of a handle
// are the same load. Main thread only.
template <class T>
class AssetHandle {
 public:
  AssetHandle() = default;

  bool IsValid() const { return ticket_ != nullptr; }
  bool IsDone() const { return IsValid() && ticket_->entry->state != State::Loading; }
  bool IsLoaded() const { return IsValid() && ticket_->entry->state == State::Loaded; }
  bool Failed() const { return IsValid() && ticket_->entry->state == State::Failed; }
  const std::string& Address() const { return ticket_->entry->address; }
  // Why the load failed, naming the file; empty otherwise.
  const std::string& Error() const { return ticket_->entry->error; }
  // Null until loaded, and for a failed load. The data lives as long as someone holds it.
  std::shared_ptr<const T> Get() const {
    return IsLoaded() ? std::static_pointer_cast<const T>(ticket_->entry->data) : nullptr;
  }

  // For a routine: `co_await hat.WhenDone(); if (hat.Failed()) ...`
  Until WhenDone() const {
    return Until{[ticket = ticket_] { return !ticket || ticket->entry->state != State::Loading; }};
  }
  // Runs `action` at once when the load is done, otherwise on the main thread when it finishes.
  void OnDone(std::function<void(const AssetHandle&)> action) const {
    if (!IsValid() || IsDone()) return action(*this);
    ticket_->entry->whenDone.push_back([copy = *this, action = std::move(action)] { action(copy); });
  }

  // Gives back this load's share of the cached data; only the first call counts.
  void Release() {
    if (ticket_) ticket_->Release();
  }

 private:
  friend class Assets;
  using State = assets_detail::Entry::State;
  explicit AssetHandle(std::shared_ptr<assets_detail::Ticket> ticket) : ticket_(std::move(ticket)) {}

  std::shared_ptr<assets_detail::Ticket> ticket_;
};

// Loads content by address, a path relative to the content directory such as "models/hat_3.glb", on worker
// threads. A load finishes on the main thread, in FinishLoads of a later frame than the one that asked. Loads
// of one address and type share one result and count how many hold it: when every one of them is released,
// the cache forgets the data (a shared_ptr to it keeps it alive). A missing or malformed file is logged as an
// error naming it, and its handles fail.
class Assets : public Sole<Assets> {
 public:
  static constexpr double kFinishBudget = 0.002;  // Seconds of main-thread time a frame.

  Assets(Path contentDirectory, int workerCount);
  // Abandons the loads still waiting and waits for those being decoded.
  ~Assets();

  const Path& ContentDirectory() const { return content_; }

  template <class T>
  AssetHandle<T> Load(std::string_view address) {
    auto [entry, isNew] = Share(address, typeid(T));
    if (isNew)
      Queue(entry, [address = entry->address](std::string bytes) -> std::shared_ptr<const void> {
        return std::make_shared<const T>(AssetDecoder<T>::Decode(std::move(bytes), address));
      });
    return AssetHandle<T>(std::make_shared<assets_detail::Ticket>(assets_detail::Ticket{std::move(entry)}));
  }

  template <class T>
  void Release(AssetHandle<T>& handle) {
    handle.Release();
  }

  // Reads and decodes on the calling thread, for tools and tests; throws std::exception naming the file.
  template <class T>
  std::shared_ptr<const T> LoadNow(std::string_view address) const {
    return std::make_shared<const T>(AssetDecoder<T>::Decode(ReadFile(content_ / Path(address)), address));
  }

  // Completes finished loads, oldest first, until the budget is spent; at least one if any is due.
  void FinishLoads();
  // For replays: FinishLoads then waits for every load asked for in earlier frames and completes them all, in
  // the order they were asked for, so that equal runs see their loads in equal frames.
  void SetLockstep(bool isLockstep) { isLockstep_ = isLockstep; }

  // Addresses cached now, loading or loaded.
  std::size_t CachedCount() const { return entries_.size(); }

 private:
  friend struct assets_detail::Ticket;
  using Decode = std::function<std::shared_ptr<const void>(std::string bytes)>;
  struct Job {
    std::shared_ptr<assets_detail::Entry> entry;
    Decode decode;
    std::shared_ptr<const void> data;
    std::string error;
    std::uint64_t order = 0;
  };
  using Key = std::pair<std::string, std::type_index>;

  std::pair<std::shared_ptr<assets_detail::Entry>, bool> Share(std::string_view address, std::type_index type);
  void Queue(const std::shared_ptr<assets_detail::Entry>& entry, Decode decode);
  void Forget(const assets_detail::Entry& entry);
  void Work();
  std::int64_t Frame();

  const Path content_;
  const std::uint64_t id_;
  std::map<Key, std::shared_ptr<assets_detail::Entry>> entries_;
  std::int64_t finishCalls_ = 0;
  bool isLockstep_ = false;

  std::mutex mutex_;  // Guards what follows, which workers share.
  std::condition_variable wake_, idle_;
  std::deque<Job> waiting_, finished_;
  std::uint64_t queued_ = 0;
  int decoding_ = 0;
  bool isStopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace sashay
