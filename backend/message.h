#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lark::backend {

// The two doors of the backend. Only a caller with the client certificate gets through the first; the second serves
// content, log uploads and data claims to anyone.
enum class Door { Api, Public };

enum class Endpoint {
  Location,
  Event,
  Login,
  CreateUser,
  Config,
  GetInventory,
  SetInventory,
  Portability,
  Erasure,
  ResetUser,
  Feedback,
  Upload,
  Claim,
  Content,
};

// The endpoint that scripts call `name`: "location", "get_inventory" and so on.
std::optional<Endpoint> EndpointNamed(std::string_view name);

struct Request {
  Door door = Door::Api;
  std::string method;
  std::string target;  // the path as it was sent, still percent-encoded
  std::string body;
};

struct Response {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  float delay = 0;    // seconds for which the answer is held back
  bool drop = false;  // close the connection in place of answering
};

}  // namespace lark::backend
