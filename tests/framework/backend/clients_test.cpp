/*
 * Runs the backend clients against a test server that records requests and can be told to fail.
 * Break sets a fault for one endpoint and Heal lifts it; Await runs an asynchronous call to its
 * end and gives the result. The tests go from plain transport, with its timeouts and certificates,
 * through the records on the wire to the state kept between calls: the identifier, the inventory
 * revision and the wait screen.
 */
#include <gmock/gmock.h>

#include "backend/certificates.h"
#include "engine/scene/scene.h"
#include "framework/backend/base_client.h"
#include "framework/backend/inventory_sync_service.h"
#include "framework/backend/kivo_client.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/backend/user_data.h"
#include "framework/backend/wait_screen_manager.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_http.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "support/backend_test.h"

namespace lark {
namespace {

using platform::Prefs;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class BackendClients : public test::BackendTest {
 protected:
  ApiResponse Locate(float timeout = BaseClient::kDefaultTimeout) {
    return Await(BaseClient(host.apiUrl).GetAsync("/api/v1/location", timeout));
  }
  BackendResult<UserServerData> LogIn() {
    return Await(UserServerDataHelper::PostUserData(BackendRequester::UserFindRequest, KivoIdHelper::GetID(), false));
  }
};

TEST_F(BackendClients, EveryOutcomeBecomesAResponse) {
  EXPECT_TRUE(Locate().isSuccess);

  Break(Endpoint::Location, {.status = 404, .body = "gone", .times = 1});
  const ApiResponse refused = Locate();
  EXPECT_EQ(std::tie(refused.isSuccess, refused.statusCode, refused.responseText, refused.error),
            std::make_tuple(false, 404, "gone", "HTTP NotFound: Not Found"));

  // A dropped connection and a body of 2 MiB (2 << 20 bytes) both end without a usable answer:
  // status 0 and an error text.
  for (const backend::Fault& fault : {backend::Fault{.drop = true}, {.body = std::string(2 << 20, ' ')}}) {
    Break(Endpoint::Location, fault);
    const ApiResponse lost = Locate();
    EXPECT_EQ(lost.statusCode, 0);
    EXPECT_NE(lost.error, "");
  }

  Heal();
  // A delay of 10 is longer than the default timeout but shorter than 15, so the same request
  // fails first and then succeeds.
  StandIn<platform::DesktopHttp>().delays["/location"] = 10;
  EXPECT_EQ(Locate().error, "Request timed out");
  EXPECT_TRUE(Locate(15).isSuccess);
}

TEST_F(BackendClients, RefusesAServerWithAnotherCertificateOrName) {
  // The last colon starts the port, so this keeps the server and changes the host name alone, to
  // one that its certificate does not cover.
  const std::string byName = "https://localhost" + host.apiUrl.substr(host.apiUrl.rfind(':'));
  EXPECT_EQ(Await(BaseClient(byName).GetAsync("/api/v1/location")).statusCode, 0);
  host.tls.caFile = backend::Certificates::Ensure(folder.Path() / "stranger").authority;
  EXPECT_EQ(Locate().statusCode, 0);
  // Both refusals come while the connection is set up, so no request reaches the server.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(BackendClients, HostsInTheSettingsTakeThePlaceOfTheLocalBackend) {
  const test::TempFolder otherFolder;
  const platform::Desktop other({.dataDir = otherFolder.Path()});
  const auto& state = other.GetFolders().state;
  platform::ReplaceFile(state / "password", host.tls.clientPassword + "\n");
  platform::ReplaceFile(state / "backend.json", Json{{"api_url", host.apiUrl},
                                                     {"live_ops_url", host.apiUrl},
                                                     {"content_url", host.contentUrl},
                                                     {"authority_file", host.tls.caFile},
                                                     {"certificate_file", host.tls.clientCertificateFile},
                                                     {"certificate_password_file", state / "password"}}
                                                    .dump());
  app::BackendHost configured(other);
  platform::Services::Install<platform::BackendSettings>(configured);
  EXPECT_TRUE(Await(KivoClient::SendEventAsync({.userId = "u"})).isSuccess);
  EXPECT_EQ(server.Requests(Endpoint::Event).size(), 1);
  EXPECT_FALSE(exists(state / "backend"));

  // A settings file without the hosts is an error, not a reason to fall back to the local backend.
  platform::ReplaceFile(state / "backend.json", "{}");
  EXPECT_THROW(app::BackendHost{other}, Error);
}

TEST_F(BackendClients, RecordsCrossTheWireUnderTheirNames) {
  Await(KivoLiveOpsClient::GetConfigAsync({.bundle = "b", .userId = "u", .level = 3, .mediaSource = "m"}));
  EXPECT_EQ(server.Requests().back().body,
            R"({"bundle":"b","user_id":"u","platform":"","app_version":"","level":3,"cohort_day":0,)"
            R"("campaign":null,"media_source":"m","payer":false})");
  EXPECT_EQ(InventorySerializer::Serialize(250, 5, false, 12),
            R"({"coin":250,"life":5,"has_infinite_life":false,"life_refill_utc":0,"infinite_life_end_utc":0,)"
            R"("has_no_ads":false,"level":12,"synced":true})");

  // Slashes, question marks, hashes and percent signs have a meaning in a URL, and a bare .. would
  // climb a level. The identifiers come back unchanged if they are escaped on the way.
  for (const char* userId : {"../a b?c#d%", ".."}) {
    EXPECT_EQ(Await(KivoLiveOpsClient::GetInventoryAsync(userId, 0)).value().userId, userId);
  }
}

TEST_F(BackendClients, AnUnreadableAnswerIsLoggedAndCountsAsNone) {
  // Besides wrong types there is 4294967296, one above the largest unsigned 32-bit number, and an
  // array nested 100,000 deep, which could exhaust the stack of a parser that recurses without a
  // bound.
  const std::string unreadable[] = {"<html>",
                                    "[]",
                                    R"({"ab_test":null})",
                                    R"({"ab_test":{"version":null}})",
                                    R"({"ab_test":{"version":4294967296}})",
                                    R"({"parameters":[{"key":1}]})",
                                    R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"y":1})"};
  for (const std::string& body : unreadable) {
    Break(Endpoint::Config, {.body = body});
    EXPECT_FALSE(Await(KivoLiveOpsClient::GetConfigAsync({}))) << body.substr(0, 50);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error getting configs: ")));
  }
  // An unknown name and null in these optional fields are no errors; the answer reads as one
  // without parameters.
  Break(Endpoint::Config, {.body = R"({"unknown":1,"parameters":null,"force_update_version":null})"});
  EXPECT_FALSE(Await(KivoLiveOpsClient::GetConfigAsync({})).value().configParameters);
}

TEST_F(BackendClients, AFailedLoginGivesNoUserAndLogsNoSession) {
  // These logins fail by status, by the blocked flag, by a null and by a cut-off text. Where an
  // answer carries a session identifier, neither the returned error nor the log may repeat it,
  // even when it is nested or cut off.
  const backend::Fault faults[] = {{.status = 403, .body = R"({"session_id":"SECRET"})"},
                                   {.body = R"({"blocked":true,"session_id":"SECRET"})"},
                                   {.body = R"({"user_id":"u","blocked":null})"},
                                   {.body = R"({"user_id":"u","session_id":"SECRET)"},
                                   {.status = 500, .body = R"({"inner":{"session_id":"SECRET"}})"}};
  for (const backend::Fault& fault : faults) {
    Break(Endpoint::Login, fault);
    const auto [user, error] = LogIn();
    EXPECT_FALSE(user) << *fault.body;
    EXPECT_THAT(error, testing::AllOf(Not(testing::IsEmpty()), Not(HasSubstr("SECRET"))));
    EXPECT_THAT(TakeErrors(), ElementsAre(Not(HasSubstr("SECRET"))));
  }
}

TEST_F(BackendClients, AnotherIdentifierStartsTheRevisionAnew) {
  InventorySerializer::SaveRevision(9);
  // The login returns the same identifier, so revision 9 stays; "assigned" is a different one and
  // resets it to 0.
  UserServerDataHelper::UpdatePlayerData(LogIn().record.value());
  EXPECT_EQ(InventorySerializer::GetRevision(), 9);
  UserServerDataHelper::UpdatePlayerData({.userId = "assigned"});
  EXPECT_EQ(InventorySerializer::GetRevision(), 0);
  Relaunch();
  EXPECT_EQ(KivoIdHelper::GetID(), "assigned");
}

TEST_F(BackendClients, TheLegacyIdentifierIsTakenOverOnce) {
  Prefs().SetString("userID", "");
  const std::string fresh = KivoIdHelper::GetID();
  EXPECT_EQ(fresh.size(), 36);
  EXPECT_TRUE(Prefs().HasKey("userID"));

  Prefs().SetString("userID", "legacy");
  Relaunch();
  // An identifier saved earlier wins over the legacy one, whose key is removed all the same.
  EXPECT_EQ(KivoIdHelper::GetID(), fresh);
  EXPECT_FALSE(Prefs().HasKey("userID"));

  // With nothing saved, the legacy identifier is adopted, stored as KivoUserId and removed from
  // its old key.
  Prefs().DeleteAll();
  Prefs().SetString("userID", "legacy");
  Relaunch();
  EXPECT_EQ(KivoIdHelper::GetID(), "legacy");
  EXPECT_EQ(Prefs().GetString("KivoUserId"), "legacy");
  EXPECT_FALSE(Prefs().HasKey("userID"));

  EXPECT_NE(Await(KivoIdHelper::GetAdvertisingIdAsync()), "");
  StandIn<platform::DesktopDevice>().limitAdTracking = true;
  EXPECT_EQ(Await(KivoIdHelper::GetAdvertisingIdAsync()), "");
}

TEST_F(BackendClients, TheWaitScreenStaysUntilTheLastRequestHasEnded) {
  Ref<Node> screen;
  Scene::DefineTemplate("WaitScreen", [&](Node& node) { screen = node; });
  WaitScreenManager::Show();
  // The answer cannot be read, so the request has to give up its hold on the screen on the failure
  // path too.
  Break(Endpoint::CreateUser, {.body = "not json"});
  EXPECT_FALSE(Await(UserServerDataHelper::CreateNewUserData(true)).record);
  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_TRUE(screen->IsActive());
  WaitScreenManager::Hide();
  EXPECT_FALSE(screen->IsActive());
  // Show and the request each held the screen once and both holds are gone; a further Hide has
  // nothing to match and throws.
  EXPECT_THROW(WaitScreenManager::Hide(), Error);
}

}  // namespace
}  // namespace lark
