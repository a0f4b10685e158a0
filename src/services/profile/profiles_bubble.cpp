/*
 * Builds a fixed crowd of badges with a progress bar and plays two animations side by side: the
 * count in the bar and the chain of pop-ins. Both are tweens owned by this component, so Reset
 * stops them together and hides the badges before a new start.
 */
#include "services/profile/profiles_bubble.h"

#include "engine/core/random.h"
#include "framework/audio/audio_manager.h"
#include "kit/kit.h"
#include "services/profile/avatar.h"

namespace lark::services {
namespace {

constexpr float kAppearIntervalMin = 0.1f, kAppearIntervalMax = 0.2f;
constexpr float kFillSeconds = 1.8f;

// The middle and the size of each slot, from the front.
constexpr Vec3 kSlots[] = {{0, -30, 230},   {-190, -50, 180}, {190, -50, 180},  {-105, 125, 170},
                           {105, 125, 170}, {-340, -30, 150}, {340, -30, 150},  {-260, 105, 145},
                           {260, 105, 145}, {0, 235, 135},    {-165, 235, 125}, {165, 235, 125}};

}  // namespace

ProfilesBubble& ProfilesBubble::Create(UiParent parent, const Place& place) {
  auto& bubble =
      AddRect(parent, "ProfilesBubble", kit::Sized(place, {kit::kBodyWidth, 600})).GetNode().Add<ProfilesBubble>();
  for (const Vec3& slot : kSlots) {
    bubble._avatars.push_back(&Avatar(bubble, {.at = Vec2(slot), .size = Vec2(slot.z)}));
    // Each new badge goes behind the ones before it, which leaves slot 0 in front.
    bubble._avatars.back()->GetNode().SetAsFirstSibling();
  }
  bubble._bar = &kit::ProgressBar(bubble, kit::Tone::Green, {.anchor = Anchor::Bottom});
  bubble.Reset();
  return bubble;
}

void ProfilesBubble::Reset() {
  Tweens::Kill(this);
  for (AvatarView* avatar : _avatars) avatar->GetNode().SetActive(false);
}

void ProfilesBubble::StartBubble(const std::vector<int>& iconIds, const std::vector<int>& frameIds,
                                 int participantCount, Action onComplete) {
  Reset();
  Tween(this)
      .Count(0, participantCount, kFillSeconds, [=, this](int count) { _bar->SetProgress(count, participantCount); })
      .Ease(Ease::InOutSine)
      .OnComplete(std::move(onComplete));

  // The joins run beside the count, not after it. The last of the twelve comes after eleven waits,
  // 1.1 to 2.2 s in, so it can fall before or after the bar fills at 1.8 s.
  const Tween joining(this);
  for (std::size_t i = 0; i < _avatars.size(); ++i) {
    AvatarView& avatar = *_avatars[i];
    if (i == 0) {
      avatar.SetUserVisuals();
    } else {
      // Both lists need twelve entries, counting the unused one for slot 0; a shorter list throws
      // here.
      avatar.SetBotVisuals(iconIds.at(i), frameIds.at(i));
    }
    joining.Then([&avatar] {
      avatar.GetNode().SetActive(true);
      kit::PopIn(avatar);
      AudioManager::PlayAudio(AudioType::WinStreakEventOtherPlayerJoin);
    });
    joining.Wait(CosmeticRandom().Range(kAppearIntervalMin, kAppearIntervalMax));
  }
}

}  // namespace lark::services
