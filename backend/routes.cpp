/*
 * Resolves requests to endpoints through one constant table. A raw target goes through SplitPath,
 * which yields decoded segments, and FindEndpoint compares these with each row until one fits.
 * EndpointNamed searches the same table by script name, and FormField separately extracts one
 * value from a URL-encoded form.
 */
#include "backend/routes.h"

#include <algorithm>
#include <charconv>

namespace lark::backend {
namespace {

struct Route {
  Endpoint endpoint;
  std::string_view name;
  Door door;
  std::string_view method;
  std::string_view pattern;  // "*" stands for one segment and "**" for all that follow
};

constexpr Route kRoutes[] = {
    {Endpoint::Location, "location", Door::Api, "GET", "/api/v1/location"},
    {Endpoint::Event, "event", Door::Api, "POST", "/api/v1/event"},
    {Endpoint::Login, "login", Door::Api, "POST", "/api/v1/user/login"},
    {Endpoint::CreateUser, "create_user", Door::Api, "POST", "/api/v1/user"},
    {Endpoint::Config, "config", Door::Api, "POST", "/api/v1/user/config"},
    {Endpoint::GetInventory, "get_inventory", Door::Api, "GET", "/api/v1/inventory/*/revision/*"},
    {Endpoint::SetInventory, "set_inventory", Door::Api, "PUT", "/api/v1/inventory"},
    {Endpoint::Portability, "portability", Door::Api, "POST", "/api/v1/privacy/portability"},
    {Endpoint::Erasure, "rtbf", Door::Api, "POST", "/api/v1/privacy/rtbf"},
    {Endpoint::ResetUser, "reset", Door::Api, "POST", "/api/v1/user/reset"},
    {Endpoint::Feedback, "logs", Door::Api, "POST", "/api/v1/logs"},
    {Endpoint::Upload, "upload", Door::Public, "PUT", "/upload/*"},
    {Endpoint::Claim, "claim", Door::Public, "GET", "/claim/*"},
    {Endpoint::Claim, "claim", Door::Public, "POST", "/claim/*"},
    {Endpoint::Content, "content", Door::Public, "GET", "/**"},
    {Endpoint::Content, "content", Door::Public, "HEAD", "/**"},
};

bool Matches(std::string_view pattern, const std::vector<std::string>& path) {
  for (const std::string& segment : path) {
    if (pattern.empty()) return false;
    pattern.remove_prefix(1);
    const std::string_view expected = pattern.substr(0, pattern.find('/'));
    if (expected == "**") return true;
    if (expected != "*" && expected != segment) return false;
    pattern.remove_prefix(expected.size());
  }
  return pattern.empty();
}

// Appends the byte that `escape` ("%41") stands for; false when it stands for none.
bool AppendEscaped(std::string_view escape, std::string& text) {
  const std::string_view digits = escape.substr(1, 2);
  unsigned char byte = 0;
  const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
  // Both characters must be hex digits: "%4g" stops after one, and "%4" at the end of the text has
  // only one.
  if (end - digits.data() != 2) return false;
  text += static_cast<char>(byte);
  return true;
}

}  // namespace

std::optional<Endpoint> EndpointNamed(std::string_view name) {
  const auto* route = std::ranges::find(kRoutes, name, &Route::name);
  return route == std::end(kRoutes) ? std::nullopt : std::optional(route->endpoint);
}

// Splits before decoding, so "/a%2Fb/c" gives {"a/b", "c"} and a segment may itself contain a
// slash. "/" gives one empty segment.
std::optional<std::vector<std::string>> SplitPath(std::string_view target) {
  target = target.substr(0, target.find('?'));
  // The leading slash also guarantees that path.back() below has a segment to refer to.
  if (!target.starts_with('/')) return std::nullopt;
  std::vector<std::string> path;
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] == '/') {
      path.emplace_back();
    } else if (target[i] == '%') {
      if (!AppendEscaped(target.substr(i, 3), path.back())) return std::nullopt;
      i += 2;
    } else {
      path.back() += target[i];
    }
  }
  return path;
}

std::optional<std::string> FormField(std::string_view form, std::string_view name) {
  while (!form.empty()) {
    const std::string_view field = form.substr(0, form.find('&'));
    // The last field has no '&' after it, so the extra one must not run past the end.
    form.remove_prefix(std::min(form.size(), field.size() + 1));
    const std::size_t equals = field.find('=');
    // Names are compared undecoded, and a field without '=' is passed over even if its name fits.
    if (field.substr(0, equals) != name || equals == std::string_view::npos) continue;
    std::string value;
    for (std::size_t i = equals + 1; i < field.size(); ++i) {
      if (field[i] == '+') {
        value += ' ';
      } else if (field[i] != '%') {
        value += field[i];
      } else if (AppendEscaped(field.substr(i, 3), value)) {
        i += 2;
      } else {
        // A broken escape fails the whole lookup, which the caller sees as a missing field.
        return std::nullopt;
      }
    }
    return value;
  }
  return std::nullopt;
}

// An unknown path and a known one with the wrong method or door give the same empty result.
std::optional<Endpoint> FindEndpoint(Door door, std::string_view method, const std::vector<std::string>& path) {
  for (const Route& route : kRoutes) {
    if (route.door == door && route.method == method && Matches(route.pattern, path)) return route.endpoint;
  }
  return std::nullopt;
}

}  // namespace lark::backend
