// The form for a problem report. It closes itself once the report is sent; closing it sooner ends the sending.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::menu {

struct FeedbackPopupParameters : BaseScreenParameters {
  explicit FeedbackPopupParameters(std::string source) : source(std::move(source)) {}

  std::string source;                // Where it was opened, for analytics.
  bool hideBackground = false;       // For an opener that has dimmed the screen already.
  bool ignoreInputBlockers = false;  // Its buttons work during a scene load.
};

class FeedbackPopup : public BaseScreen {
 public:
  // Start-up hook: the loading screen's support button opens the form.
  static void Init();

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnSendPressed();
  Task Send(std::string email, std::string message);
  Task ShowLoadingText();
  void SetLoadingVisible(bool isVisible);
  void SetStatus(std::string text, bool isGood = false);

  Image* _background = nullptr;
  kit::ButtonView* _closeButton = nullptr;
  kit::ButtonView* _sendButton = nullptr;
  TextField* _emailInput = nullptr;
  TextField* _messageInput = nullptr;
  Text* _statusText = nullptr;
  Node* _loading = nullptr;
  Text* _loadingText = nullptr;

  std::string _source;
  Routine _sending, _loadingTextRoutine;
  Tween _riseAndFade;
};

}  // namespace lark::menu
