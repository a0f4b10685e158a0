/*
 * Drives the privacy screens and the debug menu in the running game, and checks what the player
 * sees against what the backend, the browser and the stored preferences received. A test scripts a
 * service's answer first and taps afterwards, since the answer must be in place before the request
 * that meets it. Quit followed by Start is a relaunch on the same device, so configuration changed
 * between the two is what the next launch reads. The erasure and reset tests note the user id
 * beforehand, because a changed id is their proof that a new player has begun.
 */
#include <httplib.h>

#include <regex>

#include "engine/core/time.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "journeys/online_journey.h"
#include "platform/backend_settings.h"

namespace lark {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Privacy : public test::OnlineJourney {
 protected:
  // Shows the screen directly, so a test needs no button leading to it in the scene where it
  // stands. Settling afterwards lets the caller tap at once.
  void OpenSettings() {
    ScreenManager::ShowScreen(ScreenType::PrivacySettingsScreen);
    Settle();
  }
  // Replaces the text of the active field by typing. A screen with a field must be open, as the
  // pointer is used unchecked. The field is emptied first so that a second call on the same screen
  // starts afresh.
  void Fill(const std::string& text) {
    TextField& field = *Scene::FindActive<TextField>();
    field.SetText("");
    field.Focus();
    Type(text);
    field.Blur();
  }
};

TEST_F(Privacy, OffersOnlyWhatAppliesToThePlayer) {
  SetConfig("PrivacyButtonsEnabled", "false");
  StartPastConsent();
  OpenSettings();
  // The match is exact apart from order, so a data or erasure button that slipped in would fail it
  // too.
  EXPECT_THAT(State().buttons,
              testing::UnorderedElementsAre("PrivacySettingsScreen/Policy", "PrivacySettingsScreen/Terms",
                                            "PrivacySettingsScreen/Close"));
  TapAndSettle("PrivacySettingsScreen/Terms");
  EXPECT_EQ(Service("other_apps")["opened_urls"].size(), 1);

  // The configuration changes while the game is closed, so the second half sees a launch with the
  // buttons enabled.
  Quit();
  SetConfig("PrivacyButtonsEnabled", "true");
  Service("backend", {{"show_do_not_sell", true}});
  Start();
  OpenSettings();
  Snapshot("privacy");
  TapAndSettle("PrivacySettingsScreen/DoNotSell");
  Snapshot("do_not_sell");
  TapAndSettle("DoNotSellScreen/DoNotSell");
  EXPECT_EQ(Service("ad_privacy")["do_not_sell"], true);
  EXPECT_EQ(Prefs()["IsApplovinDoNotSell"], 1);
  // Each pair names an event and the parameter to print after it; an empty parameter leaves the
  // bare name. The terms event dates from the tap before the relaunch.
  EXPECT_THAT(TakeEventsWith({{"terms_of_service_url_clicked", ""}, {"set_do_not_sell", "status"}}),
              ElementsAre("terms_of_service_url_clicked", "set_do_not_sell True"));
}

TEST_F(Privacy, ACopyOfTheDataNeedsThePhraseAndComesAsASafeLink) {
  StartPastConsent();
  OpenSettings();
  TapAndSettle("PrivacySettingsScreen/Portability");
  // The trailing space alone makes the phrase wrong, and the refusal must come without a request
  // to the backend.
  Fill("request my data ");
  TapAndSettle("PortabilityScreen/Accept");
  Snapshot("portability");
  EXPECT_TRUE(Shows("The code is wrong."));
  EXPECT_EQ(Count(Endpoint::Portability), 0);

  Fill("request my data");
  // The request itself succeeds here, but the address is a file's. The game must log an error and
  // show the result screen instead of offering the link.
  Service("backend", {{"endpoint", "portability"}, {"body", R"({"claim_code":"A","url":"file:///etc/passwd"})"}});
  TapAndSettle("PortabilityScreen/Accept");
  TapAndSettle("ResultScreen/Continue");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not an https one")));

  // Code and address both carry markup. The code must appear literally as <b>7, while the address
  // has its quote and brackets percent-encoded: "><b> becomes %22%3E%3Cb%3E.
  Service("backend", {{"endpoint", "portability"}, {"body", R"({"claim_code":"<b>7","url":"https://h/?a=\"><b>"})"}});
  // The answer takes 2 seconds: the check after 1 second falls within the wait, and the one after
  // 2 more falls behind it.
  Service("network", {{"delays", {{"/portability", 2}}}});
  Tap("PortabilityScreen/Accept");
  Wait(1);
  Snapshot("wait");
  EXPECT_THAT(State().buttons, IsEmpty()) << "the wait screen blocks input";
  Wait(2);
  Snapshot("portability_result");
  EXPECT_TRUE(Shows("<b>7"));
  TapLink("https://h/?a=%22%3E%3Cb%3E");
  // Being the first entry, it also shows that the earlier file address was never opened.
  EXPECT_EQ(Service("other_apps")["opened_urls"][0], "https://h/?a=%22%3E%3Cb%3E");
  EXPECT_EQ(LastBody(Endpoint::Portability)["user_id"], UserId());
  TapAndSettle("PortabilityResultScreen/Continue");
  EXPECT_FALSE(IsOpen("PortabilityScreen"));
}

// The address goes to a browser, whose command line anyone on the machine may read, so it opens nothing by itself.
TEST_F(Privacy, TheClaimCodeOnTheScreenIsWhatOpensTheData) {
  StartPastConsent();
  OpenSettings();
  TapAndSettle("PrivacySettingsScreen/Portability");
  // Capitals are accepted, so the case of the phrase doesn't matter, though a stray space does.
  Fill("REQUEST MY DATA");
  TapAndSettle("PortabilityScreen/Accept");
  ASSERT_TRUE(IsOpen("PortabilityResultScreen"));
  const std::vector<std::string> texts = State().texts;
  // The code is recognised by its shape: a text that consists of exactly eight letters or digits
  // and nothing else.
  const auto code = std::ranges::find_if(
      texts, [](const std::string& text) { return std::regex_match(text, std::regex("[A-Za-z0-9]{8}")); });
  ASSERT_NE(code, texts.end());
  std::string address;
  // The link may stand in the scene's tree or in the persistent one, so both are searched.
  // Inactive texts are skipped, and with several links the last one found counts.
  for (const Node* root : {&Scene::Root(), &Scene::Persistent()}) {
    for (const Text* text : root->FindAllInChildren<Text>()) {
      std::smatch link;
      if (text->IsActiveAndEnabled() &&
          std::regex_search(text->GetText(), link, std::regex(R"re(<link="([^"]+)">)re"))) {
        address = link[1];
      }
    }
  }
  TapLink(address);
  ASSERT_THAT(Service("other_apps")["opened_urls"], ElementsAre(address));

  const std::string origin = platform::Backend().contentUrl;
  // The slash after the origin is required because the requests below cut the origin off and use
  // the rest, slash included, as their path.
  ASSERT_TRUE(address.starts_with(origin + "/"));
  httplib::Client browser(origin);
  browser.set_ca_cert_path(platform::Backend().AnonymousTls().caFile);
  const auto page = browser.Get(address.substr(origin.size()));
  ASSERT_TRUE(page);
  EXPECT_THAT(page->body, testing::Not(HasSubstr(UserId())));
  // The code goes into the form body unescaped, which works because the pattern above admits only
  // letters and digits.
  const auto data = browser.Post(address.substr(origin.size()), "code=" + *code, "application/x-www-form-urlencoded");
  ASSERT_TRUE(data);
  EXPECT_EQ(Json::parse(data->body)["inventory"]["user_id"], UserId());
}

TEST_F(Privacy, AnErasureEndsTheGameAndTheNextStartIsANewPlayer) {
  StartPastConsent();
  const std::string erased = UserId();
  OpenSettings();
  TapAndSettle("PrivacySettingsScreen/Erasure");
  TapAndSettle("OptOutScreen/Close");
  TapAndSettle("PrivacySettingsScreen/Erasure");
  Fill("me@example.com");
  Snapshot("erasure");
  // Only the first request fails; the later tap on Delete then succeeds with the address still in
  // the field.
  Service("backend", {{"endpoint", "rtbf"}, {"status", 503}, {"times", 1}});
  // TapAt takes fractions of the viewport, hence the division. The place is found once, before the
  // first tap, so the second lands there whatever the screen has become, and must not send another
  // request.
  const Vec2 deleteButton = Locate("OptOutScreen/Delete") / Viewport::Size();
  for (int tap = 0; tap < 2; ++tap) TapAt(deleteButton);
  Settle();
  EXPECT_EQ(Count(Endpoint::Erasure), 1);
  Snapshot("failure");
  TapAndSettle("ResultScreen/Continue");

  TapAndSettle("OptOutScreen/Delete");
  Snapshot("erased");
  EXPECT_EQ(LastBody(Endpoint::Erasure)["email"], "me@example.com");
  EXPECT_NE(LastBody(Endpoint::Erasure)["firebase_instance_id"], "");
  EXPECT_THAT(TakeEventsWith({{"rtbf_request", "user_id"}}), ElementsAre("rtbf_request " + erased));
  // After the erasure nothing can be tapped and time stands still, so closing the game is the only
  // way on.
  EXPECT_THAT(State().buttons, IsEmpty());
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Service("analytics_sdk")["collection_enabled"], false);
  // Comparing the dumped text checks the order of the keys and the absence of others as well. The
  // user id is copied from the report itself, so its value is left open.
  EXPECT_EQ(Service("ad_privacy").dump(), R"({"has_user_consent":false,"do_not_sell":true,"user_id":)" +
                                              Service("ad_privacy")["user_id"].dump() +
                                              R"(,"data_processing_options":["LDU"]})");

  Quit();
  Start();
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_NE(UserId(), erased);
}

// An answer that comes too late looks like a failure, but the backend has erased the player all the same, and the next
// start finds them blocked and begins anew.
TEST_F(Privacy, AnErasureAnsweredTooLateTakesEffectAtTheNextStart) {
  // Starting at level 8 makes the loss of progress visible: the new player must be back at level
  // 1.
  SetPref("MainLevelIndex", 8);
  StartPastConsent();
  const std::string erased = UserId();
  OpenSettings();
  TapAndSettle("PrivacySettingsScreen/Erasure");
  Fill("me@example.com");
  // The answer is held back for 20 seconds, and the game is expected to give up well before that.
  Service("network", {{"delays", {{"/privacy/rtbf", 20}}}});
  Tap("OptOutScreen/Delete");
  Wait(8);
  Settle();
  EXPECT_EQ(Count(Endpoint::Erasure), 1);
  EXPECT_TRUE(IsOpen("ResultScreen"));

  Service("network", {{"delays", Json::object()}});
  Quit();
  Start();
  TapAndSettle("ConsentScreen/Accept");
  EXPECT_NE(UserId(), erased);
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);
}

using DebugJourney = test::OnlineJourney;

TEST_F(DebugJourney, StartsOnlyWhenConfiguredAndShowsAndEditsEveryCategory) {
  StartPastConsent();
  EXPECT_FALSE(CanTap("Debug/Open"));
  Quit();
  SetConfig("SRDebugEnabled", "true");
  Start();
  Snapshot("debug_closed");
  const std::pair<const char*, const char*> oneOfEachModule[] = {{"Ads", "OpenMediationDebugger"},
                                                                 {"Attribution", "CONVERSION_MEDIA_SR"},
                                                                 {"Debug", "DebugCrashMap"},
                                                                 {"Energy System", "DailyRwReset"},
                                                                 {"Events", "LeagueTotalProgress"},
                                                                 {"Initializer", "CatalogVersion"},
                                                                 {"Inventory", "SkipAdTicket"},
                                                                 {"Level System", "LevelFolderDeciderEnabled"},
                                                                 {"Life System", "AddUnlimitedLife"},
                                                                 {"Multiplier Platform", "AddStreak"},
                                                                 {"Test", "LevelSuccess"},
                                                                 {"Tournament", "ForceBotIDsToShown"}};
  for (const auto& [category, name] : oneOfEachModule) EXPECT_NO_THROW(DebugOptions::Find(category, name));
  for (const auto& [name, category] : DebugOptions::Categories()) {
    for (const DebugOption& option : category.Options()) {
      // Options without a getter have no value to read and are passed over.
      if (option.get) EXPECT_NO_THROW(option.get()) << name << "/" << option.name;
    }
  }

  TapAndSettle("Debug/Open");
  Snapshot("debug");
  TapAndSettle("Debug/Inventory");
  TextField& coins = *Scene::FindActive<TextField>();
  // The text is set outright; focusing and blurring then complete an edit, after which the
  // inventory must hold the new count.
  coins.SetText("123");
  coins.Focus();
  coins.Blur();
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), 123);
  TapAndSettle("Debug/Back");
  TapAndSettle("Debug/Level System");
  Snapshot("debug_levels");
  TapAndSettle("Debug/Back");
  TapAndSettle("Debug/Segment");
  TapAndSettle("Debug/BecomePayer");
  EXPECT_THAT(State().texts, Contains("Payer"));
}

TEST_F(DebugJourney, AUserResetClearsTheDeviceOnlyWhenTheBackendConfirmsIt) {
  StartPastConsent();
  const std::string user = UserId();
  const Action reset = DebugOptions::Find("---Data Console---", "Delete User & Reset").run;
  // Only the first request gets the 500. Two calls without a frame between them must make one
  // request, and the failure must leave the user as they were.
  Service("backend", {{"endpoint", "reset"}, {"status", 500}, {"times", 1}});
  reset();
  reset();
  Settle();
  EXPECT_EQ(Count(Endpoint::ResetUser), 1);
  EXPECT_EQ(UserId(), user);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Local data NOT cleared.")));

  reset();
  Settle();
  // A confirmed reset closes the game by itself and leaves no preference behind, so the next start
  // has to pass the consent screen again.
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(Prefs().size(), 0);
  StartPastConsent();
  EXPECT_NE(UserId(), user);
}

}  // namespace
}  // namespace lark
