// The privacy settings, opened from the profile, and the screens that they lead to.
#pragma once

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline framework {

class PrivacySettingsScreen : public BaseScreen {
  void Build(Node& root) override;
  void PrepareOnce() override;

  Node* _doNotSellRow = nullptr;
  Node* _portabilityRow = nullptr;
  Node* _erasureRow = nullptr;
};

class DoNotSellScreen : public BaseScreen {
  void Build(Node& root) override;
  void Choose(bool doNotSell);
};

// Asks for the player's data to be erased. Once the backend accepts that, the game ends behind a final view.
class OptOutScreen : public OnCompleteScreen {
  void Build(Node& root) override;
  void OnDataDeleteClick();
  Task RequestErasure();

  TextField* _email = nullptr;
  Routine _request;
};

// Asks for a copy of the player's data, once they have typed a phrase.
class PortabilityScreen : public BaseScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnAccept();
  void OnCancel();
  Task RequestDataPortability();
  void ShowError(std::string text);

  TextField* _phrase = nullptr;
  Text* _errorMessage = nullptr;
  Routine _request;
};

// Takes PortabilityResultScreenParameters.
class PortabilityResultScreen : public BaseScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  Text* _claimCode = nullptr;
  Text* _link = nullptr;
};

// Tells how a request went; takes ResultScreenParameters. The splash shows it too, so it reads no configuration.
class ResultScreen : public OnCompleteScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  kit::PopupView* _popup = nullptr;
  Image* _picture = nullptr;
  Text* _message = nullptr;
};

// Tells a blocked player that they are starting afresh. It has no screen type, and nothing opens it yet.
class UserBlockScreen : public OnCompleteScreen {
  void Build(Node& root) override;
};

// The template "OptOutForceQuit": the last thing that a player sees after their erasure.
void BuildOptOutForceQuit(Node& root);

}  // namespace lark::inline framework
