#include "gameplay/pool/pool_manager.h"

#include "engine/scene/scene.h"
#include "support/platform_test.h"

namespace lark::gameplay {
namespace {

using enum PoolObjectType;

class PoolManagerTest : public test::PlatformTest {
 protected:
  PoolManagerTest() {
    const NodeBuilder build = [](Node& node) { node.AddChild("Mesh").Add<Component>(); };
    PoolManager::InitPool({{Truck, build, 1}, {Trail1, build}, {Transporter, build, 0, false}});
  }

  static PoolObjectBase& Take(PoolObjectType type) { return PoolManager::GetPoolObject(type).Get<PoolObjectBase>(); }

  static PoolObjectBase& AttachTrail(PoolObjectBase& vehicle) {
    auto& trail = PoolManager::GetPoolObject(Trail1, vehicle.GetNode()).Get<PoolObjectBase>();
    vehicle.AddContainedPoolObject(trail);
    return trail;
  }
};

TEST_F(PoolManagerTest, AReusedCopyIsAsItsTemplateMadeIt) {
  PoolObjectBase& first = Take(Truck);
  EXPECT_NE(&Take(Truck), &first);
  Node& node = first.GetNode();
  Node& mesh = node.Child(0);
  Node* home = node.Parent();
  node.SetParent(Scene::Root());
  node.SetLocalScale(7);
  mesh.Get<Component>().SetEnabled(false);
  mesh.SetActive(false);

  PoolManager::ResetPools();
  ASSERT_EQ(&Take(Truck), &first);
  EXPECT_EQ(node.Parent(), home);
  EXPECT_EQ(node.LocalScale(), Vec3(1));
  EXPECT_TRUE(mesh.Get<Component>().IsActiveAndEnabled());
  EXPECT_THROW(Take(Hint), Error);
}

TEST_F(PoolManagerTest, FreeCopiesGoEarliestFirstWhateverTheOrderTheyCameBackIn) {
  PoolObjectBase& first = Take(Truck);
  PoolObjectBase& second = Take(Truck);
  PoolObjectBase& third = Take(Truck);
  for (PoolObjectBase* copy : {&third, &first, &second}) copy->Disable();
  for (PoolObjectBase* copy : {&first, &second, &third}) EXPECT_EQ(&Take(Truck), copy);
}

// A hook that answers a copy being put back may touch it again, so a node that the hand-out had to put back is put
// back again at the next one: by then the copy is as its template made it.
TEST_F(PoolManagerTest, WhatHooksChangeAsACopyIsPutBackIsPutBackAtTheNextHandOut) {
  // Moves its children along each time one of them changes.
  class Shuffle : public Component {
    void OnChildrenChanged() override {
      ++_calls;
      for (Node* child : GetNode().Children()) child->SetLocalPosition({static_cast<float>(_calls), 0, 0});
    }
    int _calls = 0;
  };
  PoolManager::InitPool({{Trail2, [](Node& node) {
                            Node& row = node.AddChild("Row");
                            row.Add<Shuffle>();
                            row.AddChild("Dot");
                          }}});
  PoolObjectBase& copy = Take(Trail2);
  Node& dot = copy.GetNode().Child(0).Child(0);
  const Vec3 made = dot.LocalPosition();
  for (const std::function<void()>& play : std::vector<std::function<void()>>{
           [&] { dot.SetActive(false); }, [] {}, [&] { dot.SetLocalPosition({-7, 0, 0}); }}) {
    play();
    for (int handOut = 0; handOut < 2; ++handOut) {
      copy.Disable();
      ASSERT_EQ(&Take(Trail2), &copy);
    }
    EXPECT_EQ(dot.LocalPosition(), made);
    EXPECT_TRUE(dot.IsActive());
  }
}

TEST_F(PoolManagerTest, ContainedObjectsShareTheFateOfTheirHolder) {
  PoolObjectBase& truck = Take(Truck);
  PoolObjectBase& trail = AttachTrail(truck);
  truck.Disable();
  EXPECT_TRUE(trail.IsReadyToReuse());

  ASSERT_EQ(&AttachTrail(Take(Truck)), &trail);
  truck.RemoveFromPool(true);
  PoolObjectBase& plainTrail = AttachTrail(Take(Transporter));
  PoolManager::ResetPools();
  EXPECT_TRUE(trail.GetNode().IsWithin(Scene::Root()));
  EXPECT_TRUE(plainTrail.GetNode().IsWithin(Scene::Root()));
  EXPECT_EQ(PoolManager::GetPoolCountText().at(0).second, "0|0|");
}

TEST_F(PoolManagerTest, ATimedReturnDoesNotOutliveItsUse) {
  PoolObjectBase& truck = Take(Truck);
  truck.DisableAfter(1);
  PoolManager::ResetPools();
  Take(Truck);
  StepSeconds(2);
  EXPECT_FALSE(truck.IsReadyToReuse());
}

TEST_F(PoolManagerTest, ADestroyedCopyIsDropped) {
  PoolObjectBase& truck = Take(Truck);
  truck.Disable();
  truck.GetNode().Destroy();
  Step();
  Take(Truck).Disable();
  Take(Truck);
  EXPECT_EQ(PoolManager::GetPoolCountText().at(0).second, "1|0|");
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// A pool keeps the copies that one of the last ten boards needed at once: a crowded board's go after ten calm ones, the
// earliest made stay, a level played again finds all of its own, and a kind that comes back gets new ones.
TEST_F(PoolManagerTest, ACrowdedBoardsCopiesGoOnceTenBoardsHaveNotNeededThem) {
  const auto board = [&](int trucks) {
    PoolManager::ResetPools();
    std::vector<PoolObjectBase*> taken;
    for (int i = 0; i < trucks; ++i) taken.push_back(&Take(Truck));
    Take(Trail1);
    Step();
    return taken;
  };
  const auto copies = [] { return PoolManager::GetPoolCountText().at(0).second; };
  const std::vector<PoolObjectBase*> crowded = board(5);
  EXPECT_EQ(board(5), crowded) << "played again";
  for (int calm = 0; calm < 9; ++calm) board(1);
  // Taken down again and again with nothing handed out, it is still the last board.
  for (int again = 0; again < 3; ++again) PoolManager::ResetPools();
  EXPECT_EQ(copies(), "5|1|");
  EXPECT_EQ(board(5), crowded);

  // The eleventh takes the tenth calm one down.
  for (int calm = 0; calm < 11; ++calm) board(1);
  EXPECT_EQ(copies(), "1|1|");
  const std::vector<PoolObjectBase*> back = board(3);
  EXPECT_EQ(back.front(), crowded.front());
  EXPECT_EQ(copies(), "3|1|");
  for (PoolObjectBase* copy : back) EXPECT_TRUE(copy->GetNode().IsActiveInHierarchy());
}

// A skin equipped mid-level (a purchase that completes late) must not take vehicles off the board.
TEST_F(PoolManagerTest, NewLooksWaitForTheCopiesInPlay) {
  PoolObjectBase& onBoard = Take(Truck);
  PoolObjectBase& spare = Take(Truck);
  spare.Disable();
  PoolManager::DestroyPoolCache(Truck);
  Step();
  EXPECT_FALSE(onBoard.IsReadyToReuse());
  EXPECT_TRUE(onBoard.GetNode().IsActiveInHierarchy());
  EXPECT_EQ(PoolManager::GetPoolCountText().at(0).second, "1|0|");

  PoolManager::ResetPools();
  Step();
  EXPECT_EQ(PoolManager::GetPoolCountText().at(0).second, "0|0|");
}

}  // namespace
}  // namespace lark::gameplay
