/*
 * Maps the backend records to and from JSON. Each Fields overload lists a record's wire names next
 * to its members, and Write and Read both walk that list, so the two directions cannot drift
 * apart. The to_json and from_json functions at the end connect this to the JSON library. Reading
 * is tolerant of missing keys but strict about types, and a mismatch throws with the name of the
 * field.
 */
#include "framework/backend/models.h"

#include <utility>

#include "engine/core/error.h"

namespace lark::inline framework {
namespace {

// Ignores const, so one Fields overload accepts the const record that Write passes and the mutable
// one that Read fills.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// The protocol: each record's wire names, in order.

void Fields(Is<BackendEvent> auto& record, auto field) {
  field("app_id", record.appId);
  field("user_id", record.userId);
  field("platform", record.platform);
  field("local_date", record.localDate);
  field("local_date_time", record.localDateTime);
  field("app_version", record.appVersion);
  field("event_name", record.eventName);
  field("level_index", record.levelIndex);
  field("device_brand", record.deviceBrand);
  field("device_model", record.deviceModel);
  field("device_os_version", record.deviceOsVersion);
  field("attempt_id", record.attemptId);
  field("attempt_number", record.attemptNumber);
  field("event_parameters", record.eventParameters);
  field("inventory_parameters", record.inventoryParameters);
  field("event_order", record.eventOrder);
  field("build_number", record.buildNumber);
}

void Fields(Is<GetConfigRequest> auto& record, auto field) {
  field("bundle", record.bundle);
  field("user_id", record.userId);
  field("platform", record.platform);
  field("app_version", record.appVersion);
  field("level", record.level);
  field("cohort_day", record.cohortDay);
  field("campaign", record.campaign);
  field("media_source", record.mediaSource);
  field("payer", record.payer);
}

// This record and ABTest have no JSON functions below. Read handles such nested records itself by
// calling their Fields.
void Fields(Is<ConfigParameter> auto& record, auto field) {
  field("key", record.key);
  field("value", record.value);
}

void Fields(Is<ABTest> auto& record, auto field) {
  field("name", record.name);
  field("variant", record.variant);
  field("version", record.version);
}

// Wire names are independent of the members: "parameters" fills configParameters. A member can be
// renamed freely, but changing a string changes the protocol.
void Fields(Is<GetConfigResponse> auto& record, auto field) {
  field("parameters", record.configParameters);
  field("overrides", record.overrides);
  field("segments", record.segments);
  field("ab_test", record.abTest);
  field("force_update_version", record.forceUpdateVersion);
}

void Fields(Is<PortabilityRequest> auto& record, auto field) {
  field("bundle", record.bundle);
  field("user_id", record.userId);
  field("platform", record.platform);
  field("idfa_or_gps_adid", record.idfaOrGpsAdid);
  field("idfv_or_android_id", record.idfvOrAndroidId);
  field("mmp_id", record.mmpId);
  field("iab_tcf_string", record.iabTcfString);
}

void Fields(Is<PortabilityResponse> auto& record, auto field) {
  field("claim_code", record.claimCode);
  field("url", record.url);
}

void Fields(Is<RtbfRequest> auto& record, auto field) {
  field("bundle", record.bundle);
  field("user_id", record.userId);
  field("email", record.email);
  field("platform", record.platform);
  field("idfa_or_gps_adid", record.idfaOrGpsAdid);
  field("idfv_or_android_id", record.idfvOrAndroidId);
  field("mmp_id", record.mmpId);
  field("firebase_instance_id", record.firebaseInstanceId);
}

void Fields(Is<UserResetRequest> auto& record, auto field) {
  field("bundle", record.bundle);
  field("user_id", record.userId);
}

void Fields(Is<FeedbackRequest> auto& record, auto field) {
  field("bundle", record.bundle);
  field("email", record.email);
  field("message", record.message);
  field("user_id", record.userId);
  field("platform", record.platform);
  field("app_version", record.appVersion);
  field("build_number", record.buildNumber);
}

// The items field is a text that itself holds JSON, made from InventoryItemsData by
// InventorySerializer. The backend's answer carries it back in the same form, so it is parsed in a
// second step.
void Fields(Is<InventorySetRequest> auto& record, auto field) {
  field("items", record.items);
  field("revision", record.revision);
  field("user_id", record.userId);
}

void Fields(Is<InventoryGetResponse> auto& record, auto field) {
  field("items", record.items);
  field("revision", record.revision);
  field("user_id", record.userId);
}

// InventorySerializer fills only some of these when pushing; the rest go out with their defaults.
void Fields(Is<InventoryItemsData> auto& record, auto field) {
  field("coin", record.coin);
  field("life", record.lifeCount);
  field("has_infinite_life", record.hasInfiniteLife);
  field("life_refill_utc", record.lifeRefillUtc);
  field("infinite_life_end_utc", record.infiniteLifeEndUtc);
  field("has_no_ads", record.hasNoAds);
  field("level", record.level);
  field("synced", record.synced);
}

void Fields(Is<UserCountryData> auto& record, auto field) {
  field("country", record.country);
  field("country_code", record.countryCode);
  field("show_user_centrics", record.showUserCentrics);
  field("show_do_not_sell", record.showDoNotSell);
}

void Fields(Is<UserServerDataPost> auto& record, auto field) {
  field("app_id", record.appId);
  field("firebase_instance_id", record.firebaseInstanceId);
  field("idfa_or_gps_adid", record.idfaOrGpsAdid);
  field("idfv_or_android_id", record.idfvOrAndroidId);
  field("install_date", record.installDate);
  field("mmp_id", record.mmpId);
  field("platform", record.platform);
  field("user_id", record.userId);
}

void Fields(Is<UserServerData> auto& record, auto field) {
  field("blocked", record.blocked);
  field("country", record.country);
  field("country_code", record.countryCode);
  field("show_do_not_sell", record.showDoNotSell);
  field("show_user_centrics", record.showUserCentrics);
  field("user_id", record.userId);
}

// These two traits let Write and Read choose a branch at compile time. The general case is false,
// and the specialisation matches the wrapper type alone.
template <class T>
constexpr bool kIsOptional = false;
template <class T>
constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

// Starts from an empty object, so whatever the Json held before is gone. An empty optional is
// written as null and its key stays present, rather than being left out.
void Write(Json& json, const auto& record) {
  json = Json::object();
  Fields(record, [&]<class T>(const char* name, const T& value) {
    if constexpr (kIsOptional<T>) {
      json[name] = value ? Json(*value) : Json();
    } else {
      json[name] = value;
    }
  });
}

// Fills the value in place and calls itself for optionals, list elements and nested records. Null
// leaves an optional, a list or a text as it was, but is an error for a flag, a number or a
// record. The name is only used in error messages.
template <class T>
void Read(const Json& json, T& value, const char* name = "the record") {
  if constexpr (kIsOptional<T>) {
    if (!json.is_null()) Read(json, value.emplace(), name);
  } else if constexpr (kIsList<T>) {
    Require(json.is_null() || json.is_array(), "Expected a list for {}", name);
    // Looping over null runs zero times, so a null list adds nothing. Elements are appended: ["a",
    // null] read into an empty list of texts gives "a" and an empty text.
    for (const Json& element : json) Read(element, value.emplace_back(), name);
  } else if constexpr (std::same_as<T, std::string>) {
    // This type check and the one for bool have to come before the integral branch, because bool
    // is itself an integral type and would otherwise be read as a number.
    Require(json.is_null() || json.is_string(), "Expected a text for {}", name);
    if (json.is_string()) value = json.get<std::string>();
  } else if constexpr (std::same_as<T, bool>) {
    Require(json.is_boolean(), "Expected true or false for {}", name);
    value = json.get<bool>();
  } else if constexpr (std::integral<T>) {
    // The library keeps signed and unsigned numbers apart, so each is range-checked in its own
    // 64-bit type before it is narrowed. For a 32-bit int, 3000000000 is refused and -5 passes;
    // 3.0 is refused because it is stored as a floating-point number.
    const bool fits = json.is_number_unsigned()
                          ? std::in_range<T>(json.get<std::uint64_t>())
                          : json.is_number_integer() && std::in_range<T>(json.get<std::int64_t>());
    Require(fits, "Expected a whole number in range for {}", name);
    value = json.get<T>();
  } else {
    Require(json.is_object(), "Expected an object for {}", name);
    Fields(value, [&](const char* fieldName, auto& field) {
      // A missing key leaves the member at its default, and keys that Fields does not list are
      // ignored, so the backend can add fields without breaking this client.
      if (const auto found = json.find(fieldName); found != json.end()) Read(*found, field, fieldName);
    });
  }
}

}  // namespace

// The library finds these by argument-dependent lookup, so they must stay in the records' own
// namespace and outside the unnamed one. Requests are only written.
void to_json(Json& json, const BackendEvent& record) { Write(json, record); }
void to_json(Json& json, const GetConfigRequest& record) { Write(json, record); }
void to_json(Json& json, const PortabilityRequest& record) { Write(json, record); }
void to_json(Json& json, const RtbfRequest& record) { Write(json, record); }
void to_json(Json& json, const UserResetRequest& record) { Write(json, record); }
void to_json(Json& json, const FeedbackRequest& record) { Write(json, record); }
void to_json(Json& json, const InventorySetRequest& record) { Write(json, record); }
void to_json(Json& json, const InventoryItemsData& record) { Write(json, record); }
void to_json(Json& json, const UserServerDataPost& record) { Write(json, record); }
// BackendEvent and InventoryItemsData are converted in both directions; the remaining records
// below are only read. Exceptions from Read pass through to the caller, such as Parsed in the
// client or Deserialize in the inventory sync.
void from_json(const Json& json, BackendEvent& record) { Read(json, record); }
void from_json(const Json& json, GetConfigResponse& record) { Read(json, record); }
void from_json(const Json& json, PortabilityResponse& record) { Read(json, record); }
void from_json(const Json& json, InventoryGetResponse& record) { Read(json, record); }
void from_json(const Json& json, InventoryItemsData& record) { Read(json, record); }
void from_json(const Json& json, UserCountryData& record) { Read(json, record); }
void from_json(const Json& json, UserServerData& record) { Read(json, record); }

}  // namespace lark::inline framework
