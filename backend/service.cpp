/*
 * Turns one request into one response and holds the state that requests share: the store, the
 * script, the open tickets and a log. Handle finds the endpoint and lets a scripted fault answer
 * in its place; otherwise Answer checks the body's size and builds a Call, whose handler does the
 * work. A handler refuses by throwing a Refusal, which Answer turns into a JSON error. Tickets
 * join two requests: one hands out an address with a token, a later one spends it. The public
 * functions take the mutex, and the private ones and the handlers count on it.
 */
#include "backend/service.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>

#include "backend/routes.h"
#include "backend/secrets.h"

namespace lark::backend {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxIdLength = 128;
constexpr std::size_t kMaxSnapshotBytes = 16 << 10;
constexpr int kMaxJsonDepth = 16;
constexpr std::ptrdiff_t kTicketsPerUser = 4;  // of each kind; a newer one takes the place of the oldest
constexpr std::chrono::hours kTicketLife{24};
constexpr std::size_t kMaxLoggedRequests = 10000;
constexpr std::size_t kTokenLength = 32;
constexpr std::size_t kClaimCodeLength = 8;
constexpr std::size_t kMaxClaimCodeLength = 64;

// Thrown by a handler to answer with a 4xx.
struct Refusal {
  int status;
  std::string reason;
};

// Text that is not valid UTF-8 gets replacement characters here, where the library's default would
// throw.
Response Reply(const Json& body, int status = 200) {
  return {.status = status, .body = body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

Response Refuse(int status, const std::string& reason) { return Reply({{"error", reason}}, status); }

// The claim page is for a person in a browser. What it says is fixed text, so nothing needs escaping.
Response Page(int status, std::string_view message, bool asksForCode) {
  // The form names no address of its own, so the browser posts the code back to the page's
  // address, which holds the ticket's token. Claim reads the field by the name `code`.
  constexpr std::string_view kForm =
      R"(<form method="post"><p><label>Claim code <input name="code" autocomplete="off" autofocus required></label>)"
      R"( <button>Open</button></p></form>)";
  std::string page = R"(<!doctype html><html lang="en"><head><meta charset="utf-8">)"
                     R"(<meta name="viewport" content="width=device-width"><title>Your Gridlark data</title>)"
                     "</head><body><h1>Your Gridlark data</h1><p>";
  page.append(message).append("</p>").append(asksForCode ? kForm : "").append("</body></html>");
  return {.status = status, .body = std::move(page), .contentType = "text/html; charset=utf-8"};
}

Json ParseObject(const std::string& text) {
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxJsonDepth) throw Refusal{400, "The body is nested too deeply"};
    return true;
  };
  // With exceptions off, malformed text gives a discarded value, which is no object either, so
  // both cases end in the same 400.
  Json body = Json::parse(text, limitDepth, false);
  if (!body.is_object()) throw Refusal{400, "The body is not a JSON object"};
  return body;
}

// Clients send null for a text that they do not have.
std::string Text(const Json& body, const char* key, std::size_t maxLength) {
  const auto value = body.find(key);
  if (value == body.end() || value->is_null()) return {};
  if (!value->is_string()) throw Refusal{400, std::string(key) + " is not a text"};
  std::string text = *value;
  if (text.size() > maxLength) throw Refusal{413, std::string(key) + " is too long"};
  return text;
}

std::string UserId(const Json& body) {
  std::string id = Text(body, "user_id", kMaxIdLength);
  if (id.empty()) throw Refusal{400, "user_id is missing"};
  return id;
}

std::string DeviceId(const Json& body) { return Text(body, "idfv_or_android_id", kMaxIdLength); }

// The file at `path` below `root`, unless the address or a link on the way leads out of it.
std::optional<fs::path> FileBelow(const fs::path& root, const std::vector<std::string>& path) {
  fs::path file = root;
  for (const std::string& segment : path) {
    // A slash inside a decoded segment would add levels that the link check skips, and one at the
    // front would make `/=` drop the root. The length of 3 is given because the literal holds a
    // zero character.
    const bool plain = !segment.empty() && segment != "." && segment != ".." &&
                       segment.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    std::error_code missing;
    // The path grows by one segment per round, so each level below the root is checked for a link.
    // A file that does not exist yet passes, which Publish needs.
    if (!plain || fs::is_symlink(file /= segment, missing)) return std::nullopt;
  }
  return file;
}

fs::path PrivateFolder(const fs::path& folder) {
  if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
  return folder;
}

}  // namespace

// The handlers, for the time of one request.
class Service::Call {
 public:
  Call(Service& service, const Request& request, const std::vector<std::string>& path)
      : _service(service), _store(service._store), _script(service._script), _request(request), _path(path) {}

  Response Run(Endpoint endpoint) {
    switch (endpoint) {
      case Endpoint::Location:
        return Reply(Location());
      case Endpoint::Event:
        return Event();
      case Endpoint::Login:
        return Login();
      case Endpoint::CreateUser:
        return CreateUser();
      case Endpoint::Config:
        return Config();
      case Endpoint::GetInventory:
        return GetInventory();
      case Endpoint::SetInventory:
        return SetInventory();
      case Endpoint::Portability:
        return Portability();
      case Endpoint::Erasure:
        return Erasure();
      case Endpoint::ResetUser:
        return ResetUser();
      case Endpoint::Feedback:
        return Feedback();
      case Endpoint::Upload:
        return Upload();
      case Endpoint::Claim:
        return Claim();
      case Endpoint::Content:
        return Content();
    }
    throw Refusal{404, "No such endpoint"};
  }

 private:
  static Response Done() { return Reply(Json::object()); }
  Json Body() const { return ParseObject(_request.body); }

  bool IsBlocked(const std::string& id) {
    const auto user = _store.FindUser(id);
    return user && user->blocked;
  }

  // Nothing of a blocked user is kept, so that what is still on its way cannot undo an erasure.
  void Keep(RecordKind kind, const std::string& user) {
    if (!IsBlocked(user)) _store.AddRecord(kind, user, _request.body);
  }

  Json Location() const {
    const Script::Location& location = _script.location;
    return {{"country", location.country},
            {"country_code", location.countryCode},
            {"show_user_centrics", location.showUserCentrics},
            {"show_do_not_sell", location.showDoNotSell}};
  }

  // A record that names no user could never be exported or erased with one, so it is not taken.
  Response Event() {
    Keep(RecordKind::Event, UserId(Body()));
    return Done();
  }

  Response Session(const User& user) const {
    Json answer = {{"user_id", user.id}, {"blocked", user.blocked}, {"session_id", RandomToken(kTokenLength)}};
    answer.update(Location());
    return Reply(answer);
  }

  // A reinstalled game has made up a new identifier, and is known by its device alone.
  Response Login() {
    const Json body = Body();
    const std::string id = UserId(body);
    const std::string device = DeviceId(body);
    const auto ownerOfDevice = _store.FindUserOfDevice(device);
    // A known id wins, then the owner of the device, then a new user with the given id. If device
    // D belongs to A, a login with the unknown id B is answered as A and writes nothing; if B is
    // known, D moves to B. The user is saved as it was read, so a block survives.
    const User user = _store.FindUser(id).value_or(ownerOfDevice.value_or(User{id}));
    if (!ownerOfDevice || ownerOfDevice->id != user.id) _store.SaveUser(user, device);
    return Session(user);
  }

  Response CreateUser() {
    const Json body = Body();
    const std::string wanted = UserId(body);
    User user{wanted};
    // If `ann` is taken, `ann-2` is tried, then `ann-3`. The suffix goes on the wanted id each
    // time, so suffixes do not pile up, and cutting at 64 bytes leaves room for it within the
    // limit of 128.
    for (int n = 2; _store.FindUser(user.id); ++n) {
      user.id = wanted.substr(0, kMaxIdLength / 2) + "-" + std::to_string(n);
    }
    _store.SaveUser(user, DeviceId(body));
    return Session(user);
  }

  Response Config() const {
    UserId(Body());
    Json answer = Json::object();
    // With an empty configuration the loop does not run and `parameters` is absent from the
    // answer, not an empty list.
    for (const auto& [key, value] : _script.config) answer["parameters"].push_back({{"key", key}, {"value", value}});
    const Script::AbTest& test = _script.abTest;
    answer["overrides"] = Json::array();
    answer["segments"] = Json::array();
    answer["ab_test"] = {{"name", test.name}, {"variant", test.variant}, {"version", test.version}};
    answer["force_update_version"] = _script.forceUpdateVersion;
    return Reply(answer);
  }

  Json Inventory(const std::string& user) {
    // Without a snapshot the items are null and the revision is 0, so the first save must carry
    // revision 1.
    const auto snapshot = _store.FindSnapshot(user);
    return {{"items", snapshot ? Json(snapshot->items) : Json()},
            {"revision", snapshot ? snapshot->revision : 0},
            {"user_id", user}};
  }

  Response GetInventory() { return Reply(Inventory(_path.at(3))); }

  Response SetInventory() {
    const Json body = Body();
    const std::string user = UserId(body);
    const std::string items = Text(body, "items", kMaxSnapshotBytes);
    const auto revision = body.find("revision");
    if (revision == body.end() || !revision->is_number_integer()) throw Refusal{400, "revision is not a number"};
    if (IsBlocked(user)) throw Refusal{403, "The user is blocked"};
    const int current = _store.FindSnapshot(user).value_or(Snapshot{}).revision;
    // A save must name the revision right after the stored one, so of two devices that both start
    // from 7 the first to send 8 wins and the second gets a 409. The test for the largest int
    // comes first, since adding 1 to it would overflow.
    if (current == std::numeric_limits<int>::max() || *revision != current + 1) {
      throw Refusal{409, "The current revision is " + std::to_string(current)};
    }
    _store.SaveSnapshot(user, {items, current + 1});
    return Done();
  }

  // Tickets live in memory only, so a restart voids the addresses. The reference is good until
  // tickets are next erased.
  Ticket& IssueTicket(Endpoint endpoint, const std::string& user) {
    auto& tickets = _service._tickets;
    const auto now = _service._options.clock();
    // Expired tickets go first, so that they do not count toward the limit. New ones join at the
    // back, so the first match is the oldest: a fifth claim of one user removes the first of the
    // four.
    std::erase_if(tickets, [&](const Ticket& ticket) { return ticket.expiry <= now; });
    const auto mine = [&](const Ticket& ticket) { return ticket.endpoint == endpoint && ticket.user == user; };
    if (std::ranges::count_if(tickets, mine) >= kTicketsPerUser) tickets.erase(std::ranges::find_if(tickets, mine));
    return tickets.emplace_back(Ticket{endpoint, RandomToken(kTokenLength), user, now + kTicketLife});
  }

  // Nothing when the address is unknown, used up or expired.
  Ticket* FindTicket(Endpoint endpoint) {
    const auto ticket = std::ranges::find(_service._tickets, _path.at(1), &Ticket::token);
    // The endpoint is compared too, so an upload address cannot open a claim. The pointer leads
    // into the shared list and is void once the ticket is erased.
    const bool valid =
        ticket != _service._tickets.end() && ticket->endpoint == endpoint && ticket->expiry > _service._options.clock();
    return valid ? &*ticket : nullptr;
  }

  // The token is taken by value: callers pass the one inside the ticket, which the erasing moves
  // or destroys while the comparison still needs it.
  void Spend(std::string token) {
    std::erase_if(_service._tickets, [&](const Ticket& ticket) { return ticket.token == token; });
  }

  // The data is gathered now, so that the claim gives what the player asked for and nothing that came later. The code
  // opens it; the address only leads to the page that asks for the code, since addresses end up in places such as a
  // browser's command line.
  Response Portability() {
    const std::string user = UserId(Body());
    std::string data = Json{{"inventory", Inventory(user)},
                            {"events", _store.Records(RecordKind::Event, user)},
                            {"feedback", _store.Records(RecordKind::Feedback, user)}}
                           .dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string code = RandomToken(kClaimCodeLength);
    Ticket& ticket = IssueTicket(Endpoint::Claim, user);
    ticket.codeDigest = Digest(code);
    ticket.data = std::move(data);
    return Reply({{"claim_code", code}, {"url", _service._publicUrl + "/claim/" + ticket.token}});
  }

  Response Claim() {
    static constexpr std::string_view kUnknown =
        "This address is unknown, used up or more than a day old. To get your data, ask for it again in the game.";
    static constexpr std::string_view kAsk =
        "Enter the claim code that the game showed you. It opens your data once, within a day of your request.";
    const Ticket* ticket = FindTicket(Endpoint::Claim);
    if (!ticket) return Page(404, kUnknown, false);
    // Opening the page spends nothing, so the address still works after a reload.
    if (_request.method == "GET") return Page(200, kAsk, true);

    std::string code = FormField(_request.body, "code").value_or("");
    // For a text of blanks alone the first search finds nothing and the whole text is erased. On
    // the empty text the second search gives npos, and adding 1 wraps it to 0, which is still in
    // range.
    code.erase(0, code.find_first_not_of(" \t"));
    code.erase(code.find_last_not_of(" \t") + 1);
    // A wrong code leaves the ticket in place, so the player can try again. The length is checked
    // first, so overlong input is not hashed.
    if (code.empty() || code.size() > kMaxClaimCodeLength || !SameDigest(Digest(code), ticket->codeDigest)) {
      return Page(403, "That is not the claim code of this request. Please check it and try again.", true);
    }
    // Copied before Spend, which destroys the ticket and the data in it.
    Response data{.body = ticket->data};
    Spend(ticket->token);
    return data;
  }

  // Blocking the user makes the game wipe the device at its next start.
  Response Erasure() {
    const std::string user = UserId(Body());
    // The block comes first, so that a failed erasure leaves the user blocked already. EraseData
    // keeps the user's row and device links, so a reinstalled game with a new id is still found
    // blocked by its device.
    _store.SaveUser({.id = user, .blocked = true});
    _store.EraseData(user);
    ForgetTickets(user);
    return Done();
  }

  Response ResetUser() {
    const std::string user = UserId(Body());
    // Unlike an erasure this removes the user's row and device links too, so the next login starts
    // over unblocked.
    _store.DeleteUser(user);
    ForgetTickets(user);
    return Done();
  }

  // A claim holds a copy of the data, which must go with the rest.
  void ForgetTickets(const std::string& user) {
    std::erase_if(_service._tickets, [&](const Ticket& ticket) { return ticket.user == user; });
  }

  Response Feedback() {
    const std::string user = UserId(Body());
    Keep(RecordKind::Feedback, user);
    return Reply({{"url", _service._publicUrl + "/upload/" + IssueTicket(Endpoint::Upload, user).token}});
  }

  Response Upload() {
    const Ticket* ticket = FindTicket(Endpoint::Upload);
    if (!ticket) throw Refusal{404, "No such address"};
    // Storing comes before spending: the ticket is still needed for its user, and if the store
    // fails the address stays good for another try.
    Keep(RecordKind::Log, ticket->user);
    Spend(ticket->token);
    return Done();
  }

  Response Content() const {
    const auto file = FileBelow(_service._options.folder / "content", _path);
    std::error_code missing;
    if (!file || !fs::is_regular_file(*file, missing)) throw Refusal{404, "No such file"};
    std::ifstream in(*file, std::ios::binary);
    std::string bytes(fs::file_size(*file), '\0');
    if (!in.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error("The file cannot be read");
    return {.body = std::move(bytes), .contentType = "application/octet-stream"};
  }

  Service& _service;
  Store& _store;
  const Script& _script;
  const Request& _request;
  const std::vector<std::string>& _path;
};

// _options is declared before _store and so is filled first, which the store's arguments rely on.
// The folder is made before the database in it is opened.
Service::Service(ServiceOptions options)
    : _options(std::move(options)), _store(PrivateFolder(_options.folder) / "state.sqlite", !_options.forTesting) {}

Response Service::Handle(const Request& request) {
  const std::scoped_lock lock(_mutex);
  // Nothing is logged and no fault is used up while the service is down, nor for an address that
  // matches no endpoint.
  if (_script.down) return {.status = 0, .drop = true};
  const auto path = SplitPath(request.target);
  if (!path) return Refuse(400, "The address is malformed");
  const auto endpoint = FindEndpoint(request.door, request.method, *path);
  if (!endpoint) return Refuse(404, "No such endpoint");

  const Fault fault = TakeFault(*endpoint).value_or(Fault{});
  Response response;
  if (fault.drop) {
    response = {.status = 0, .drop = true};
  } else if (fault.status || fault.body) {
    // No handler runs here, so nothing is stored. A status alone goes out with the body `{}`, a
    // body alone with 200.
    response = {.status = fault.status.value_or(200), .body = fault.body.value_or("{}")};
  } else {
    response = Answer(*endpoint, request, *path);
  }
  // The delay is only passed on, so the lock is not held while it runs.
  response.delay = fault.delay;

  if (_options.forTesting && _options.keepsLog) {
    if (_log.size() == kMaxLoggedRequests) _log.pop_front();
    _log.push_back({*endpoint, request.method, request.target, request.body, response.status});
  }
  return response;
}

Response Service::Answer(Endpoint endpoint, const Request& request, const std::vector<std::string>& path) {
  if (request.body.size() > (endpoint == Endpoint::Upload ? kMaxUploadBody : kMaxApiBody)) {
    return Refuse(413, "The body is too large");
  }
  try {
    return Call(*this, request, path).Run(endpoint);
  } catch (const Refusal& refusal) {
    return Refuse(refusal.status, refusal.reason);
  } catch (const std::exception& error) {
    // The text may name files and queries, so only the operator sees it.
    std::cerr << "gridlark-backend: a request failed: " << error.what() << '\n';
    return Refuse(500, "The server failed");
  }
}

std::optional<Fault> Service::TakeFault(Endpoint endpoint) {
  const auto found = _script.faults.find(endpoint);
  if (found == _script.faults.end()) return std::nullopt;
  // Copied, since the entry may be erased below. With `times` at 2 the first request leaves 1, and
  // the second brings it to 0 and removes the fault; without `times` it stays.
  const Fault fault = found->second;
  if (auto& times = found->second.times; times && --*times <= 0) _script.faults.erase(found);
  return fault;
}

void Service::SetPublicUrl(std::string url) {
  const std::scoped_lock lock(_mutex);
  _publicUrl = std::move(url);
}

void Service::Edit(const std::function<void(Script&)>& edit) {
  const std::scoped_lock lock(_mutex);
  // The callback runs with the mutex held, and the mutex is not recursive, so it must not call the
  // service. The same holds for WithStore.
  edit(_script);
}

void Service::WithStore(const std::function<void(Store&)>& use) {
  const std::scoped_lock lock(_mutex);
  use(_store);
}

void Service::Publish(const std::string& path, const std::string& bytes) {
  const std::scoped_lock lock(_mutex);
  // The path is split and decoded as a request's is, so that a request for the same path reaches
  // the file.
  const auto segments = SplitPath("/" + path);
  const auto file = segments ? FileBelow(_options.folder / "content", *segments) : std::nullopt;
  if (!file) throw std::invalid_argument("Not a path below the content root: " + path);
  fs::create_directories(file->parent_path());
  // Flushing inside the test brings out a write error, such as a full disk, before the stream is
  // closed.
  if (!(std::ofstream(*file, std::ios::binary) << bytes << std::flush))
    throw std::runtime_error("Cannot write " + path);
}

std::vector<LoggedRequest> Service::Requests(std::optional<Endpoint> endpoint) {
  const std::scoped_lock lock(_mutex);
  std::vector<LoggedRequest> requests;
  std::ranges::copy_if(_log, std::back_inserter(requests),
                       [&](const LoggedRequest& request) { return !endpoint || request.endpoint == *endpoint; });
  return requests;
}

void Service::ClearRequests() {
  const std::scoped_lock lock(_mutex);
  _log.clear();
}

}  // namespace lark::backend
