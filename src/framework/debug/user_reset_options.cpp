/*
 * Deletes the user at the backend and then the data on the device, in one routine that ends by
 * quitting the app. The backend comes first because it needs the user's ID, and a refusal there
 * leaves the local data as it was.
 */
#include "framework/debug/user_reset_options.h"

#include "engine/core/app_run.h"
#include "engine/core/application.h"
#include "framework/backend/kivo_client.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/logging/log.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

struct State {
  Routine reset;
};

Task Reset() {
  const ApiResponse response =
      co_await KivoLiveOpsClient::ResetUserAsync({platform::Device().App().packageId, KivoIdHelper::GetID()});
  if (!response.isSuccess) {
    Log::Error("[DebugReset] user/reset failed. Local data NOT cleared. {}", response.error);
    co_return;
  }
  Log::Info("[DebugReset] Backend reset OK. Clearing local data and quitting.");
  platform::Prefs().DeleteAll();
  platform::Prefs().Seal();
  // A file or folder that cannot be deleted is only logged, and the quit still follows.
  for (const auto& failure : platform::EmptyFolder(platform::Folders().data)) {
    Log::Warn("[DebugReset] Could not delete {} {}: {}", failure.isFolder ? "dir" : "file", failure.path.string(),
              failure.message);
  }
  Application::Quit();
}

}  // namespace

void UserResetSrDebugOptions::DeleteUserAndReset() {
  Routine& reset = RunState<State>().reset;
  // A second press during a reset does nothing, while one after a failed reset starts it again.
  if (!reset.IsRunning()) reset = Routines::Start(Owner::App(), Reset());
}

}  // namespace lark::inline framework
