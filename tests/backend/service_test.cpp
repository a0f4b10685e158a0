/*
 * Exercises the service's request handling and storage by passing requests straight to Handle,
 * with no network between. The fixture keeps a temporary folder and a clock value that outlive the
 * service, so Restart can replace the service while its stored state stays on disk. Tests act
 * through small JSON helpers, then check the answer, the stored records or the files. Time moves
 * when a test changes the clock value, so expiry is tested without waiting.
 */
#include "backend/service.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace lark::backend {
namespace {

using Json = nlohmann::json;

// The service is declared last, so it is built after the folder and clock value that it uses and
// destroyed before them.
class BackendService : public testing::Test {
 protected:
  BackendService() { Restart(); }

  void Restart() {
    service.reset();
    // The clock reads the fixture's member at each call, so a test can advance it without a
    // restart.
    service.emplace(ServiceOptions{.folder = folder.Path(), .forTesting = true, .clock = [this] { return now; }});
  }
  // Without a body argument the request carries the JSON text null, as the GET helper does.
  Response Api(const std::string& method, const std::string& path, const Json& body = {}) {
    return service->Handle({Door::Api, method, "/api/v1" + path, body.dump()});
  }
  // Drops the status and parses the body, so an answer that is not JSON throws and fails the test.
  // Use Api where the status matters.
  Json Post(const std::string& path, const Json& body) { return Json::parse(Api("POST", path, body).body); }
  Json Login(const std::string& user, const std::string& device) {
    return Post("/user/login", {{"user_id", user}, {"idfv_or_android_id", device}});
  }
  int Push(const std::string& user, int revision, const std::string& items) {
    return Api("PUT", "/inventory", {{"items", items}, {"revision", revision}, {"user_id", user}}).status;
  }
  // The 9 in the path does not select a revision: the tests get back 0 or 1, whichever is stored.
  // The user goes into the path as it stands, so callers must escape it, as in "a%2Fb" for "a/b".
  Json Inventory(const std::string& user) { return Json::parse(Api("GET", "/inventory/" + user + "/revision/9").body); }
  std::vector<std::string> Records(RecordKind kind, const std::string& user) {
    std::vector<std::string> records;
    service->WithStore([&](Store& store) { records = store.Records(kind, user); });
    return records;
  }

  // A claim's page without a code, or what the code opens.
  Response Claim(const std::string& address, const std::optional<std::string>& form = std::nullopt) {
    // What counts is whether a form is present, not whether it has text: an empty string is still
    // posted, while no form asks for the page.
    return service->Handle({Door::Public, form ? "POST" : "GET", address, form.value_or("")});
  }

  test::TempFolder folder;
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  std::optional<Service> service;
};

TEST_F(BackendService, KnowsAReinstallByItsDeviceAcrossRestarts) {
  EXPECT_EQ(Login("first", "phone")["user_id"], "first");
  EXPECT_EQ(Push("first", 1, "saved"), 200);
  Restart();
  // The device is already tied to "first", so the new name is set aside and the answer carries the
  // older one, under which the saved inventory is still found.
  EXPECT_EQ(Login("second", "phone")["user_id"], "first");
  EXPECT_EQ(Inventory("first")["items"], "saved");

  EXPECT_EQ(Login("a", "")["user_id"], "a");
  EXPECT_EQ(Login("b", "")["user_id"], "b") << "devices without an identifier are not one device";
}

TEST_F(BackendService, StartsAfreshBesideADamagedDatabase) {
  // The service must let go of the database before the test overwrites it.
  service.reset();
  std::ofstream(folder.Path() / "state.sqlite") << std::string(5000, 'x');
  Restart();
  // Revision 1 is accepted just when nothing is stored for the user, so 200 shows a fresh
  // database. The damaged file is kept under another name.
  EXPECT_EQ(Push("a", 1, "saved"), 200);
  EXPECT_TRUE(exists(folder.Path() / "state.sqlite.damaged"));
}

// A newer version may have widened the tables; this one still writes what it knows of them.
TEST_F(BackendService, KeepsWritingToTablesWithMoreColumns) {
  EXPECT_EQ(Login("first", "phone")["user_id"], "first");
  service.reset();
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / "state.sqlite").c_str(), &database), SQLITE_OK);
  for (const char* table : {"users", "devices", "snapshots", "records"}) {
    // SQLite rejects an INSERT that names no columns and gives too few values, so the writes below
    // pass only if they name their columns. The default fills the new one.
    const std::string sql = fmt::format("ALTER TABLE {} ADD COLUMN newer TEXT DEFAULT 'x'", table);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << table;
  }
  sqlite3_close(database);
  Restart();

  EXPECT_EQ(Login("second", "tablet")["user_id"], "second");
  EXPECT_EQ(Push("second", 1, "saved"), 200);
  // With a message, /logs stores a feedback record, which covers the records table; the login and
  // the push cover the others.
  Post("/logs", {{"user_id", "second"}, {"message", "kept"}});
  EXPECT_EQ(Inventory("second")["items"], "saved");
  EXPECT_EQ(Records(RecordKind::Feedback, "second").size(), 1u);
}

TEST_F(BackendService, StoresOnlyTheNextRevision) {
  // A user with nothing stored gets null items and revision 0, not an error.
  EXPECT_EQ(Inventory("a%2Fb"), (Json{{"items", nullptr}, {"revision", 0}, {"user_id", "a/b"}}));
  // The stored revision is 0, so just 1 is accepted: 2 skips ahead and a second 1 repeats. Both
  // get 409 and leave the stored items alone.
  EXPECT_EQ(Push("a/b", 2, "early"), 409);
  EXPECT_EQ(Push("a/b", 1, "one"), 200);
  EXPECT_EQ(Push("a/b", 1, "again"), 409);
  EXPECT_EQ(Inventory("a%2Fb"), (Json{{"items", "one"}, {"revision", 1}, {"user_id", "a/b"}}));
}

TEST_F(BackendService, AnErasedUserStaysErasedAndIsReplacedOnTheirDevice) {
  Login("old", "phone");
  Push("old", 1, "saved");
  Post("/event", {{"user_id", "old"}});
  Post("/privacy/rtbf", {{"user_id", "old"}});
  EXPECT_EQ(Push("old", 1, "late"), 403);
  // Unlike the push, this answer is not checked; what matters is that no event is stored for the
  // erased user.
  Post("/event", {{"user_id", "old"}});
  EXPECT_EQ(Inventory("old")["items"], nullptr);
  EXPECT_TRUE(Records(RecordKind::Event, "old").empty());
  EXPECT_EQ(Login("old", "phone")["blocked"], true);

  // Asking for the erased name on the same device yields a different, unblocked user, and the
  // device now leads to that one.
  const Json created = Post("/user", {{"user_id", "old"}, {"idfv_or_android_id", "phone"}});
  EXPECT_NE(created["user_id"], "old");
  EXPECT_EQ(created["blocked"], false);
  EXPECT_EQ(Login("reinstall", "phone")["user_id"], created["user_id"]);

  // A reset unties the device from its user, so the next login keeps the name it sends.
  Post("/user/reset", {{"user_id", created["user_id"]}});
  EXPECT_EQ(Login("fresh", "phone")["user_id"], "fresh");
}

TEST_F(BackendService, NeverSendsAnEmptyConfiguration) {
  // With no settings the key is left out altogether, rather than sent as an empty list.
  EXPECT_FALSE(Post("/user/config", {{"user_id", "a"}}).contains("parameters"));
  service->Edit([](Script& script) { script.config["Key"] = "1"; });
  EXPECT_EQ(Post("/user/config", {{"user_id", "a"}})["parameters"].dump(), R"([{"key":"Key","value":"1"}])");
}

TEST_F(BackendService, AnUploadAddressWorksOnceAndOpensNothingElse) {
  const std::string address = Post("/logs", {{"user_id", "a"}})["url"];
  // Keeps the leading slash, so an address ending in "/upload/abc" gives "/abc" and the next line
  // asks for "/claim/abc". An upload token must not work as a claim.
  const std::string token = address.substr(address.rfind('/'));
  EXPECT_EQ(service->Handle({Door::Public, "GET", "/claim" + token, ""}).status, 404);
  EXPECT_EQ(service->Handle({Door::Public, "PUT", "/upload/guess", "log"}).status, 404);
  EXPECT_EQ(service->Handle({Door::Public, "PUT", address, "log"}).status, 200);
  EXPECT_EQ(service->Handle({Door::Public, "PUT", address, "log"}).status, 404);
  EXPECT_EQ(Records(RecordKind::Log, "a"), std::vector<std::string>{"log"});
}

TEST_F(BackendService, AClaimOpensOnceWithItsCodeAndHoldsTheDataOfItsRequest) {
  Login("a", "phone");
  Push("a", 1, "before");
  Post("/event", {{"user_id", "a"}, {"name", "early"}});
  const Json portability = Post("/privacy/portability", {{"user_id", "a"}});
  const std::string address = portability["url"], code = portability["claim_code"];
  const std::string otherCode = Post("/privacy/portability", {{"user_id", "b"}})["claim_code"];
  // These changes come after the portability request and must not show up in the claim, which
  // holds the state at the time of asking.
  Push("a", 2, "after");
  Post("/event", {{"user_id", "a"}, {"name", "late"}});
  EXPECT_EQ(code.size(), 8);
  EXPECT_EQ(address.find(code), std::string::npos);

  const Response page = Claim(address);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find(R"(<form method="post">)"), std::string::npos);
  EXPECT_EQ(page.body.find("before"), std::string::npos);
  std::string lowered = code;
  std::ranges::transform(lowered, lowered.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  // Refusals do not use up the claim, since the right code still opens it further down. The list
  // includes a code one character short, one too long, another user's code and a broken percent
  // escape.
  const std::string refused[] = {"",
                                 "code=",
                                 "code=" + code.substr(1),
                                 "code=" + otherCode,
                                 "code=" + code + "x",
                                 "other=" + code,
                                 "code=%zz" + code};
  for (const std::string& form : refused) EXPECT_EQ(Claim(address, form).status, 403) << form;
  // A code without letters is the same in lower case. Without this condition it would open the
  // claim here and leave nothing for the later checks.
  if (lowered != code) EXPECT_EQ(Claim(address, "code=" + lowered).status, 403);
  // A wrong address gives 404 even with the right code, while a wrong code at the right address
  // gives 403.
  EXPECT_EQ(Claim(address + "x", "code=" + code).status, 404);

  // The plus sign and %20 both decode to spaces around the code, which are ignored, as is the
  // unrelated field x.
  const Response claimed = Claim(address, "x=1&code=+" + code + "%20");
  ASSERT_EQ(claimed.status, 200);
  const Json data = Json::parse(claimed.body);
  EXPECT_EQ(data["inventory"]["items"], "before");
  ASSERT_EQ(data["events"].size(), 1);
  // Each event is kept as JSON text inside the JSON answer, hence the second parse.
  EXPECT_EQ(Json::parse(data["events"][0].get<std::string>())["name"], "early");
  EXPECT_EQ(Claim(address, "code=" + code).status, 404) << "a claim works once";
  EXPECT_EQ(Claim(address).status, 404);
}

TEST_F(BackendService, AClaimLastsADayWhateverOthersAskAndGoesWithAnErasure) {
  const Json mine = Post("/privacy/portability", {{"user_id", "a"}});
  // The 200 requests by other users must not push out the first user's claim.
  for (int i = 0; i < 100; ++i) {
    Post("/privacy/portability", {{"user_id", "other" + std::to_string(i)}});
    Post("/logs", {{"user_id", "other" + std::to_string(i)}});
  }
  // At 23 hours the page still opens; two more make 25, past the day, and even the right code gets
  // 404.
  now += std::chrono::hours(23);
  EXPECT_EQ(Claim(mine["url"]).status, 200);
  now += std::chrono::hours(2);
  EXPECT_EQ(Claim(mine["url"], "code=" + mine["claim_code"].get<std::string>()).status, 404);

  const Json erased = Post("/privacy/portability", {{"user_id", "a"}});
  Post("/privacy/rtbf", {{"user_id", "a"}});
  EXPECT_EQ(Claim(erased["url"], "code=" + erased["claim_code"].get<std::string>()).status, 404);
}

// A new file, and one that an earlier build left readable to all.
TEST_F(BackendService, TheStateIsPrivateWhateverItsFolder) {
  namespace fs = std::filesystem;
  const fs::path state = folder.Path() / "state.sqlite";
  // The order matters: the first pass creates the database that the second finds. Revision 1 is
  // therefore accepted, then refused with 409, which also shows that tightening the permissions
  // did not discard the data.
  for (const bool isNew : {true, false}) {
    service.reset();
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                       fs::perms::group_exec | fs::perms::others_exec);
    if (isNew) fs::remove(state);
    if (!isNew) fs::permissions(state, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    Restart();
    EXPECT_EQ(Push("a", 1, "saved"), isNew ? 200 : 409);
    EXPECT_EQ(fs::status(state).permissions(), fs::perms::owner_read | fs::perms::owner_write) << isNew;
  }
}

TEST_F(BackendService, AFailureTellsTheClientNothingOfItsCause) {
  service.reset();
  std::filesystem::remove(folder.Path() / "state.sqlite");
  // A directory in place of the database file makes storage fail. The service can still be
  // constructed, and the failure appears as a 500 on the first request.
  std::filesystem::create_directory(folder.Path() / "state.sqlite");
  Restart();
  const Response answer = Api("POST", "/user/login", {{"user_id", "a"}});
  EXPECT_EQ(answer.status, 500);
  // Comparing the whole body rules out extra fields that might give away a path or a database
  // message.
  EXPECT_EQ(Json::parse(answer.body), (Json{{"error", "The server failed"}}));
}

TEST_F(BackendService, OldRecordsMakeRoomForNewOnes) {
  // Five fillers alone come to about the whole budget, and the digit and JSON around each push
  // them over it, so four records fit. Of messages 0 to 6 the last four stay, and the oldest of
  // them starts with 3.
  const std::string filler(Store::Budget(RecordKind::Feedback) / 5, 'x');
  for (int i = 0; i < 7; ++i) Post("/logs", {{"user_id", "a"}, {"message", std::to_string(i) + filler}});
  const auto records = Records(RecordKind::Feedback, "a");
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(Json::parse(records.front())["message"].get<std::string>().front(), '3');
}

TEST_F(BackendService, RefusesWhatIsMalformedOversizedOrOutsideItsFolder) {
  service->Publish("app/file", "content");
  // The link lies inside the content folder but points out of it, so the request for /link below
  // must be refused although its path looks harmless.
  std::filesystem::create_symlink(folder.Path() / "state.sqlite", folder.Path() / "content/link");
  ASSERT_EQ(service->Handle({Door::Public, "GET", "/app/file", ""}).body, "content");

  // Revision 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, which a new user may store,
  // so 409 shows that the full value is compared. The 100000 open brackets must give 400 without
  // exhausting the stack.
  const std::pair<Request, int> cases[] = {
      {{Door::Api, "POST", "/api/v1/user/login", "{"}, 400},
      {{Door::Api, "POST", "/api/v1/user/login", "[]"}, 400},
      {{Door::Api, "POST", "/api/v1/user/login", R"({"user_id":7})"}, 400},
      {{Door::Api, "POST", "/api/v1/user/login", R"({"user_id":null})"}, 400},
      {{Door::Api, "POST", "/api/v1/event", std::string(100000, '[')}, 400},
      {{Door::Api, "POST", "/api/v1/event", R"({"event_name":"level_start"})"}, 400},
      {{Door::Api, "POST", "/api/v1/event", R"({"user_id":"","event_name":"level_start"})"}, 400},
      {{Door::Api, "POST", "/api/v1/event", R"({"user_id":null,"event_name":"level_start"})"}, 400},
      {{Door::Api, "POST", "/api/v1/event", std::string(Service::kMaxApiBody + 1, ' ')}, 413},
      {{Door::Api, "PUT", "/api/v1/inventory", R"({"user_id":"a","revision":"1"})"}, 400},
      {{Door::Api, "PUT", "/api/v1/inventory", R"({"user_id":"a","revision":4294967297})"}, 409},
      {{Door::Api, "GET", "/api/v1/inventory/%f/revision/0", ""}, 400},
      {{Door::Api, "GET", "/api/v1/user/login", ""}, 404},
      {{Door::Public, "GET", "/api/v1/location", ""}, 404},
      {{Door::Public, "GET", "/../state.sqlite", ""}, 404},
      {{Door::Public, "GET", "/%2e%2e%2fstate.sqlite", ""}, 404},
      {{Door::Public, "GET", "//etc/passwd", ""}, 404},
      {{Door::Public, "GET", "/%2fetc%2fpasswd", ""}, 404},
      {{Door::Public, "GET", "/app/file%00", ""}, 404},
      {{Door::Public, "GET", "/app", ""}, 404},
      {{Door::Public, "GET", "/link", ""}, 404},
  };
  for (const auto& [request, status] : cases) {
    EXPECT_EQ(service->Handle(request).status, status) << request.target << " " << request.body.substr(0, 60);
  }
  // Events with an empty or missing user must not end up filed under the empty name.
  EXPECT_TRUE(Records(RecordKind::Event, "").empty());
}

}  // namespace
}  // namespace lark::backend
