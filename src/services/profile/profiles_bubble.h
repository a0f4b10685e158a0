// The crowd that gathers as an event begins: badges pop up one after another while a bar counts the participants.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::services {

class AvatarView;

class ProfilesBubble : public UiComponent {
 public:
  static ProfilesBubble& Create(UiParent parent, const Place& place = {});

  int GetBubblesCount() const { return static_cast<int>(_avatars.size()); }
  // Give an avatar and a frame for each slot. Slot 0 is the player's, whatever the lists say.
  void StartBubble(const std::vector<int>& iconIds, const std::vector<int>& frameIds, int participantCount,
                   Action onComplete);

 private:
  void OnEnable() override { Reset(); }
  void Reset();

  std::vector<AvatarView*> _avatars;  // from the front of the crowd
  kit::BarView* _bar = nullptr;
};

}  // namespace lark::services
