/*
 * Keeps a set of components in creation order while members come and go. A newcomer is appended
 * when it is newer than what the list has held and no walk runs; otherwise it waits in joining_. A
 * removal leaves a null, and Settle, which Walk calls first, merges the joiners in. A slot stored
 * in the component gives its place, so Add and Remove need no search.
 */
#include "engine/UpdateList.h"

#include <algorithm>

namespace engine {

void UpdateList::Add(Component* c) {
  int& slot = Slot(c);
  if (slot != kNone) return;
  ++members_;
  // The newest component of all goes straight to the end, unless a walk is reading the list.
  if (!walking_ && Order(c) > itemsLastOrder_) {
    slot = static_cast<int>(items_.size());
    items_.push_back(c);
    itemsLastOrder_ = Order(c);
    return;
  }
  // The third joiner gets -2 - 2 = -4, which Remove decodes as -2 - (-4) = 2.
  slot = -2 - static_cast<int>(joining_.size());
  joining_.push_back(c);
  ++joiners_;
  // With cursor_ 10 and limit_ 50, a joiner of order 30 is flagged for the running walk; one of
  // order 5 waits for the next.
  if (walking_ && Order(c) > cursor_ && Order(c) < limit_) joinedAhead_ = true;
}

void UpdateList::Remove(Component* c) {
  int& slot = Slot(c);
  if (slot == kNone) return;
  if (slot >= 0) {
    items_[static_cast<std::size_t>(slot)] = nullptr;
    ++holes_;
  } else {
    joining_[static_cast<std::size_t>(-2 - slot)] = nullptr;
    --joiners_;
  }
  slot = kNone;
  --members_;
}

void UpdateList::Clear() {
  for (Component* c : items_)
    if (c) Slot(c) = kNone;
  for (Component* c : joining_)
    if (c) Slot(c) = kNone;
  items_.clear();
  joining_.clear();
  scratch_.clear();
  itemsLastOrder_ = 0;
  members_ = holes_ = joiners_ = 0;
}

void UpdateList::Settle() {
  if (joiners_ == 0) {
    joining_.clear();
    // Holes are cheap to step over; squeeze them once they are most of the list.
    if (holes_ < 64 || holes_ * 2 < items_.size()) return;
  }
  // Erasing shifts the joiners' indices, so their slots are stale until the renumbering loop
  // below.
  std::erase(joining_, nullptr);
  std::sort(joining_.begin(), joining_.end(), [](const Component* a, const Component* b) { return Order(a) < Order(b); });
  scratch_.clear();
  scratch_.reserve(members_);
  auto j = joining_.begin();
  for (Component* c : items_) {
    if (!c) continue;
    while (j != joining_.end() && Order(*j) < Order(c)) scratch_.push_back(*j++);
    scratch_.push_back(c);
  }
  scratch_.insert(scratch_.end(), j, joining_.end());
  items_.swap(scratch_);
  for (std::size_t i = 0; i < items_.size(); ++i) Slot(items_[i]) = static_cast<int>(i);
  if (!items_.empty()) itemsLastOrder_ = std::max(itemsLastOrder_, Order(items_.back()));
  joining_.clear();
  holes_ = joiners_ = 0;
}

Component* UpdateList::EarliestJoiner(std::uint64_t after, std::uint64_t before) const {
  Component* best = nullptr;
  for (Component* c : joining_)
    if (c && Order(c) > after && Order(c) < before && (!best || Order(c) < Order(best))) best = c;
  return best;
}

}  // namespace engine
