// Where the player picks a name, an avatar and a frame, and finds the privacy settings and support.
#pragma once

#include <string>

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::menu {

class ProfileScreen : public BaseScreen {
 public:
  // Reports a changed profile.
  void HideScreen(std::string_view source = {}) override;

 private:
  struct Profile {
    static Profile Current();
    bool operator==(const Profile&) const = default;

    std::string name;
    int icon = 0;
    int frame = 0;
  };

  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void BuildSettingsPanel(Node& body);
  void ShowChoices(bool isChoosing);
  void OnAbInfoTap();

  Node* _avatarChangeIcon = nullptr;
  Node* _settingsPanel = nullptr;
  Node* _iconAndFramePanel = nullptr;
  Text* _profileInfoText = nullptr;
  Text* _abInfoText = nullptr;
  int _abInfoTapCount = 0;
  Profile _initial;
};

// Asks for the name alone. It has no screen type: it stands on the caller's canvas until the player is done.
void ShowProfilePopUp(Node& canvas, Action onComplete);

}  // namespace lark::menu
