/*
 * Keeps the details of a purchase on disk under its product id, so that a later run can look them
 * up. Saving and looking up both read the file first and then work on the records in run state; a
 * save writes the whole list back. File errors are caught and logged here and do not reach the
 * caller.
 */
#include "services/purchases/iap_track_save_system.h"

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "engine/core/formats.h"
#include "framework/logging/log.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "services/purchases/iap_track.h"

namespace lark::services {
namespace {

using IAPTrackDataDictionary = OrderedMap<std::string, IAPTrackData>;

struct State {
  IAPTrackDataDictionary records;
};

IAPTrackDataDictionary& Records() { return RunState<State>().records; }
std::filesystem::path FilePath() { return platform::Folders().data / "IAPData.json"; }

// A key that is absent or null reads as empty text; a value of another type throws, which
// LoadFromFile catches.
std::string TextOf(const Json& record, const char* key) {
  return record.contains(key) && !record.at(key).is_null() ? record.at(key).get<std::string>() : "";
}

}  // namespace

void IAPTrackSaveSystem::SaveIAPTrack(const std::string& productId, const IAPTrack& track) {
  // The save below rewrites the whole file, so records of an earlier run must be in memory first
  // or they would be lost.
  LoadFromFile();
  if (Records().Contains(productId)) Log::Info("IAPTrackData with ID {} already exists! Updating...", productId);
  // There is one record per product, so a second purchase of it replaces the first one's. The
  // parameters are stored as JSON text inside a string.
  Records().Set(productId, {productId, track.currentPurchaseUuid, track.purchaseSource,
                            ToJson(track.additionalParameters).dump()});
  SaveToFile();
  Log::Info("IAPTrackData saved: {} (UUID: {})", productId, track.currentPurchaseUuid);
}

IAPTrackData IAPTrackSaveSystem::GetIAPTrackDataByProductId(const std::string& productId) {
  LoadFromFile();
  // Returned as a copy, since the next load replaces the map.
  if (const IAPTrackData* record = Records().Find(productId)) return *record;
  Log::Warn("No IAPTrackData found for Product ID: {}", productId);
  // The caller can tell this answer by its empty productId.
  return {};
}

void IAPTrackSaveSystem::SaveToFile() {
  try {
    Json list = Json::array();
    for (const auto& [productId, record] : Records()) {
      list.push_back({{"productId", productId},
                      {"currentPurchaseUuid", record.currentPurchaseUuid},
                      {"purchaseSource", record.purchaseSource},
                      {"additionalParametersJson", record.additionalParametersJson}});
    }
    platform::ReplaceFile(FilePath(), Json{{"savedList", list}}.dump(2));
    Log::Info("IAP Track data saved.");
  } catch (const std::exception& error) {
    Log::Error("Error saving IAP Track data: {}", error.what());
  }
}

void IAPTrackSaveSystem::LoadFromFile() {
  try {
    if (!std::filesystem::exists(FilePath())) return Log::Info("No save file found, starting fresh.");
    const std::optional<std::string> text = ReadFile(FilePath());
    // Throws into the catch below, as a parse error does.
    Require(text, "The file cannot be read");
    if (Trim(*text).empty()) return;
    const Json file = Json::parse(*text);
    // The entries are gathered on the side and moved in at the end, so a bad one midway leaves the
    // records in memory as they were. A file that is absent or blank leaves them alone too.
    IAPTrackDataDictionary loaded;
    for (const Json& record : file.at("savedList")) {
      const std::string productId = record.at("productId");
      loaded.Set(productId, {productId, TextOf(record, "currentPurchaseUuid"), TextOf(record, "purchaseSource"),
                             TextOf(record, "additionalParametersJson")});
    }
    Records() = std::move(loaded);
    Log::Info("IAP data loaded.");
  } catch (const std::exception& error) {
    Log::Error("Error loading IAP Track data: {}", error.what());
  }
}

}  // namespace lark::services
