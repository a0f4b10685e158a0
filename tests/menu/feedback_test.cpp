/*
 * Drives the feedback form from the settings and from the loading screen's support event, and
 * follows a report to the requests the test backend has recorded. Faulty answers and delays are
 * set before the tap on Send, because that tap starts the requests. The tests then wait for what
 * the player sees before they look at requests, files, logged errors and events.
 */
#include "backend/service.h"
#include "engine/ui/text_field.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/loading_scene_controller.h"
#include "kit/kivo_button.h"
#include "menu/feedback/feedback_sender.h"
#include "platform/folders.h"
#include "support/menu_test.h"

namespace lark::menu {
namespace {

using backend::Endpoint;
using testing::ElementsAre;
using testing::HasSubstr;

class FeedbackTest : public test::MenuTest {
 protected:
  void OpenForm() {
    OpenMenu();
    Press("Menu/Settings");
    Press("SettingsScreen/Support");
  }

  // The defaults make a valid report with spaces around both values, which the form has to trim.
  void Send(const std::string& email = " a@b.c ", const std::string& message = " The bus is stuck. ") {
    // The fields are told apart only by their order in the form, email first and message second.
    const auto fields = ScreenManager::FindOpen(ScreenType::FeedbackPopup)->GetNode().FindAllInChildren<TextField>();
    fields.at(0)->SetText(email);
    fields.at(1)->SetText(message);
    Tap("FeedbackPopup/Send");
  }

  void WaitForText(std::string_view text) {
    WaitUntil([&] { return Shows(text); }, text);
  }
  void WaitUntilClosed() {
    WaitUntil([&] { return !IsOpen("FeedbackPopup"); }, "the form to close");
  }
};

TEST(FeedbackValidation, TheMessageComesFirstAndCountsCharacters) {
  // The last message is nine characters but eighteen bytes in UTF-8, so counting bytes would let
  // it pass. The email is empty too, yet the complaint must be about the message.
  for (const char* message : {"", "123456789", "ééééééééé"}) {
    EXPECT_THAT(FeedbackSender::Validate("", message).value_or(""), HasSubstr("at least 10")) << message;
  }
  for (const char* email : {"", "a@b", "a.b@c", "a b@c.d", "a@b@c.d", "@b.c", "a@.c", "a@b."}) {
    EXPECT_THAT(FeedbackSender::Validate(email, "1234567890").value_or(""), HasSubstr("valid email")) << email;
  }
  for (const char* email : {"a@b.c", "a.b+c@d.e.f"})
    EXPECT_FALSE(FeedbackSender::Validate(email, "1234567890")) << email;
}

TEST_F(FeedbackTest, TheReportAndTheLogReachTheBackend) {
  OpenForm();
  // Trimmed, this is 9 characters; with its spaces it would be 13 and pass.
  Send("a@b.c", "  too short  ");
  Wait(0.5f);
  Snapshot("feedback");
  EXPECT_TRUE(Shows("at least 10 characters"));
  Send();
  // While a report is on its way the button is dead, so a second tap cannot send it twice.
  EXPECT_FALSE(CanTap("FeedbackPopup/Send"));
  WaitForText("Thank you!");
  WaitUntilClosed();

  const auto reports = Backend().Requests(Endpoint::Feedback), uploads = Backend().Requests(Endpoint::Upload);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0].body, testing::AllOf(HasSubstr("\"a@b.c\""), HasSubstr("\"The bus is stuck.\"")));
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_THAT(uploads[0].body, HasSubstr("Feedback log submitted"));
  EXPECT_FALSE(std::filesystem::exists(FeedbackSender::MergedLogPath()));
  const Json sent = TakeEventsNamed("feedback_sent").at(0);
  // The length is that of the trimmed message: "The bus is stuck." has 17 characters, the typed
  // text 19.
  EXPECT_EQ(sent.at("message_length"), 17);
  EXPECT_EQ(sent.at("source"), "settings");
}

TEST_F(FeedbackTest, ARefusedReportCanBeSentAgainAndAFailedUploadStillThanks) {
  OpenForm();
  // The 500 is served once, so the first Send fails and the second gets through to the upload,
  // which is refused. A refused upload is only logged; the player is thanked all the same.
  Service("backend", {{"endpoint", "logs"}, {"status", 500}, {"times", 1}});
  Service("backend", {{"endpoint", "upload"}, {"status", 403}});
  Send();
  WaitForText("Sending failed. Please try again.");
  Send();
  WaitForText("Thank you!");
  WaitUntilClosed();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Log submit request failed"), HasSubstr("upload error: 403")));

  // The status is fine but the JSON is cut off, so no upload address can be read. Two errors are
  // logged and the form still closes.
  Service("backend", {{"endpoint", "logs"}, {"status", 200}, {"body", "{"}});
  Press("SettingsScreen/Support");
  Send();
  WaitUntilClosed();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to parse upload URL"), HasSubstr("empty upload URL")));
}

TEST_F(FeedbackTest, TheMergedLogStaysInTheCacheAndGoesWhenTheFormIsClosedMidUpload) {
  OpenForm();
  KivoIdHelper::SetUserID("../../a b");
  const std::filesystem::path file = FeedbackSender::MergedLogPath();
  EXPECT_EQ(file.parent_path(), platform::Folders().cache);
  // Each dot, slash and space of the ID becomes an underscore, so it cannot lead out of the
  // folder. The seven in a row are one separator and the six characters of "../../".
  EXPECT_THAT(file.filename().string(), testing::MatchesRegex("Gridlark_[0-9]{8}_______a_b_prod.log"));

  // The delay keeps the upload open long enough for the form to be closed while the merged file
  // still exists.
  Service("network", {{"delays", {{"/upload", 5}}}});
  Send();
  WaitForText("Thank you!");
  WaitUntil([&] { return std::filesystem::exists(file); }, "the merged log");
  Press("FeedbackPopup/Close");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(FeedbackTest, FromTheLoadingScreenItWorksWhileInputIsBlocked) {
  OpenMenu();
  // The blocker is never lifted here, so the form's buttons must work in spite of it.
  kit::KivoButton::AddBlocker("load");
  LoadingSceneController::OnSupportButtonPressed().Raise();
  Wait(0.5f);
  EXPECT_TRUE(CanTap("FeedbackPopup/Send"));
  Press("FeedbackPopup/Close");
  EXPECT_EQ(TakeEventsNamed("feedback_screen_button").at(0).at("source"), "loading_scene");
}

}  // namespace
}  // namespace lark::menu
