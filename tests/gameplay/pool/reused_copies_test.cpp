// A board built again from copies that served a level before looks and behaves as one built from fresh copies.
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using ReusedCopiesTest = test::LevelTest;

// Two cars that meet head on, and one with a free way.
constexpr const char* kBoard = R"(
  # VS> # # VS< #
  . .   . . .   .
  # VS> # # #   #)";

void Describe(const Node& node, std::string& text) {
  const Vec3 position = node.LocalPosition(), euler = node.LocalEuler(), scale = node.LocalScale();
  text +=
      fmt::format("\n{} under {} at {:.3f},{:.3f},{:.3f} turned {:.2f},{:.2f},{:.2f} scaled {:.3f},{:.3f},{:.3f} {}",
                  node.name, node.Parent()->name, position.x, position.y, position.z, euler.x, euler.y, euler.z,
                  scale.x, scale.y, scale.z, node.IsActive() ? "on" : "off");
  for (const auto& component : node.Components()) text += component->IsActiveAndEnabled() ? " +" : " -";
  for (const Node* child : node.Children()) Describe(*child, text);
}

// Each copy on the board, with every node below it as it stands.
std::vector<std::string> CopiesInUse() {
  std::vector<std::string> copies;
  for (const PoolObjectBase* copy : Scene::Persistent().FindAllInChildren<PoolObjectBase>()) {
    if (!copy->IsPoolObject() || copy->IsReadyToReuse()) continue;
    std::string& text = copies.emplace_back(NameOf(copy->GetPoolObjectType()));
    Describe(copy->GetNode(), text);
  }
  std::ranges::sort(copies);
  return copies;
}

// A level left while a car drives off and two others crash, and again as one backs up, is built again as it was.
TEST_F(ReusedCopiesTest, ABoardOfReusedCopiesIsTheBoardOfFreshOnes) {
  StartLevel(kBoard, 0);
  const std::vector<std::string> fresh = CopiesInUse();
  ASSERT_FALSE(fresh.empty());
  for (const int framesIntoTheCrash : {10, 60}) {
    TapCell({1, 2});
    Step(10);
    TapCell({1, 0});
    Step(framesIntoTheCrash);
    Restart();
    EXPECT_EQ(CopiesInUse(), fresh) << framesIntoTheCrash << " frames into the crash";
  }
}

}  // namespace
}  // namespace lark::gameplay
