/*
 * Builds the plate and its parts, then restyles them for whoever the row shows. AddRankPlate runs
 * Build at once, so the getters have their parts from the start. ShowPlayer and ShowBot set the
 * plate's tone, and ShowRank reads it back, so the rank has to be shown after the name.
 */
#include "features/league/screens/rank_plate.h"

#include "kit/kit.h"
#include "services/profile/avatar.h"
#include "services/profile/profile_helper.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr std::array<const char*, 3> kMedals{"league/medal_1", "league/medal_2", "league/medal_3"};
constexpr float kRadius = 40;

// Centres a part x units from the left edge, 4.5 above the plate's middle, which is the middle of
// the face over the 9 unit lip.
Place FromLeft(float x, Vec2 size) { return {Anchor::Left, {x, RankPlateView::kMiddle}, size, kCenterPivot}; }

}  // namespace

void RankPlateView::Build(const Insets& nameInsets) {
  _plate = &kit::Plate(*this, Tone::White, Stretch(), {.radius = kRadius, .lip = kLip});
  _flash = &kit::Rounded(*_plate, Stretch({0, 0, 0, kLip}), kWhite.WithAlpha(0), kRadius);
  _medal = &AddImage(*_plate, {}, {Anchor::Left, {64, 0}, Vec2(104), kCenterPivot});
  _number = &AddText(*_plate, "", {}, FromLeft(64, {92, 80}));
  _avatar = &services::Avatar(*_plate, FromLeft(176, Vec2(104)));
  _name = &AddText(*_plate, "", {}, Stretch(nameInsets));
}

// Markup is off so that a name with tags in it appears as typed and cannot style itself.
void RankPlateView::SetNameStyle(bool isUser, float size) {
  _plate->SetTone(isUser ? Tone::Green : Tone::White);
  TextStyle style = isUser ? kit::Outlined(size, Tone::Green) : kit::Plain(size);
  style.markup = false;
  _name->SetStyle(kit::Aligned(style, TextAlign::Left));
}

void RankPlateView::ShowPlayer(float nameSize) {
  SetNameStyle(true, nameSize);
  _name->SetText(services::ProfileHelper::GetPlayerName());
  _avatar->SetUserVisuals();
}

void RankPlateView::ShowBot(const std::string& name, int icon, int frame, float nameSize) {
  SetNameStyle(false, nameSize);
  _name->SetText(name);
  _avatar->SetBotVisuals(icon, frame);
}

// Ranks 1 to 3 read entries 0 to 2; 0, negative ranks and 4 onwards give the empty sprite.
Sprite RankMedal(int rank) { return rank >= 1 && rank <= std::ssize(kMedals) ? Sprite(kMedals[rank - 1]) : Sprite(); }

// Sets the medal on or off each time, so a plate can go from rank 3 to rank 4 and back. The number
// is written in both cases, over the medal if there is one.
void RankPlateView::ShowRank(int rank) {
  const Sprite medal = RankMedal(rank);
  const bool hasMedal = static_cast<bool>(medal);
  _medal->SetEnabled(hasMedal);
  if (hasMedal) _medal->SetSprite(medal);
  _number->SetStyle(hasMedal ? kit::Outlined(50) : IsUsers() ? kit::Outlined(54, Tone::Green) : kit::Plain(54));
  _number->SetText(std::to_string(rank));
}

// The tone is the sole record of whose row this is; a plate recoloured through Plate() would
// change the answer.
bool RankPlateView::IsUsers() const { return _plate->GetTone() == Tone::Green; }

RankPlateView& AddRankPlate(UiParent parent, const Place& place, const Insets& nameInsets) {
  auto& plate = AddRect(parent, "Plate", place).GetNode().Add<RankPlateView>();
  plate.Build(nameInsets);
  return plate;
}

}  // namespace lark::features
