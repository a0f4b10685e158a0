// The panel over DebugOptions: a small button at the screen's left edge opens the list of categories, and each of those
// its options. It stays across scenes, and answers whatever blocks the game's own buttons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "kit/views.h"

namespace lark::inline framework {

struct DebugOption;

class DebugPanel : public Component {
 public:
  // Pixels to one of the panel's own units.
  explicit DebugPanel(float scale) : _scale(scale) {}

  // The frame-rate counter, which can be on with the panel closed.
  bool IsFpsShown() const;
  void SetFpsShown(bool shown);

 private:
  void OnAttached() override;
  void Update() override;

  void Open(const std::optional<std::string>& category);
  void Close();
  void AddOption(Node& list, const DebugOption& option);
  void AddField(Node& row, const DebugOption& option);
  float Units(float panelUnits) const;

  float _scale;
  Ref<Node> _page;
  Text* _fps = nullptr;
  std::vector<Action> _refreshers;  // each shows one value of the open page anew
  float _sinceRefresh = 0;
  int _framesSinceRefresh = 0;
};

}  // namespace lark::inline framework
