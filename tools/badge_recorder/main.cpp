// Records the falling badges anew. Run it from the project's folder.
#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "tools/badge_recorder/badge_movement_recorder.h"

int main() {
  constexpr int kBadgeCount = 10;
  const lark::AppRun run;
  int status = 0;
  lark::SetErrorSink([&status](const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    status = 1;
  });
  lark::tools::RecordFallingBadges(kBadgeCount, std::filesystem::path("assets") / lark::features::kBadgeMovementAsset);
  return status;
}
