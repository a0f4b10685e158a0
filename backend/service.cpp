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
constexpr std::size_t kMaxTickets = 64;
constexpr std::size_t kMaxLoggedRequests = 10000;
constexpr std::size_t kTokenLength = 32;
constexpr std::size_t kClaimCodeLength = 8;

// Thrown by a handler to answer with a 4xx.
struct Refusal {
  int status;
  std::string reason;
};

Response Reply(const Json& body, int status = 200) {
  return {.status = status, .body = body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

Response Refuse(int status, const std::string& reason) { return Reply({{"error", reason}}, status); }

Json ParseObject(const std::string& text) {
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxJsonDepth) throw Refusal{400, "The body is nested too deeply"};
    return true;
  };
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
    const bool plain = !segment.empty() && segment != "." && segment != ".." &&
                       segment.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    std::error_code missing;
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
    const User user = _store.FindUser(id).value_or(ownerOfDevice.value_or(User{id}));
    if (!ownerOfDevice || ownerOfDevice->id != user.id) _store.SaveUser(user, device);
    return Session(user);
  }

  Response CreateUser() {
    const Json body = Body();
    const std::string wanted = UserId(body);
    User user{wanted};
    for (int n = 2; _store.FindUser(user.id); ++n) {
      user.id = wanted.substr(0, kMaxIdLength / 2) + "-" + std::to_string(n);
    }
    _store.SaveUser(user, DeviceId(body));
    return Session(user);
  }

  Response Config() const {
    UserId(Body());
    Json answer = Json::object();
    for (const auto& [key, value] : _script.config) answer["parameters"].push_back({{"key", key}, {"value", value}});
    const Script::AbTest& test = _script.abTest;
    answer["overrides"] = Json::array();
    answer["segments"] = Json::array();
    answer["ab_test"] = {{"name", test.name}, {"variant", test.variant}, {"version", test.version}};
    answer["force_update_version"] = _script.forceUpdateVersion;
    return Reply(answer);
  }

  Json Inventory(const std::string& user) {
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
    if (current == std::numeric_limits<int>::max() || *revision != current + 1) {
      throw Refusal{409, "The current revision is " + std::to_string(current)};
    }
    _store.SaveSnapshot(user, {items, current + 1});
    return Done();
  }

  std::string IssueTicket(Endpoint endpoint, const std::string& user) {
    auto& tickets = _service._tickets;
    if (tickets.size() == kMaxTickets) tickets.pop_front();
    return tickets.emplace_back(Ticket{endpoint, RandomToken(kTokenLength), user}).token;
  }

  std::deque<Ticket>::iterator FindTicket(Endpoint endpoint) {
    const auto ticket = std::ranges::find(_service._tickets, _path.at(1), &Ticket::token);
    if (ticket == _service._tickets.end() || ticket->endpoint != endpoint) throw Refusal{404, "No such address"};
    return ticket;
  }

  Response Portability() {
    // The code is shown on the screen, and must tell nothing of the address, which alone opens the data.
    const std::string token = IssueTicket(Endpoint::Claim, UserId(Body()));
    return Reply({{"claim_code", RandomToken(kClaimCodeLength)}, {"url", _service._publicUrl + "/claim/" + token}});
  }

  Response Claim() {
    const std::string user = FindTicket(Endpoint::Claim)->user;
    return Reply({{"inventory", Inventory(user)},
                  {"events", _store.Records(RecordKind::Event, user)},
                  {"feedback", _store.Records(RecordKind::Feedback, user)}});
  }

  // Blocking the user makes the game wipe the device at its next start.
  Response Erasure() {
    const std::string user = UserId(Body());
    _store.SaveUser({.id = user, .blocked = true});
    _store.EraseData(user);
    return Done();
  }

  Response ResetUser() {
    _store.DeleteUser(UserId(Body()));
    return Done();
  }

  Response Feedback() {
    const std::string user = UserId(Body());
    Keep(RecordKind::Feedback, user);
    return Reply({{"url", _service._publicUrl + "/upload/" + IssueTicket(Endpoint::Upload, user)}});
  }

  Response Upload() {
    const auto ticket = FindTicket(Endpoint::Upload);
    Keep(RecordKind::Log, ticket->user);
    _service._tickets.erase(ticket);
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

Service::Service(ServiceOptions options)
    : _options(std::move(options)), _store(PrivateFolder(_options.folder) / "state.sqlite", !_options.forTesting) {}

Response Service::Handle(const Request& request) {
  const std::scoped_lock lock(_mutex);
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
    response = {.status = fault.status.value_or(200), .body = fault.body.value_or("{}")};
  } else {
    response = Answer(*endpoint, request, *path);
  }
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
  edit(_script);
}

void Service::WithStore(const std::function<void(Store&)>& use) {
  const std::scoped_lock lock(_mutex);
  use(_store);
}

void Service::Publish(const std::string& path, const std::string& bytes) {
  const std::scoped_lock lock(_mutex);
  const auto segments = SplitPath("/" + path);
  const auto file = segments ? FileBelow(_options.folder / "content", *segments) : std::nullopt;
  if (!file) throw std::invalid_argument("Not a path below the content root: " + path);
  fs::create_directories(file->parent_path());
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
