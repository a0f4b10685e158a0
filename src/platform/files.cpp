/*
 * Replaces files whole and clears folders or whatever blocks a file's path. New bytes reach the
 * disk under a temporary name before a rename puts them in place. Failed writes throw, while the
 * deleting functions carry on.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace lark::platform {
namespace fs = std::filesystem;
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

[[noreturn]] void ThrowLastError(const char* action, const fs::path& path) {
  // Read first, since building the message may change errno.
  const int code = errno;
  throw std::system_error(code, std::generic_category(), std::string(action) + " " + path.string());
}

void WriteToDisk(const fs::path& path, std::string_view bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) ThrowLastError("Cannot create", path);
  const File file(fdopen(descriptor, "wb"));
  // Empty input skips fwrite, which would return 0 for it.
  const bool written = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1);
  // The flush comes first, since fdatasync covers only what has left the stdio buffer.
  if (!written || std::fflush(file.get()) != 0 || fdatasync(descriptor) != 0) ThrowLastError("Cannot write", path);
}

}  // namespace

void ReplaceFile(const fs::path& path, std::string_view bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".tmp";
  try {
    WriteToDisk(temporary, bytes);
    fs::rename(temporary, path);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
}

void ClearTheWayTo(const fs::path& root, const fs::path& file) {
  const fs::path inside = file.lexically_relative(root);
  std::error_code ignored;
  // For /g/a/b below /g this visits a/b, then a; the empty path after that ends the loop before
  // the root.
  for (fs::path at = inside; !inside.empty() && *inside.begin() != ".." && !at.empty(); at = at.parent_path()) {
    const fs::file_status status = fs::symlink_status(root / at, ignored);
    if (fs::exists(status) && (at == inside || !fs::is_directory(status))) fs::remove_all(root / at, ignored);
  }
}

std::vector<DeletionFailure> EmptyFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<DeletionFailure> failures;
  std::error_code error;
  for (fs::directory_iterator at(folder, error); at != fs::directory_iterator(); at.increment(error)) {
    // A link to a folder doesn't count as one, so the link itself is removed.
    const bool isFolder = fs::is_directory(at->symlink_status(error));
    if (isFolder) std::ranges::move(EmptyFolder(at->path()), std::back_inserter(failures));
    // A folder that still holds something fails too, and is listed after its contents.
    if (fs::remove(at->path(), error); error) failures.push_back({at->path(), isFolder, error.message()});
  }
  return failures;
}

}  // namespace lark::platform
