// The records that cross the wire. Each converts to and from Json (`Json json = record;`, `json.get<Record>()`) with
// its wire names in the order below. An absent text is written as null. Reading ignores unknown names and keeps the
// default of missing ones; it throws for a wrong type, or for null in place of a number, a flag or a record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "framework/config/config_value_manager.h"

namespace lark::inline framework {

// One analytics event as the API host receives it.
struct BackendEvent {
  std::string appId;
  std::string userId;
  std::string platform;
  std::int64_t localDate = 0;  // Unix seconds
  std::optional<std::string> localDateTime;
  std::string appVersion;
  std::string eventName;
  int levelIndex = 0;
  std::string deviceBrand;
  std::string deviceModel;
  std::string deviceOsVersion;
  std::optional<std::string> attemptId;
  int attemptNumber = 0;
  std::optional<std::string> eventParameters;  // a JSON object, as text
  std::string inventoryParameters;
  int eventOrder = 0;
  int buildNumber = 0;
};

struct GetConfigRequest {
  std::string bundle;
  std::string userId;
  std::string platform;
  std::string appVersion;
  int level = 0;
  int cohortDay = 0;
  std::optional<std::string> campaign;
  std::optional<std::string> mediaSource;
  bool payer = false;
};

struct ABTest {
  std::optional<std::string> name;
  std::optional<std::string> variant;
  int version = 0;
};

struct GetConfigResponse {
  std::optional<std::vector<ConfigParameter>> configParameters;
  std::vector<std::string> overrides;
  std::vector<std::string> segments;
  ABTest abTest;
  std::string forceUpdateVersion;  // empty when no update is forced
};

struct PortabilityRequest {
  std::string bundle;
  std::string userId;
  std::string platform;
  std::string idfaOrGpsAdid;
  std::string idfvOrAndroidId;
  std::string mmpId;
  std::string iabTcfString;
};

struct PortabilityResponse {
  std::string claimCode;
  std::string url;
};

// A request for erasure: the right to be forgotten.
struct RtbfRequest {
  std::string bundle;
  std::string userId;
  std::string email;
  std::string platform;
  std::string idfaOrGpsAdid;
  std::string idfvOrAndroidId;
  std::string mmpId;
  std::string firebaseInstanceId;
};

struct UserResetRequest {
  std::string bundle;
  std::string userId;
};

struct FeedbackRequest {
  std::string bundle;
  std::string email;
  std::string message;
  std::string userId;
  std::string platform;
  std::string appVersion;
  int buildNumber = 0;
};

struct InventorySetRequest {
  std::string items;  // an InventoryItemsData, as JSON text
  int revision = 0;
  std::string userId;
};

struct InventoryGetResponse {
  std::string items;  // empty when the backend has no snapshot
  int revision = 0;
  std::string userId;
};

// The progress that the backend mirrors. The three fields on timed lives are part of the format and never used.
struct InventoryItemsData {
  int coin = 0;
  int lifeCount = 0;
  bool hasInfiniteLife = false;
  std::int64_t lifeRefillUtc = 0;
  std::int64_t infiniteLifeEndUtc = 0;
  bool hasNoAds = false;
  int level = 0;
  bool synced = false;  // a snapshot without it is never applied
};

struct UserCountryData {
  std::string country;
  std::string countryCode;
  bool showUserCentrics = false;  // consent is asked through the consent service's banner
  bool showDoNotSell = false;
};

// The body of a login and of a user creation.
struct UserServerDataPost {
  std::string appId;
  std::string firebaseInstanceId;
  std::string idfaOrGpsAdid;
  std::string idfvOrAndroidId;
  int installDate = 0;
  std::string mmpId;
  std::string platform;
  std::string userId;
};

struct UserServerData {
  bool blocked = false;
  std::string country;
  std::string countryCode;
  bool showDoNotSell = false;
  bool showUserCentrics = false;
  std::string userId;
};

// Found by the JSON library.
void to_json(Json& json, const BackendEvent& record);
void to_json(Json& json, const GetConfigRequest& record);
void to_json(Json& json, const PortabilityRequest& record);
void to_json(Json& json, const RtbfRequest& record);
void to_json(Json& json, const UserResetRequest& record);
void to_json(Json& json, const FeedbackRequest& record);
void to_json(Json& json, const InventorySetRequest& record);
void to_json(Json& json, const InventoryItemsData& record);
void to_json(Json& json, const UserServerDataPost& record);
void from_json(const Json& json, BackendEvent& record);
void from_json(const Json& json, GetConfigResponse& record);
void from_json(const Json& json, PortabilityResponse& record);
void from_json(const Json& json, InventoryGetResponse& record);
void from_json(const Json& json, InventoryItemsData& record);
void from_json(const Json& json, UserCountryData& record);
void from_json(const Json& json, UserServerData& record);

}  // namespace lark::inline framework
