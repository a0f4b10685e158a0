/*
 * Asks the backend for the player's country and logs in or creates the player's record, sharing
 * the last record through per-run state. A caller awaits PostUserData or CreateNewUserData, then
 * hands the record to UpdatePlayerData, which alone changes the stored identity. ShowDoNotSell
 * reads the shared record without a request.
 */
#include "framework/backend/user_data.h"

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "framework/backend/inventory_sync_service.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/country_helper.h"
#include "framework/telemetry/retention_helper.h"
#include "framework/utility/system_info.h"
#include "platform/device.h"

namespace lark::inline framework {
namespace {

struct State {
  std::optional<UserServerData> userData;
};

}  // namespace

Async<BackendResult<UserCountryData>> UserCountryDataHelper::GetCountryData() {
  std::optional<UserCountryData> country;
  // Writes into a local of the suspended routine, which outlives the await; without an accepted
  // answer the result carries no country.
  const auto read = [&](const Json& answer) { country = answer.get<UserCountryData>(); };
  const auto error = co_await BackendHelper::GetAsync(BackendRequester::CountryRequest, read, false);
  co_return {country, error.value_or("")};
}

Async<BackendResult<UserServerData>> UserServerDataHelper::PostUserData(BackendRequester requester, std::string userId,
                                                                        bool showWaitingScreen) {
  std::optional<UserServerData>& user = RunState<State>().userData;
  // Cleared before the request starts, so ShowDoNotSell answers false while it runs and after it
  // fails.
  user.reset();
  const UserServerDataPost body{.appId = platform::Device().App().packageId,
                                .idfvOrAndroidId = KivoIdHelper::GetIdfvOrAndroidId(),
                                .installDate = RetentionHelper::GetInstallSeconds(),
                                .platform = KIVOSystemInfo::Platform(),
                                .userId = userId};
  const auto read = [&](const Json& answer) {
    // Parsed into a local first, so a record without a user never reaches the shared state.
    auto record = answer.get<UserServerData>();
    Require(!record.userId.empty(), "The answer names no user");
    user = std::move(record);
  };
  const auto error = co_await BackendHelper::PostAsync(requester, body, read, showWaitingScreen);
  co_return {user, error.value_or("")};
}

// Every call generates a fresh identifier, so a repeated call asks for a different user.
Async<BackendResult<UserServerData>> UserServerDataHelper::CreateNewUserData(bool showWaitingScreen) {
  return PostUserData(BackendRequester::UserCreateRequest, KivoIdHelper::GenerateID(), showWaitingScreen);
}

void UserServerDataHelper::UpdatePlayerData(const UserServerData& userData) {
  CountryHelper::SetCountryCode(userData.countryCode);
  // The stored revision counts another user's snapshots, and would hide this one's.
  if (userData.userId != KivoIdHelper::GetID()) InventorySerializer::SaveRevision(0);
  // Has to follow the comparison above, which would otherwise see the new identifier and never
  // reset the revision.
  KivoIdHelper::SetUserID(userData.userId);
}

bool UserServerDataHelper::ShowDoNotSell() {
  const auto& user = RunState<State>().userData;
  return user && user->showDoNotSell;
}

}  // namespace lark::inline framework
