// The season's report: a page of figures for each kind of player, and a picture of their seasons by level.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/season/season.h"

namespace lark::tools::season {

// The figures as a Markdown page.
std::string ReportText(const std::vector<SeasonLog>& logs);
// One band for each player, three charts by level: coins; trophies at each competition's end, the player's against
// the best bot's; and what came up by itself between levels.
void DrawReport(const std::vector<SeasonLog>& logs, const std::filesystem::path& file);

}  // namespace lark::tools::season
