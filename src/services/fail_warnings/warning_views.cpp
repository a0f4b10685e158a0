/*
 * Turns one picture-drawing function and a sentence into the two templates that FailWarningHelper
 * looks up by name, and registers the plain drawings that way.
 */
#include "services/fail_warnings/warning_views.h"

#include "engine/scene/scene.h"
#include "kit/kit.h"
#include "services/fail_warnings/fail_warning_helper.h"

namespace lark::services {

void DefineWarningViews(const std::string& type, std::function<void(RectTransform&)> addPicture, std::string sentence) {
  constexpr Vec2 kPictureSize{300};
  // Both builders capture by value, because they can run after this call has returned and its
  // parameters are gone.
  Scene::DefineTemplate(FailWarningHelper::QuitTemplateName(type),
                        [=](Node& root) { addPicture(root.Add<RectTransform>(Place{.size = kPictureSize})); });
  Scene::DefineTemplate(FailWarningHelper::FailTemplateName(type), [=](Node& root) {
    root.Add<RectTransform>(Place{.size = {kit::kBodyWidth, 600}});
    RectTransform& picture = AddRect(kit::Burst(root, {.anchor = Anchor::Top}), "Picture", {.size = kPictureSize});
    addPicture(picture);
    kit::PopIn(picture);
    kit::Paragraph(root, sentence, {.anchor = Anchor::BottomEdge});
  });
}

void DefinePlainWarningViews() {
  const auto define = [](const char* type, const char* picture, const char* sentence) {
    // The picture takes the size of the square it is given, so one function serves both templates.
    // Keeping the bare pointer works because the names passed below are string literals.
    DefineWarningViews(
        type, [picture](RectTransform& square) { AddImage(square, picture, {.size = square.Size()}); }, sentence);
  };
  define("Hyperstrike", "icons/hyperstrike", "Your Hyper Strike will end!");
  define("WinStreakEvent", "warnings/balloons", "Your balloon will pop!");
}

}  // namespace lark::services
