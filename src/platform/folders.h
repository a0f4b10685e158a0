#pragma once

#include <filesystem>

#include "platform/services.h"

namespace lark::platform {

// Where the app may write. The folders belong to the app alone, and exist when a run begins. See also files.h.
struct AppFolders {
  // The player's files: logs, queues, purchase records. A wipe deletes it.
  std::filesystem::path data;
  // What can be fetched or made again. A wipe deletes it.
  std::filesystem::path cache;
  // What belongs to the device and outlives wipes and reinstalls: its identifier, certificates, the local backend.
  std::filesystem::path state;
};

inline const AppFolders& Folders() { return Services::Get<AppFolders>(); }

}  // namespace lark::platform
