#include "backend/service.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "tools/fuzz/fuzz_target.h"

namespace lark::tools {
namespace {

constexpr const char* kSecret = "outside the content folder";
// Stand for the address and the claim code that the backend handed out last, which no search could guess.
constexpr std::string_view kTicket = "/TICKET";
constexpr std::string_view kCode = "CODE";

class RequestTarget final : public FuzzTarget {
 public:
  RequestTarget() {
    _service.Publish("levels/a.bundle", "{}");
    platform::ReplaceFile(_folder.Path() / "secret", kSecret);
    // The link leads from the content folder back to its parent, so the secret can be reached both
    // as ../secret and as link/secret if paths are not held in.
    std::filesystem::create_directory_symlink(_folder.Path(), _folder.Path() / "content/link");
  }

  void Run(std::string_view input) override {
    auto [head, body] = SplitFirstLine(input);
    if (const auto code = body.find(kCode); code != std::string::npos) body.replace(code, kCode.size(), _code);
    const std::string method = head.substr(0, head.find(' '));
    // A head without a space is all method: for "GET" the minimum is 3, and the target is empty.
    const std::string target = head.substr(std::min(method.size() + 1, head.size()));
    for (const backend::Door door : {backend::Door::Api, backend::Door::Public}) {
      // The ticket is looked up for each door, so one handed out by the first can be used at the
      // second within the same input.
      Check(_service.Handle({door, method, target == kTicket ? _ticket : target, body}));
    }
    _service.ClearRequests();
  }

 private:
  void Check(const backend::Response& response) {
    Require(response.status == 200 || response.status / 100 == 4, "Answered {}: {}", response.status, response.body);
    Require(response.body != kSecret, "Served a file from outside the content folder");
    if (!response.contentType.starts_with("application/json")) return;
    // Throws on a malformed body, so an answer that claims to be JSON must also parse.
    const Json answer = Json::parse(response.body);
    if (answer.contains("url")) _ticket = answer.at("url");
    if (answer.contains("claim_code")) _code = answer.at("claim_code");
  }

  // Must stay above the service, which takes its path when it is constructed and is destroyed
  // before it.
  platform::TempFolder _folder;
  backend::Service _service{{.folder = _folder.Path(), .forTesting = true}};
  std::string _ticket;
  std::string _code;
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeRequestTarget() { return std::make_unique<RequestTarget>(); }

}  // namespace lark::tools
