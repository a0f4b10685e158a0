/*
 * Supplies the backend addresses and TLS settings, either from a settings file or from a local
 * backend that it starts itself. Scripts then change that local backend through its service: first
 * its answers and faults, then the stored user, then published content. With a settings file there
 * is no local backend, so Service throws, and with it scripting, reporting and ServeConfig.
 */
#include "app/backend_host.h"

#include "backend/local_backend.h"
#include "engine/core/assets.h"
#include "engine/core/formats.h"
#include "platform/desktop/desktop.h"

namespace lark::app {
namespace {

using platform::ScriptKeys;

// The try covers the whole body, so an unreadable file, bad JSON or a missing required key all end
// in one error that names the settings file.
platform::BackendSettings ReadSettings(const std::filesystem::path& file) try {
  const Json json = Json::parse(ReadFile(file).value());
  platform::BackendSettings settings{
      .apiUrl = json.at("api_url"),
      .liveOpsUrl = json.at("live_ops_url"),
      .contentUrl = json.at("content_url"),
      .timeUrl = json.value("time_url", json.at("content_url").get<std::string>()),
      .tls = {.caFile = json.value("authority_file", ""), .clientCertificateFile = json.at("certificate_file")}};
  // The password is optional, but a file that is named must be readable. Its text is trimmed so
  // that a final line break does not become part of the password.
  if (const std::string passwordFile = json.value("certificate_password_file", ""); !passwordFile.empty()) {
    const auto password = ReadFile(passwordFile);
    Require(password, "cannot read {}", passwordFile);
    settings.tls.clientPassword = Trim(*password);
  }
  return settings;
} catch (const std::exception& error) {
  Fail("Bad backend settings in {}: {}", file.string(), error.what());
}

// Sets the target only when the script has the key, so "not given" stays distinct from a zero or
// an empty text: a status of 0 is stored, a missing one leaves the optional as it was.
template <class T>
void ReadOptional(ScriptKeys& keys, const char* key, std::optional<T>& target) {
  if (T value{}; keys.Read(key, value)) target = value;
}

void ScriptAnswers(ScriptKeys& keys, backend::Script& script) {
  keys.Read("down", script.down);
  keys.Read("country_code", script.location.countryCode);
  keys.Read("show_user_centrics", script.location.showUserCentrics);
  keys.Read("show_do_not_sell", script.location.showDoNotSell);
  keys.Read("force_update_version", script.forceUpdateVersion);
  // The test is taken as a whole: a missing name, variant or version throws.
  if (Json test; keys.Read("ab_test", test)) script.abTest = {test.at("name"), test.at("variant"), test.at("version")};
}

void ScriptFault(ScriptKeys& keys, backend::Script& script) {
  std::string name;
  if (!keys.Read("endpoint", name)) return;
  const auto endpoint = backend::EndpointNamed(name);
  Require(endpoint, "The backend has no endpoint '{}'", name);
  // Starting from an empty fault drops whatever an earlier script set for this endpoint. An
  // endpoint given alone is therefore healed.
  backend::Fault& fault = script.faults[*endpoint] = {};
  ReadOptional(keys, "status", fault.status);
  ReadOptional(keys, "body", fault.body);
  ReadOptional(keys, "times", fault.times);
  keys.Read("drop", fault.drop);
}

void ScriptUser(ScriptKeys& keys, backend::Store& store) {
  backend::User user;
  // Without "user" the other keys here have no effect, since there is nobody to store them for.
  if (!keys.Read("user", user.id)) return;
  std::string device;
  keys.Read("device", device);
  keys.Read("blocked", user.blocked);
  store.SaveUser(user, device);
  // A snapshot is saved only when items are given; its revision is 1 unless the script says
  // otherwise. A script that only blocks a user thus leaves the stored progress alone.
  if (backend::Snapshot snapshot{.revision = 1}; keys.Read("items", snapshot.items)) {
    keys.Read("revision", snapshot.revision);
    store.SaveSnapshot(user.id, snapshot);
  }
}

}  // namespace

BackendHost& BackendHost::Of(platform::Desktop& desktop) {
  if (auto* host = desktop.Find<BackendHost>()) return *host;
  return desktop.Add<BackendSettings, BackendHost>("backend", desktop);
}

BackendHost::BackendHost(const platform::Desktop& desktop) {
  // Refers to the inherited part of this object, so one assignment fills all the settings that the
  // game reads.
  BackendSettings& settings = *this;
  const std::filesystem::path& state = desktop.GetFolders().state;
  // Returning from this branch leaves _local null, which is what Service tests for.
  if (const auto file = state / "backend.json"; std::filesystem::exists(file)) {
    settings = ReadSettings(file);
    return;
  }
  _local = std::make_unique<backend::LocalBackend>(backend::ServiceOptions{
      .folder = state / "backend", .forTesting = desktop.IsDriven(), .keepsLog = desktop.KeepsRecords()});
  for (std::string& trouble : _local->Troubles()) ReportTrouble(std::move(trouble));
  const backend::Certificates& certificates = _local->GetCertificates();
  // The local backend has two addresses: live operations share the API's, and the time shares the
  // content's.
  settings = {.apiUrl = _local->ApiUrl(),
              .liveOpsUrl = _local->ApiUrl(),
              .contentUrl = _local->ContentUrl(),
              .timeUrl = _local->ContentUrl(),
              .tls = {.caFile = certificates.authority,
                      .clientCertificateFile = certificates.client,
                      .clientPassword = certificates.clientPassword}};
}

// Defined here because destroying the unique_ptr needs the full type of LocalBackend, which the
// header only declares.
BackendHost::~BackendHost() = default;

backend::Service& BackendHost::Service() {
  Require(_local, "The backend is not the local one");
  return _local->GetService();
}

void BackendHost::ServeConfig(const std::string& key, const std::string& value) {
  Service().Edit([&](backend::Script& script) {
    // The first call copies the whole packed configuration, so that the game gets all of it with
    // one value changed and not that value alone. Later calls add to the same copy, so earlier
    // changes stay.
    if (script.config.empty()) {
      for (const Json& packed : Assets::ReadJson("data/Configs.json"))
        script.config[packed.at("key")] = packed.at("value");
    }
    script.config[key] = value;
  });
}

void BackendHost::Script(ScriptKeys& keys) {
  Service().Edit([&](backend::Script& script) {
    ScriptAnswers(keys, script);
    ScriptFault(keys, script);
  });
  Service().WithStore([&](backend::Store& store) { ScriptUser(keys, store); });
  // Both keys are needed: a path without a text publishes nothing.
  if (std::string path, text; keys.Read("publish", path) && keys.Read("text", text)) Service().Publish(path, text);
}

Json BackendHost::Report() {
  Json requests = Json::array();
  for (const backend::LoggedRequest& request : Service().Requests()) {
    requests.push_back(
        {{"method", request.method}, {"path", request.target}, {"body", request.body}, {"status", request.status}});
  }
  // Without this, the next report would list the same requests again.
  Service().ClearRequests();
  return {{"api_url", apiUrl}, {"content_url", contentUrl}, {"requests", requests}};
}

}  // namespace lark::app
