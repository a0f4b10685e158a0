#include "journeys/online_journey.h"

#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "support/board_picture.h"

namespace lark::test {

OnlineJourney::OnlineJourney() {
  const Json level = {{"n", 1}, {"c", 10}, {"m", 20}};
  SetContent("MainLevels99/level_data.json", Json{{"v", 1}, {"b", {level, level}}, {"l", {level, level}}}.dump());
  SetContent("MainLevels99/level1.txt", TinyLevel());
}

std::string OnlineJourney::TinyLevel() {
  return LevelFromPicture(R"(
      .  #    .
      .  #    .
      #  #    #
      .  VS^  .
      .  #    .
      .  #    .)");
}

std::vector<std::string> OnlineJourney::TakeEventsWith(const std::map<std::string, std::string>& keyByName) {
  std::vector<std::string> events;
  for (const Json& event : TakeEvents()) {
    const auto wanted = keyByName.find(event.at("name"));
    if (wanted == keyByName.end()) continue;
    const auto& [name, key] = *wanted;
    // An empty key yields the bare name; otherwise the value follows after a space. A listed event
    // without its key throws.
    events.push_back(key.empty() ? name : name + " " + event.at("custom_parameters").at(key).get<std::string>());
  }
  return events;
}

void OnlineJourney::TapLink(std::string_view id) {
  constexpr float kStepPixels = 6;
  for (const Node* root : {&Scene::Root(), &Scene::Persistent()}) {
    for (const Text* text : root->FindAllInChildren<Text>()) {
      if (!text->IsActiveAndEnabled() || text->GetText().find("<link") == std::string::npos) continue;
      // Points are tried every 6 pixels, so a 540 by 960 window takes up to 14400 per text. The
      // first hit is touched.
      for (Vec2 at{0}; at.y < Viewport::Size().y; at.y += kStepPixels) {
        for (at.x = 0; at.x < Viewport::Size().x; at.x += kStepPixels) {
          const Vec2 point = Canvas::ScreenToWorld(at);
          if (text->GetRect().ContainsWorldPoint(point) && text->LinkAt(point) == id)
            return TapAt(at / Viewport::Size());
        }
      }
    }
  }
  Fail("No text shows the link {}", id);
}

}  // namespace lark::test
