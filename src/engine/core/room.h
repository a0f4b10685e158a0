// Room kept in lists that are filled and emptied again and again, such as a frame's vertices: enough for the most they
// held of late, so that one large frame, or one large screen seen once, does not keep its size for good, while steady
// use never allocates again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace lark::inline engine {

// The most that a list held over a stretch of use: noted before each time it is emptied, and taken when it is reviewed.
class Most {
 public:
  void Note(std::size_t count) { _most = std::max(_most, count); }
  // The most noted since the last review, or `now` if that is more; the next stretch starts from nothing.
  std::size_t Take(std::size_t now) { return std::max(std::exchange(_most, 0), now); }

 private:
  std::size_t _most = 0;
};

// How many times the most it held lately a list may keep room for.
inline constexpr std::size_t kMostRoomToSpare = 4;

// Gives back the storage of `items` when it holds room for more than four times `most`, keeping room for `most` and
// what it holds now.
template <class T>
void KeepRoomFor(std::vector<T>& items, std::size_t most) {
  most = std::max(most, items.size());
  if (items.capacity() <= kMostRoomToSpare * most) return;
  std::vector<T> kept;
  kept.reserve(most);
  kept.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  items.swap(kept);
}

// Both at once, for a list noted each time it is emptied.
template <class T>
void KeepRoomFor(std::vector<T>& items, Most& most) {
  KeepRoomFor(items, most.Take(items.size()));
}

}  // namespace lark::inline engine
