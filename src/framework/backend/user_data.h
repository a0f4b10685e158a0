// The backend's word on where the player is and who they are.
#pragma once

#include <string>

#include "framework/backend/backend_helper.h"
#include "framework/backend/models.h"

namespace lark::inline framework {

class UserCountryDataHelper {
 public:
  static Async<BackendResult<UserCountryData>> GetCountryData();
};

class UserServerDataHelper {
 public:
  // A login (UserFindRequest) or a creation (UserCreateRequest). An answer that names no user is a failure. Neither
  // changes the identity; UpdatePlayerData does.
  static Async<BackendResult<UserServerData>> PostUserData(BackendRequester requester, std::string userId,
                                                           bool showWaitingScreen);
  static Async<BackendResult<UserServerData>> CreateNewUserData(bool showWaitingScreen);
  // Stores the answer's country and takes over its identifier.
  static void UpdatePlayerData(const UserServerData& userData);

  // As the last answer said; false when the last call failed.
  static bool ShowDoNotSell();
};

}  // namespace lark::inline framework
