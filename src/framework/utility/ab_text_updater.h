#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace lark::inline framework {

// For a label that has two wordings. No A/B test picks the first at present, so the Text on its node gets the second.
class ABTextUpdater : public Component {
 public:
  std::string withAbText;
  std::string withoutAbText;

 private:
  void OnStart() override { GetNode().Get<Text>().SetText(withoutAbText); }
};

}  // namespace lark::inline framework
