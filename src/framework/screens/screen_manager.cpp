/*
 * Makes, shows and hides the screens of a scene, and keeps the record of which are open. GetScreen
 * builds a screen from its table row and pools it; ShowScreen adds a record, makes the screen
 * visible, sorts it and then prepares it; HideScreen comes back through OnScreenHidden, which
 * undoes this and sends the closing analytics. Everything tied to a scene sits in SceneScreens and
 * is swapped out whole by Reset, while the table, the deciders and the events stay for the app
 * run. Init must run for scene changes to reach any of this.
 */
#include "framework/screens/screen_manager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/guid.h"
#include "engine/render/camera.h"
#include "engine/scene/button_scope.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/logging/log.h"
#include "framework/screens/screen_sorting.h"
#include "framework/telemetry/fps_counter.h"

namespace lark::inline framework {
namespace {

// One showing of a screen. The id joins its popup_open to its popup_close, and the counter
// measures the time between them.
struct OpenScreen {
  ScreenType type;
  std::string id;
  std::unique_ptr<FpsCounter> fps;
};

// What a scene change forgets.
struct SceneScreens {
  std::map<ScreenType, Ref<BaseScreen>> pool;
  std::vector<OpenScreen> open;  // lowest first
  std::set<ScreenType> fullScreens;
  // Screens that ScreenSortingHelper orders go under the first, those with ignoreSortingFixer
  // under the second.
  Ref<Node> sortedRoot, normalRoot;
  Ref<CanvasGroup> mainUi;
  Ref<Camera> blindedCamera;
  std::uint32_t savedCullingMask = 0;
};

struct State {
  bool isInitialized = false;
  std::vector<ScreenDataItem> table;
  std::map<ScreenType, std::function<bool(ScreenType, SceneType)>> prewarmDeciders;
  SceneScreens scene;
  Event<ScreenType> onOpened, onClosed;
  Event<> onFullScreenOpened, onShopEntered;
};

SceneScreens& Current() { return RunState<State>().scene; }

// Fails for a type without a row. Define may move the rows, so the reference must not be held
// across a call to it.
const ScreenDataItem& RowOf(ScreenType type) {
  const auto& table = ScreenManager::Datas();
  const auto row = std::ranges::find(table, type, &ScreenDataItem::type);
  Require(row != table.end(), "The screen table has no row for {}", EnumName(type));
  return *row;
}

auto FindRecord(ScreenType type) { return std::ranges::find(Current().open, type, &OpenScreen::type); }

// Removes the record and hands it over; empty when the screen is not open.
std::optional<OpenScreen> TakeRecord(ScreenType type) {
  const auto found = FindRecord(type);
  if (found == Current().open.end()) return std::nullopt;
  OpenScreen record = std::move(*found);
  Current().open.erase(found);
  return record;
}

Node& RootFor(const ScreenOptions& options) {
  SceneScreens& scene = Current();
  const Ref<Node>& root = options.ignoreSortingFixer ? scene.normalRoot : scene.sortedRoot;
  if (!root) {
    Log::Warn("{} was not pre-initialized. Initializing now...",
              options.ignoreSortingFixer ? "ScreenRootNormal" : "ScreenRoot");
    // Both canvases are made together, whichever was asked for, so neither root is ever set alone.
    scene.sortedRoot = AddCanvas(Scene::Root(), "ScreenCanvas", SortingLayer::Screens).GetNode();
    scene.normalRoot = AddCanvas(Scene::Root(), "ScreenCanvasNormal", SortingLayer::Normal).GetNode();
  }
  return *root;
}

// A screen outside the sorting stays active and is hidden through its CanvasGroup; the others have
// their node switched off.
void SetShown(Node& screen, const ScreenOptions& options, bool shown) {
  if (options.ignoreSortingFixer) {
    screen.GetOrAdd<CanvasGroup>().SetShown(shown);
  } else {
    screen.SetActive(shown);
  }
}

// Depth first, the node itself before its children; the first match wins.
Node* FindTagged(Node& node, std::string_view tag) {
  if (node.tag == tag) return &node;
  for (Node* child : node.Children()) {
    if (Node* found = FindTagged(*child, tag)) return found;
  }
  return nullptr;
}

void SetMainUiShown(bool shown) {
  const SceneType sceneType = SceneHandler::GetCurrentScene();
  // Other scenes are left alone.
  if (sceneType != SceneType::Menu && sceneType != SceneType::Game) return;
  Ref<CanvasGroup>& mainUi = Current().mainUi;
  if (!mainUi) {
    const Node* tagged = FindTagged(Scene::Root(), ScreenManager::kMainCanvasTag);
    // A scene without the tag is fine, but a tagged canvas without a group is an error.
    if (!tagged) return;
    mainUi = tagged->Find<CanvasGroup>();
    Require(mainUi, "Canvas group missing on main UI");
  }
  mainUi->SetShown(shown);
}

// Canvases do not go through the camera, so it need see nothing at all.
void HideWorld() {
  SceneScreens& scene = Current();
  // A second full screen must not save again: it would store the mask of 0 over the real one, and
  // the world would stay hidden.
  if (scene.blindedCamera || !Camera::Main()) return;
  scene.blindedCamera = Camera::Main();
  scene.savedCullingMask = std::exchange(scene.blindedCamera->cullingMask, 0);
}

void ShowWorld() {
  // The exchange empties the Ref, so a further call does nothing, nor does one after the camera is
  // gone.
  if (const auto camera = std::exchange(Current().blindedCamera, {})) camera->cullingMask = Current().savedCullingMask;
}

void SendOpenEvent(ScreenType type, const std::string& id, std::string_view custom, std::string_view source) {
  AnalyticsManager::SendEvent("popup_open", {{"popup_name", EnumName(type)},
                                             {"popup_scene", EnumName(SceneHandler::GetCurrentScene())},
                                             {"custom", std::string(custom)},
                                             {"source", std::string(source)},
                                             {"popup_id", id}});
}

void SendCloseEvent(const OpenScreen& record, std::string_view source) {
  record.fps->Stop();
  const FpsData fps = record.fps->Data();
  AnalyticsManager::SendEvent("popup_close", {{"popup_name", EnumName(record.type)},
                                              {"popup_scene", EnumName(SceneHandler::GetCurrentScene())},
                                              {"average_fps", fps.averageFps},
                                              {"minimum_fps", fps.minimumFps},
                                              {"popup_id", record.id},
                                              {"close_type", std::string(source)}});
}

// The screen objects stay in sight until their scene goes.
void Reset(SceneType) {
  // Swapped out before the events are sent, so the new scene starts empty. A screen of the old one
  // that hides later is no longer in the pool, and OnScreenHidden ignores it.
  const SceneScreens old = std::exchange(Current(), {});
  ScreenSortingHelper::ResetSorting();
  for (const OpenScreen& record : old.open) SendCloseEvent(record, {});
}

}  // namespace

void ScreenManager::Init() {
  // A second call does nothing, so the handlers are not subscribed twice.
  if (std::exchange(RunState<State>().isInitialized, true)) return;
  SceneHandler::OnSceneLoad().Subscribe(&HandleSceneLoad);
  SceneHandler::OnSceneUnload().Subscribe(&Reset);
}

void ScreenManager::Define(ScreenDataItem item) {
  auto& table = RunState<State>().table;
  // A type has one row. A new definition replaces the old one and goes to the end, which is also
  // its place in the prewarm order.
  std::erase_if(table, [&](const ScreenDataItem& row) { return row.type == item.type; });
  table.push_back(std::move(item));
}

const std::vector<ScreenDataItem>& ScreenManager::Datas() { return RunState<State>().table; }

bool ScreenManager::IsDefined(ScreenType type) {
  return std::ranges::find(Datas(), type, &ScreenDataItem::type) != Datas().end();
}

void ScreenManager::AddPrewarmDecider(ScreenType type, std::function<bool(ScreenType, SceneType)> decider) {
  // emplace leaves an existing decider in place, and the failed insert then trips the check.
  const bool isFirst = RunState<State>().prewarmDeciders.emplace(type, std::move(decider)).second;
  Require(isFirst, "{} already has a prewarm decider", EnumName(type));
}

void ScreenManager::HandleSceneLoad(SceneType scene) {
  if (scene == SceneType::None) return;
  Reset(scene);
  const int bits = static_cast<int>(scene);
  for (const ScreenDataItem& row : Datas()) {
    // Each bit of the scene must be in the row's mask: scene 4 matches mask 6 but not mask 3, and
    // a value of 0 would match every row. The screen is built but not shown. A Build must not call
    // Define, which would change the table under this loop.
    if ((static_cast<int>(row.options.prewarmScenes) & bits) == bits) GetScreen(row.type);
  }
  for (const auto& [type, decider] : RunState<State>().prewarmDeciders) {
    if (decider(type, scene)) GetScreen(type);
  }
}

BaseScreen& ScreenManager::GetScreen(ScreenType type) {
  // The Ref is empty when the screen was not made yet or its node is gone; either way a new one is
  // built.
  if (const Ref<BaseScreen> pooled = Current().pool[type]) return *pooled;
  const ScreenDataItem& row = RowOf(type);
  BaseScreen* screen = nullptr;
  RootFor(row.options).AddChild(EnumName(type), [&](Node& root) {
    root.Add<RectTransform>();
    root.Add<ButtonScope>(root.name);
    screen = &row.addScreen(root);
    // Set before Build, which may already ask for the type.
    screen->_type = type;
    screen->Build(root);
    SetShown(root, row.options, false);
  });
  // Pooled only after Build has returned, so a Build that asks for its own type would recurse
  // without end.
  Current().pool[type] = screen;
  return *screen;
}

void ScreenManager::ShowScreen(ScreenType type, const BaseScreenParameters& parameters, std::string_view custom,
                               std::string_view source, bool ignoreSceneLoadGuard) {
  // Dropped without a word: neither an event nor a callback follows.
  if (!ignoreSceneLoadGuard && SceneHandler::IsSceneLoadInProgress()) return;
  BaseScreen& screen = GetScreen(type);
  // A copy, so it holds whatever the listeners called below do to the table.
  const ScreenOptions options = RowOf(type).options;

  // A screen that is already open keeps its id and counter but moves to the end, the top. It is
  // prepared again and sends a second popup_open, with one popup_close for both.
  std::optional<OpenScreen> record = TakeRecord(type);
  if (record) {
    Log::Error("{} Screen is already open!", EnumName(type));
  } else {
    record = OpenScreen{type, NewGuid(), std::make_unique<FpsCounter>()};
  }
  // Copied now, as the record is moved away on the next line.
  const std::string id = record->id;
  Current().open.push_back(std::move(*record));

  if (options.isFullScreen) {
    Current().fullScreens.insert(type);
    SetMainUiShown(false);
    HideWorld();
    OnFullScreenOpened().Raise();
  }
  screen._isScreenActive = true;
  SetShown(screen.GetNode(), options, true);
  SendOpenEvent(type, id, custom, source);
  if (type == ScreenType::ShopScreen) OnShopEntered().Raise();
  // Before Prepare, so that it can rely on BaseSortingOrder.
  if (!options.ignoreSortingFixer) screen._baseSortingOrder = ScreenSortingHelper::HandleSorting(screen);

  // The flag is set before PrepareOnce runs, since OnScreenHidden ignores a screen never shown,
  // and PrepareOnce may hide it.
  if (!std::exchange(screen._shownBefore, true)) screen.PrepareOnce();
  screen.Prepare(parameters);
  // Comes last; a Prepare that hid the screen has already raised the closed event.
  OnScreenOpened().Raise(type);
}

void ScreenManager::ShowScreen(ScreenType type, Action onComplete, std::string_view custom, std::string_view source) {
  // The temporary parameters live until the call returns, which is long enough for Prepare to copy
  // the callback.
  ShowScreen(type, OnCompleteScreenParameters(std::move(onComplete)), custom, source);
}

void ScreenManager::ShowScreen(ScreenType type, std::string_view custom, std::string_view source) {
  ShowScreen(type, OnCompleteScreenParameters(), custom, source);
}

void ScreenManager::OnScreenHidden(BaseScreen& screen, std::string_view source) {
  ScreenSortingHelper::OnScreenHidden(screen);
  const ScreenType type = screen._type;
  // Ignores a screen that was never shown, or one left from before a Reset.
  if (!screen._shownBefore || Current().pool[type] != &screen) return;

  // Taken out before onHiding is raised, so a listener that hides the screen again finds no
  // record, and onHiding and popup_close come once a showing.
  const std::optional<OpenScreen> record = TakeRecord(type);
  if (record) screen.onHiding.RaiseGuarded();
  SetShown(screen.GetNode(), RowOf(type).options, false);
  Current().fullScreens.erase(type);
  // With two full screens open, closing one leaves the main UI and the world hidden until the
  // other goes too.
  if (Current().fullScreens.empty()) {
    SetMainUiShown(true);
    ShowWorld();
  }
  if (record) SendCloseEvent(*record, source);
  OnScreenClosed().Raise(type);
}

int ScreenManager::GetActiveScreenCount() { return static_cast<int>(Current().open.size()); }

std::vector<ScreenType> ScreenManager::OpenScreens() {
  std::vector<ScreenType> types;
  for (const OpenScreen& record : Current().open) types.push_back(record.type);
  // Screens outside the sorting come first, and both groups keep their order: with only B outside
  // it, A, B, C becomes B, A, C.
  std::ranges::stable_partition(types, [](ScreenType type) { return RowOf(type).options.ignoreSortingFixer; });
  return types;
}

BaseScreen* ScreenManager::FindOpen(ScreenType type) {
  // The pool also holds screens that are hidden or only prewarmed, so the record decides.
  return FindRecord(type) == Current().open.end() ? nullptr : Current().pool[type].Get();
}

Event<ScreenType>& ScreenManager::OnScreenOpened() { return RunState<State>().onOpened; }
Event<ScreenType>& ScreenManager::OnScreenClosed() { return RunState<State>().onClosed; }
Event<>& ScreenManager::OnFullScreenOpened() { return RunState<State>().onFullScreenOpened; }
Event<>& ScreenManager::OnShopEntered() { return RunState<State>().onShopEntered; }

}  // namespace lark::inline framework
