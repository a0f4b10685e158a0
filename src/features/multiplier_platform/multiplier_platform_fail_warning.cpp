/*
 * Hooks the platform into the game's fail and quit warnings. One check, IsWarningExist, decides
 * both, while the two moments get separate pictures: a medallion with the multiplier for quitting,
 * the strip of stages for failing. The checks, the views and the template are all tied together by
 * kType, so it has to be the same in each call.
 */
#include "features/multiplier_platform/multiplier_platform_fail_warning.h"

#include "engine/scene/scene.h"
#include "features/multiplier_platform/ego_rewind_strip.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "kit/kit.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "services/fail_warnings/warning_views.h"

namespace lark::features {
namespace {

constexpr const char* kType = "MultiplierPlatform";
constexpr const char* kName = "Multiplier Platform";
constexpr int kPriority = 100'000;

void AddLostMultiplier(RectTransform& picture) {
  const int multiplier = MultiplierPlatformHelper::TryGetCurrentStageStreakMultiplier().value_or(1);
  kit::Medallion(picture, fmt::format("x{}", multiplier), kit::Tone::Purple, {.size = picture.Size()});
  AddImage(picture, "icons/arrow_down",
           {.anchor = Anchor::BottomRight, .at = {20, -10}, .size = picture.Size() * 0.4f});
}

}  // namespace

void MultiplierPlatformFailWarningHelper::Init() {
  using services::FailWarningHelper;
  FailWarningHelper::AddFailWarningCheck(kType, IsWarningExist, kName, kPriority);
  FailWarningHelper::AddQuitWarningCheck(kType, IsWarningExist, kName, kPriority);
  // The quit screen shows the multiplier alone; the end-game offer the stages it would rewind.
  services::DefineWarningViews(kType, AddLostMultiplier, "You will lose your multiplier!");
  Scene::DefineTemplate(FailWarningHelper::FailTemplateName(kType), BuildMultiplierPlatformFailWarning);
}

bool MultiplierPlatformFailWarningHelper::IsWarningExist() {
  // An empty optional compares less than 1, so a platform that is off gives no warning. The value
  // already includes the x2 item, so a bare stage multiplier of 1 can still warn while that item
  // runs.
  return MultiplierPlatformHelper::TryGetCurrentStageStreakMultiplier() > 1;
}

}  // namespace lark::features
