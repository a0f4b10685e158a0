// What refusing the end-game offer costs on the platform: a strip of the stages' multipliers, the reached ones in the
// band's colours, that centres the current stage and then scrolls back to the first while it fades to the colours of
// a loss, again and again while it is shown; and the trophies that a win on this stage would have brought.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "features/multiplier_platform/reward_data.h"

namespace lark::features {

// Hides the separators that pass under the frame in the middle of the strip.
class MultiplierPlatformEgoSeparatorHider final : public Component {
 public:
  RectTransform* hideZone = nullptr;
  // Those outside it are not drawn at all, which keeps the strip to a few draw calls.
  RectTransform* window = nullptr;

  void Initialize(const std::vector<Image*>& separators);

 private:
  void LateUpdate() override;

  std::vector<Ref<Image>> _separators;
  bool _initialized = false;
};

class MultiplierPlatformEgoRewindHandler final : public Component {
 public:
  using Template = std::function<Node&(Node& content)>;

  MultiplierPlatformEgoSeparatorHider* egoHider = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  std::vector<Image*> sliderBackgroundRelated;
  Text* trophyText = nullptr;
  Template separatorTemplate, labelTemplate;
  float rewindTime = 2;
  Easing ease = Ease::InOutSine;
  float globalOffset = 0, snapOffset = 0, rewindOffset = 0;
  bool loopRewind = true;
  float holdAtStart = 0.5f, holdAtEnd = 0.7f;

  const std::vector<Text*>& Labels() const { return _labels; }
  const std::vector<Image*>& Separators() const { return _separators; }
  float ContentX() const { return content->AnchoredPosition().x; }
  bool IsRewinding() const { return _phase != Phase::Idle; }

  void Build(const std::vector<MultiplierPlatformRewardData>& rewards);
  void Play(int currentStreakOneBased, bool loop);
  void StopLoop();
  void SetTrophyLostText();
  void CheckX2ForText();
  void CheckAllLabelsMargin();
  static int GetDecimalValue(const Text& label);
  void SetSliderColor(Color color);
  void SetSeparatorColor(Color color);
  Text* ResolveByStreak(int streakOneBased) const;
  Text* ResolveByMultiplier(int multiplier, int preferStreakOneBased) const;
  float CalculateVisualCenterForLabel(const Text& label, float extraOffset) const;
  float ClampToScrollable(float targetX) const;

 private:
  enum class Phase { Idle, FirstFrame, HoldAtStart, Moving, HoldAtEnd };

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void AddSequence(const std::vector<MultiplierPlatformRewardData>& rewards, bool recordToCenter,
                   bool addLeadingSeparator);
  Node& Create(const Template& make);
  void Snap();
  void MoveContent(float x);
  void SetColors(float at);
  void StopRoutines();

  std::vector<Text*> _labels, _centerLabels;
  std::vector<Image*> _separators;
  std::map<int, Text*> _stageToLabel;
  std::map<int, std::vector<Text*>> _multiplierToLabels;
  std::vector<Node*> _children;  // In the row's order.
  float _contentWidth = 0;
  Color _backgroundStart{1, 1, 1, 1}, _backgroundEnd{1, 1, 1, 1}, _separatorStart{1, 1, 1, 1},
      _separatorEnd{1, 1, 1, 1};

  Phase _phase = Phase::Idle;
  bool _loop = false;
  int _streak = 1;
  float _clock = 0, _moveFrom = 0, _moveTo = 0;
};

// The end-game offer's picture of the platform's warning, as wide as a pop-up's body and 600 high.
void BuildMultiplierPlatformFailWarning(Node& root);

}  // namespace lark::features
