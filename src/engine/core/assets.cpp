#include "engine/core/assets.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include "engine/core/error.h"

namespace lark::inline engine {

namespace fs = std::filesystem;

namespace {

std::atomic<std::size_t> readCount = 0;

}  // namespace

const fs::path& Assets::Root() {
  static const fs::path root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/gridlark";
  return root;
}

fs::path Assets::Path(std::string_view name) { return Root() / name; }

namespace {

bool StaysInside(std::string_view name) {
  const fs::path relative(name);
  return !relative.is_absolute() && std::find(relative.begin(), relative.end(), "..") == relative.end();
}

}  // namespace

std::optional<std::string> Assets::TryRead(std::string_view name) {
  ++readCount;
  if (!StaysInside(name)) return {};
  return ReadFile(Path(name));
}

std::optional<std::string> Assets::TryReadStart(std::string_view name, std::size_t size) {
  ++readCount;
  if (!StaysInside(name)) return {};
  std::ifstream file(Path(name), std::ios::binary);
  if (!file) return {};
  std::string bytes(size, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

std::size_t Assets::ReadCount() { return readCount; }

std::string Assets::Read(std::string_view name) {
  std::optional<std::string> bytes = TryRead(name);
  Require(bytes, "Missing asset {}", name);
  return std::move(*bytes);
}

Json Assets::ReadJson(std::string_view name) {
  try {
    return Json::parse(Read(name));
  } catch (const Json::exception& error) {
    Fail("Malformed asset {}: {}", name, error.what());
  }
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return {};
  std::string bytes(size, '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

}  // namespace lark::inline engine
