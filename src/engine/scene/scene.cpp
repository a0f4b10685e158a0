#include "engine/scene/scene.h"

#include <limits>
#include <map>
#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/time.h"

namespace lark::inline engine {

namespace {
constexpr std::size_t kNotVisiting = -1;
}  // namespace

struct Scene::State {
  using Builders = std::map<std::string, NodeBuilder, std::less<>>;

  static std::unique_ptr<Node> NewRoot(std::string name) {
    return std::unique_ptr<Node>(new Node(std::move(name), nullptr));
  }

  std::unique_ptr<Node> root = NewRoot("Scene");
  std::unique_ptr<Node> persistent = NewRoot("Persistent");
  Builders scenes;
  Builders templates;
  std::string name;
  std::optional<std::string> requested;
  Event<const std::string&> onUnloaded;
  Event<const std::string&> onLoaded;
  struct Scheduled {
    Ref<Component> component;
    std::uint64_t order;  // when it joined: the list keeps this order
  };
  // Those that await a start hook or want updates, in the order they woke. One that rests for good waits on the bench,
  // out of every walk, until its rest or its switch changes, and then goes back to its place.
  std::vector<Scheduled> scheduled;
  std::vector<Scheduled> benched;
  std::uint64_t joined = 0;
  std::size_t visiting = kNotVisiting;  // the place in `scheduled` of the component whose hook runs
  bool mayAwaitStart = false;           // one of them may have woken without its start hook yet
  std::vector<Ref<Node>> doomed;
};

Owner Owner::CurrentScene() { return Scene::Root(); }

Node& Scene::Root() { return *RunState<State>().root; }
Node& Scene::Persistent() { return *RunState<State>().persistent; }

void Scene::DefineTemplate(std::string name, NodeBuilder build) {
  RunState<State>().templates[std::move(name)] = std::move(build);
}
bool Scene::HasTemplate(std::string_view name) { return RunState<State>().templates.contains(name); }

Node& Scene::Instantiate(std::string_view name, Node& parent) {
  Require(HasTemplate(name), "There is no template {}", name);
  return parent.AddChild(std::string(name), RunState<State>().templates.find(name)->second);
}

void Scene::Define(std::string name, NodeBuilder build) {
  RunState<State>().scenes[std::move(name)] = std::move(build);
}

void Scene::Load(std::string name) {
  Require(RunState<State>().scenes.contains(name), "There is no scene {}", name);
  RunState<State>().requested = std::move(name);
}

bool Scene::IsLoadPending() { return RunState<State>().requested.has_value(); }
const std::string& Scene::Name() { return RunState<State>().name; }
Event<const std::string&>& Scene::OnUnloaded() { return RunState<State>().onUnloaded; }
Event<const std::string&>& Scene::OnLoaded() { return RunState<State>().onLoaded; }

void Scene::LoadIfRequested() {
  State& state = RunState<State>();
  if (!state.requested) return;
  const std::string name = *std::exchange(state.requested, std::nullopt);
  if (!state.name.empty()) Unload();
  state.name = name;

  Node& root = *state.root;
  root._heldInactive = true;
  root.RefreshActive();
  Guard([&] { state.scenes.at(name)(root); });
  root._heldInactive = false;
  root.RefreshActive();
  state.onLoaded.RaiseGuarded(name);
}

void Scene::Unload() {
  State& state = RunState<State>();
  state.root->DestroyNow();
  const auto leaving = std::exchange(state.root, State::NewRoot("Scene"));
  state.onUnloaded.RaiseGuarded(state.name);
}

void Scene::Schedule(Component& component) {
  State& state = RunState<State>();
  if (!component._started) state.mayAwaitStart = true;
  const bool needed = !component._started || component._wantsUpdate || component._wantsLateUpdate;
  if (needed && !std::exchange(component._scheduled, true)) state.scheduled.push_back({component, state.joined++});
}

void Scene::Unbench(Component& component) {
  State& state = RunState<State>();
  component._benched = false;
  std::erase_if(state.benched, [](const State::Scheduled& entry) { return !entry.component; });
  const auto benched =
      std::ranges::find(state.benched, &component, [](const State::Scheduled& entry) { return entry.component.Get(); });
  if (benched == state.benched.end()) return;
  const std::uint64_t order = benched->order;
  state.benched.erase(benched);
  const auto place = std::ranges::upper_bound(state.scheduled, order, {}, &State::Scheduled::order);
  const auto index = static_cast<std::size_t>(place - state.scheduled.begin());
  state.scheduled.insert(place, {component, order});
  // One that goes back ahead of the walk's place was passed by this walk, as it would have been had it stayed.
  if (state.visiting != kNotVisiting && index <= state.visiting) ++state.visiting;
}

// By index: hooks wake further components, which join the end of the list and start in this same pass. Most frames
// start nothing, and are spared the walk.
void Scene::RunStartHooks() {
  State& state = RunState<State>();
  if (!std::exchange(state.mayAwaitStart, false)) return;
  const auto& scheduled = state.scheduled;
  for (state.visiting = 0; state.visiting < scheduled.size(); ++state.visiting) {
    Component* component = scheduled[state.visiting].component.Get();
    if (component && component->_awake && !std::exchange(component->_started, true)) {
      Guard([component] { component->OnStart(); });
    }
  }
  state.visiting = kNotVisiting;
}

void Scene::RunOnScheduled(bool Component::* wanted, void (Component::*hook)()) {
  RunStartHooks();
  State& state = RunState<State>();
  const auto& scheduled = state.scheduled;
  const double now = Time::Now(), unscaledNow = Time::UnscaledNow();
  for (state.visiting = 0; state.visiting < scheduled.size(); ++state.visiting) {
    Component* component = scheduled[state.visiting].component.Get();
    if (!component || !component->_awake || !component->_started || !(component->*wanted)) continue;
    if (component->_restsUntil > (component->_restsUnscaled ? unscaledNow : now)) continue;
    Guard([&] { (component->*hook)(); });
  }
  state.visiting = kNotVisiting;
}

void Scene::RunUpdates() { RunOnScheduled(&Component::_wantsUpdate, &Component::Update); }

void Scene::RunLateUpdates() {
  RunOnScheduled(&Component::_wantsLateUpdate, &Component::LateUpdate);
  State& state = RunState<State>();
  std::erase_if(state.scheduled, [&](const State::Scheduled& entry) {
    Component* component = entry.component.Get();
    if (!component) return true;
    component->_scheduled = component->_awake && (component->_wantsUpdate || component->_wantsLateUpdate);
    if (!component->_scheduled) return true;
    // Nothing but a new rest, a watch or a switch ends a rest for good, and each of those brings it back.
    const bool restsForGood = component->_restsUntil == std::numeric_limits<double>::infinity() &&
                              !component->_watchesOnly && component->_started;
    if (restsForGood) {
      component->_benched = true;
      state.benched.push_back(entry);
    }
    return restsForGood;
  });
}

void Scene::Doom(Node& node) { RunState<State>().doomed.emplace_back(node); }

void Scene::DestroyDoomed() {
  auto& doomed = RunState<State>().doomed;
  std::vector<std::unique_ptr<Node>> leaving;
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    Node* node = doomed[i].Get();
    if (!node) continue;
    node->DestroyNow();
    leaving.emplace_back(node);
  }
  doomed.clear();
}

Due Scene::NextDue() {
  const State& state = RunState<State>();
  if (state.requested || state.mayAwaitStart || !state.doomed.empty()) return Due::NextFrame();
  Due due = Due::Never();
  for (const State::Scheduled& scheduled : state.scheduled) {
    const Component* component = scheduled.component.Get();
    // One that has gone or gone to sleep leaves the list at the end of the next frame, which changes nothing else.
    if (!component || !component->_awake) continue;
    if (!component->_wantsUpdate && !component->_wantsLateUpdate) continue;
    if (component->_watchesOnly) {
      due |= Due::AtUnscaled(component->_asksAtUnscaled);
    } else {
      due |= component->_restsUnscaled ? Due::AtUnscaled(component->_restsUntil) : Due::At(component->_restsUntil);
    }
    if (due.IsNextFrame()) break;
  }
  return due;
}

void Scene::Broadcast(const std::function<void(Component&)>& hook) {
  for (const Node* root : {&Persistent(), &Root()}) {
    for (Component* component : root->ComponentsBelow()) {
      if (component->GetNode().IsActiveInHierarchy()) Guard([&] { hook(*component); });
    }
  }
}

void Scene::DropAll() {
  State& state = RunState<State>();
  state.root->ExpireAll();
  state.persistent->ExpireAll();
  const auto root = std::exchange(state.root, State::NewRoot("Scene"));
  const auto persistent = std::exchange(state.persistent, State::NewRoot("Persistent"));
}

}  // namespace lark::inline engine
