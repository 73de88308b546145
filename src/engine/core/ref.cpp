#include "engine/core/ref.h"

#include <deque>
#include <vector>

namespace sashay {
namespace {

struct Cells {
  std::deque<std::atomic<std::uint64_t>> all;
  std::vector<std::atomic<std::uint64_t>*> free;
};

// Never destroyed: Refs in static variables may be tested until the process is gone.
Cells& TheCells() {
  static Cells& cells = *new Cells;
  return cells;
}

}  // namespace

Referable::Referable() {
  Cells& cells = TheCells();
  if (cells.free.empty()) cells.free.push_back(&cells.all.emplace_back(0));
  cell_ = cells.free.back();
  cells.free.pop_back();
  generation_ = cell_->load(std::memory_order_relaxed);
}

Referable::~Referable() {
  Expire();
  TheCells().free.push_back(cell_);
}

}  // namespace sashay
