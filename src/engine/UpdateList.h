#pragma once
// The components one per-frame pass visits: those that take part right now (enabled, on a node
// active in the hierarchy, not on their way out, with work of that kind), in creation order.
//
// A round keeps a thousand components around of which a few dozen do anything in a frame (the
// panels of the other screens sit on inactive nodes), so the scene adds and removes members as
// their state changes instead of looking at every component every frame. Removal leaves a hole
// (each member knows its slot); an addition waits beside the list and is merged in creation order
// before the next walk. A walk behaves as a look at every component in creation order would: one
// that joins while the walk has not yet reached its place is visited in this walk, one that
// joins behind it or was created after the walk began is not.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {

class UpdateList {
 public:
  // `which` picks the member slot of the component this list uses (a component sits in two).
  explicit UpdateList(int which) : which_(which) {}
  UpdateList(const UpdateList&) = delete;
  UpdateList& operator=(const UpdateList&) = delete;

  void Add(Component* c);
  void Remove(Component* c);
  bool Contains(const Component* c) const { return Slot(c) != kNone; }
  std::size_t Size() const { return members_; }
  // Lets every member go (their slots read "not in" again).
  void Clear();

  // Calls visit(c) for every member created before `limit` (an order number), in creation
  // order, with the changes the visits make taken in as described above.
  template <typename Visit>
  void Walk(std::uint64_t limit, Visit&& visit);

 private:
  static constexpr int kNone = -1;
  // Slots: >= 0 an index into items_, <= -2 one into joining_ (-2 is its first).
  int& Slot(Component* c) const { return c->listSlots_[which_]; }
  int Slot(const Component* c) const { return c->listSlots_[which_]; }
  static std::uint64_t Order(const Component* c) { return c->order_; }

  // Merges the joiners into the list and squeezes out the holes (never inside a walk).
  void Settle();
  // The joiner of lowest order in (after, before), or null.
  Component* EarliestJoiner(std::uint64_t after, std::uint64_t before) const;

  struct WalkMark {
    UpdateList& list;
    ~WalkMark() { list.walking_ = false; }
  };

  const int which_;
  std::vector<Component*> items_;    // by creation order; null where a member left
  std::vector<Component*> joining_;  // unordered; null where a joiner left again
  std::vector<Component*> scratch_;  // of Settle, kept so a frame allocates nothing
  std::uint64_t itemsLastOrder_ = 0;  // of the newest that ever sat in items_
  std::size_t members_ = 0;
  std::size_t holes_ = 0;
  std::size_t joiners_ = 0;
  bool walking_ = false;
  bool joinedAhead_ = false;  // a joiner landed ahead of the walk
  std::uint64_t cursor_ = 0;  // order of the last visited
  std::uint64_t limit_ = 0;
};

template <typename Visit>
void UpdateList::Walk(std::uint64_t limit, Visit&& visit) {
  if (walking_) return;  // a pass does not run inside itself
  Settle();
  walking_ = true;
  WalkMark mark{*this};
  joinedAhead_ = false;
  cursor_ = 0;
  limit_ = limit;
  // items_ keeps its length through the walk (joiners wait in joining_); only holes appear.
  const std::size_t n = items_.size();
  std::size_t i = 0;
  for (;;) {
    while (i < n && !items_[i]) ++i;
    Component* c = nullptr;
    if (joinedAhead_) c = EarliestJoiner(cursor_, i < n ? Order(items_[i]) : limit_);
    if (!c) {
      if (i >= n) break;
      c = items_[i++];
    }
    cursor_ = Order(c);
    visit(c);
  }
}

}  // namespace engine
