#include "gameplay/pool/pool_manager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "framework/logging/log.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/pool/skin_templates.h"

namespace lark::gameplay {
namespace {

constexpr size_t kPoolsPerCountText = 25;
// A pool keeps as many copies as the most that one of the last boards had in use at once, and at least its row's count:
// one crowded board does not keep its copies for good, and a level played again finds all it needs.
constexpr std::size_t kBoardsRemembered = 10;

// A level may hand out tens of thousands of copies, and a board hands out and takes back every copy it shows each time
// it is built, so nothing here walks the copies to hand out one, and neither a hand-out nor a return allocates.
struct Pool {
  struct Copy {
    std::uint64_t serial;
    Ref<PoolObjectBase> object;
  };

  PoolContainer row;
  std::vector<Copy> copies;         // free or in use, by serial: in the order they were made
  std::vector<std::uint64_t> free;  // a heap of the free ones' serials, which go earliest first
  std::uint64_t nextSerial = 0;
  int lent = 0;                                          // in use now
  int mostLent = 0;                                      // in use at once since the last board was taken down
  std::array<int, kBoardsRemembered> mostLentOnBoard{};  // the same for each of the last boards, the oldest overwritten

  void Add(PoolObjectBase& copy, std::uint64_t& serial) {
    serial = nextSerial++;
    copies.push_back({serial, copy});
  }

  Copy* Find(std::uint64_t serial) {
    const auto found = std::ranges::lower_bound(copies, serial, {}, &Copy::serial);
    return found != copies.end() && found->serial == serial ? &*found : nullptr;
  }

  void Erase(std::uint64_t serial) {
    if (Copy* copy = Find(serial)) copies.erase(copies.begin() + (copy - copies.data()));
  }

  // A serial whose copy has left the pool since stays in the heap, and is passed over when it comes up.
  void PushFree(std::uint64_t serial) {
    free.push_back(serial);
    std::ranges::push_heap(free, std::greater<>());
  }

  std::optional<std::uint64_t> PopFree() {
    if (free.empty()) return std::nullopt;
    std::ranges::pop_heap(free, std::greater<>());
    const std::uint64_t serial = free.back();
    free.pop_back();
    return serial;
  }
};

struct State {
  std::vector<Pool> pools;
  std::unordered_map<PoolObjectType, std::size_t> byType;  // where each type's pool stands in the list
  Ref<Node> root;
  // Pools whose looks changed while some of their copies were on a board: rebuilt once the board is taken down.
  std::vector<PoolObjectType> stale;
  bool handedOut = false;  // since the last board was taken down
  std::size_t boards = 0;  // taken down, each after some hand-outs
};

Pool* FindPool(PoolObjectType type) {
  State& state = RunState<State>();
  const auto found = state.byType.find(type);
  return found == state.byType.end() ? nullptr : &state.pools[found->second];
}

void LogDestroyed(const Pool& pool) { Log::Error("{} is null!", NameOf(pool.row.poolObjectType)); }

void DropDestroyed(Pool& pool) {
  const std::size_t dropped = std::erase_if(pool.copies, [](const Pool::Copy& copy) { return !copy.object; });
  if (dropped > 0) LogDestroyed(pool);
}

// The earliest free copy, or null.
PoolObjectBase* TakeFree(Pool& pool) {
  while (const std::optional<std::uint64_t> serial = pool.PopFree()) {
    Pool::Copy* copy = pool.Find(*serial);
    if (!copy) continue;
    if (copy->object) return copy->object.Get();
    // Destroyed behind the pool's back.
    pool.Erase(*serial);
    LogDestroyed(pool);
  }
  return nullptr;
}

// Disabling one copy may take others out of the pool, so this walks a list of those in use.
void ReturnAll(Pool& pool) {
  DropDestroyed(pool);
  std::vector<Ref<PoolObjectBase>> lent;
  for (const Pool::Copy& copy : pool.copies) {
    if (!copy.object->IsReadyToReuse()) lent.push_back(copy.object);
  }
  for (const Ref<PoolObjectBase>& copy : lent) {
    if (copy && !copy->IsReadyToReuse()) Guard([&] { copy->Disable(); });
  }
}

// Destroys the free copies, the latest made first, that the pool holds beyond what the last boards needed. Called once
// a board is taken down, when every copy that can come back has.
void Trim(Pool& pool, std::size_t board) {
  pool.lent = static_cast<int>(std::ranges::count_if(
      pool.copies, [](const Pool::Copy& copy) { return copy.object && !copy.object->IsReadyToReuse(); }));
  pool.mostLentOnBoard[board % kBoardsRemembered] = std::exchange(pool.mostLent, pool.lent);
  const auto keep = static_cast<std::size_t>(std::max(pool.row.poolAmount, std::ranges::max(pool.mostLentOnBoard)));
  if (pool.copies.size() <= keep) return;
  std::vector<std::uint64_t> free = std::exchange(pool.free, {});
  std::ranges::sort(free);
  free.erase(std::unique(free.begin(), free.end()), free.end());
  std::erase_if(free, [&](std::uint64_t serial) {
    const Pool::Copy* copy = pool.Find(serial);
    return !copy || !copy->object || !copy->object->IsReadyToReuse();
  });
  std::size_t excess = pool.copies.size() - keep;
  while (excess > 0 && !free.empty()) {
    const std::uint64_t serial = free.back();
    free.pop_back();
    pool.Find(serial)->object->GetNode().Destroy();
    pool.Erase(serial);
    --excess;
  }
  // Ascending, which is already a heap that gives the earliest first.
  pool.free = std::move(free);
}

}  // namespace

void PoolManager::Init() {
  InitPool(LoadPoolData());
  PersistenceManagerOld::OnSkinEquip().Subscribe(Owner::App(), [](SkinType kind) {
    for (const Pool& pool : RunState<State>().pools) {
      if (CompareSkinTypeToPoolType(kind, pool.row.poolObjectType)) DestroyPoolCache(pool.row.poolObjectType);
    }
  });
  SceneHandler::OnSceneLoad().Subscribe(Owner::App(), [](SceneType scene) {
    if (scene == SceneType::Menu) ResetSurvivorPools();
  });
}

void PoolManager::InitPool(PoolData rows) {
  for (PoolContainer& row : rows) {
    Require(!FindPool(row.poolObjectType), "{} has two rows in the pool data", NameOf(row.poolObjectType));
    State& state = RunState<State>();
    state.byType.emplace(row.poolObjectType, state.pools.size());
    Pool& pool = state.pools.emplace_back(std::move(row));
    for (int i = 0; pool.row.isPoolObject && i < pool.row.poolAmount; ++i) {
      PoolObjectBase& copy = MakeCopy(pool.row);
      pool.Add(copy, copy._serial);
      pool.PushFree(copy._serial);
    }
  }
}

Node& PoolManager::GetPoolObject(PoolObjectType type) {
  Pool* pool = FindPool(type);
  if (!pool) Fail("{} has no row in the pool data", NameOf(type));
  PoolObjectBase* const free = pool->row.isPoolObject ? TakeFree(*pool) : nullptr;
  PoolObjectBase& object = free ? *free : MakeCopy(pool->row);
  if (free) {
    object.RestoreTemplate();
  } else if (pool->row.isPoolObject) {
    pool->Add(object, object._serial);
  }
  if (pool->row.isPoolObject) {
    pool->mostLent = std::max(pool->mostLent, ++pool->lent);
    RunState<State>().handedOut = true;
  }
  object._isReadyToReuse = false;
  object.GetNode().SetActive(true);
  object.Prepare();
  return object.GetNode();
}

Node& PoolManager::GetPoolObject(PoolObjectType type, Vec3 position, Quat rotation) {
  return GetPoolObject(type).SetPosition(position).SetRotation(rotation);
}

Node& PoolManager::GetPoolObject(PoolObjectType type, Node& parent) {
  Node& node = GetPoolObject(type);
  node.SetParent(parent);
  return node;
}

void PoolManager::ResetPools() {
  State& state = RunState<State>();
  for (Pool& pool : state.pools) ReturnAll(pool);
  for (const PoolObjectType type : std::exchange(state.stale, {})) DestroyPoolCache(type);
  // Taken down twice with nothing handed out between, it is the same board.
  if (!std::exchange(state.handedOut, false)) return;
  const std::size_t board = state.boards++;
  for (Pool& pool : state.pools) {
    if (pool.row.isPoolObject) Trim(pool, board);
  }
}

void PoolManager::ResetSurvivorPools() {
  for (Pool& pool : RunState<State>().pools) {
    if (IsSurvivorModeItem(pool.row.poolObjectType)) ReturnAll(pool);
  }
}

// A skin can be equipped while a level is played (a purchase may complete at any time), so copies on the board are
// kept as they are: destroying them would take vehicles out of play. They go when the board is taken down.
void PoolManager::DestroyPoolCache(PoolObjectType type) {
  Pool* pool = FindPool(type);
  if (!pool) return;
  DropDestroyed(*pool);
  std::vector<std::uint64_t> free = std::exchange(pool->free, {});
  std::ranges::sort(free);
  for (const std::uint64_t serial : free) {
    if (Pool::Copy* copy = pool->Find(serial)) {
      copy->object->GetNode().Destroy();
      pool->Erase(serial);
    }
  }
  if (pool->copies.empty()) return;
  std::vector<PoolObjectType>& stale = RunState<State>().stale;
  if (std::ranges::find(stale, type) == stale.end()) stale.push_back(type);
}

void PoolManager::ControlPool() {
  for (const Pool& pool : RunState<State>().pools) {
    for (const Pool::Copy& copy : pool.copies) {
      if (!copy.object) Log::Error("{} is null", NameOf(pool.row.poolObjectType));
    }
  }
}

std::vector<std::pair<std::string, std::string>> PoolManager::GetPoolCountText() {
  std::vector<std::pair<std::string, std::string>> texts = {{"pool_data1", ""}};
  size_t count = 0;
  for (const Pool& pool : RunState<State>().pools) {
    if (!pool.row.isPoolObject) continue;
    texts.back().second += fmt::format("{}|", pool.copies.size());
    if (++count % kPoolsPerCountText == 0) texts.emplace_back(fmt::format("pool_data{}", texts.size() + 1), "");
  }
  return texts;
}

Node& PoolManager::Root() {
  Ref<Node>& root = RunState<State>().root;
  if (!root) root = Scene::Persistent().AddChild("PoolManager");
  return *root;
}

PoolObjectBase& PoolManager::MakeCopy(const PoolContainer& row) {
  Node& parent = row.isPoolObject ? Root() : Scene::Root();
  Node& node = parent.AddChild(NameOf(row.poolObjectType), [&](Node& copy) {
    row.build(copy);
    if (!copy.Find<PoolObjectBase>()) copy.Add<PoolObject>();
    copy.SetActive(false);
  });
  PoolObjectBase& object = node.Get<PoolObjectBase>();
  object._poolObjectType = row.poolObjectType;
  object._isPoolObject = object._isReadyToReuse = row.isPoolObject;
  if (row.isPoolObject) object.RememberTemplate(node);
  return object;
}

void PoolManager::RemoveObject(PoolObjectBase& object) {
  Pool* pool = FindPool(object.GetPoolObjectType());
  if (!object.IsReadyToReuse() && pool->Find(object._serial)) --pool->lent;
  pool->Erase(object._serial);
}

void PoolManager::OnReturned(PoolObjectBase& object) {
  if (Pool* pool = FindPool(object.GetPoolObjectType()); pool && pool->Find(object._serial)) {
    pool->PushFree(object._serial);
    --pool->lent;
  }
}

}  // namespace lark::gameplay
