/*
 * Ends and inspects a driven run of the whole game: it waits for buttons, filters analytics
 * events, saves pictures on request and finds texts that the unsaved-progress notice covers.
 * Errors left in the log at tear-down fail the test.
 */
#include "support/journey_test.h"

#include <cstdlib>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace lark::test {

void JourneyTest::TearDown() {
  // Quits before the errors are taken, so those raised on the way out count as well; a test may
  // have quit already.
  if (IsRunning()) Quit();
  for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Unexpected error: " << error;
}

void JourneyTest::TapWhenReady(std::string_view button) {
  WaitUntil([&] { return CanTap(button); }, button);
  Tap(button);
}

std::vector<Json> JourneyTest::TakeEventsNamed(std::string_view name) {
  std::vector<Json> found;
  for (const Json& event : TakeEvents()) {
    if (event.at("name").get<std::string>() == name) found.push_back(event.at("parameters"));
  }
  return found;
}

void JourneyTest::Snapshot(std::string_view name) {
  if (const char* folder = std::getenv("GRIDLARK_SHOTS")) Shot(fmt::format("{}/{}.png", folder, name));
}

std::vector<std::string> JourneyTest::TextsUnderTheUnsavedNotice() {
  std::vector<Text*> texts = Scene::Root().FindAllInChildren<Text>();
  std::ranges::copy(Scene::Persistent().FindAllInChildren<Text>(), std::back_inserter(texts));
  const auto title = std::ranges::find_if(texts, [](const Text* text) {
    return text->IsActiveAndEnabled() && text->PlainText() == "Progress is not being saved";
  });
  if (title == texts.end()) return {};
  // The title's parent is taken as the notice's card, and its bounds as the area covered.
  const Node& card = *(*title)->GetNode().Parent();
  const Bounds notice = card.Get<RectTransform>().WorldBounds();
  std::vector<std::string> covered;
  for (const Text* text : texts) {
    bool isOwn = false;
    // Texts inside the card overlap it by nature, so walking up to the card leaves them out.
    for (const Node* at = &text->GetNode(); at && !isOwn; at = at->Parent()) isOwn = at == &card;
    if (isOwn || !text->IsActiveAndEnabled() || text->PlainText().empty() || text->Alpha() <= 0) continue;
    if (!notice.Intersection(text->GetRect().WorldBounds()).IsEmpty()) covered.push_back(text->PlainText());
  }
  return covered;
}

}  // namespace lark::test
