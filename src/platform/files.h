#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lark::platform {

// Whenever the process or the power stops, the file holds either its old bytes or all the new ones. Makes missing
// folders. The file is readable by the user alone. Any thread may call it; a failure throws std::system_error.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Removes what stands where `file` belongs below `root`, a folder that the game alone writes to: a folder in the file's
// place, and anything but a folder in the place of one on its way. Nothing outside `root` is touched, and a failure is
// left for the next write to meet.
void ClearTheWayTo(const std::filesystem::path& root, const std::filesystem::path& file);

struct DeletionFailure {
  std::filesystem::path path;
  bool isFolder = false;
  std::string message;
};

// Deletes all that the folder holds, without following links. It goes on past what it cannot delete, and answers that.
std::vector<DeletionFailure> EmptyFolder(const std::filesystem::path& folder);

}  // namespace lark::platform
