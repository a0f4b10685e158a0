/*
 * Holds the table of titles, pictures and tones, which Of reads by index and Current reads for the
 * player's present competition.
 */
#include "features/league/screens/league_looks.h"

#include "features/league/tournament_helper.h"
#include "kit/theme.h"

namespace lark::features {

LeagueLook LeagueLook::Of(int normalizedIndex) {
  using kit::Tone;
  // The position is the normalized index, so the order matters: 0 gives the Starter Tournament, 2
  // the Bronze League, 7 the Legend League.
  static const std::array<LeagueLook, 8> kLooks{{
      {"Starter Tournament", "league/trophy_starter", "league/trophy_starter", Tone::Teal},
      {"Rookie Tournament", "league/trophy_rookie", "league/trophy_rookie", Tone::Orange},
      {"Bronze League", "rewards/trophy_bronze", "league/badge_bronze", Tone::Blue},
      {"Silver League", "rewards/trophy_silver", "league/badge_silver", Tone::Purple},
      {"Gold League", "icons/trophy", "league/badge_gold", Tone::Purple},
      {"Platinum League", "rewards/trophy_platinum", "league/badge_platinum", Tone::Purple},
      {"Ruby League", "rewards/trophy_ruby", "league/badge_ruby", Tone::Purple},
      {"Legend League", "rewards/trophy_legend", "league/badge_legend", Tone::Purple},
  }};
  // Throws std::out_of_range outside 0 to 7; a negative index turns into a huge unsigned one and
  // throws too.
  return kLooks.at(normalizedIndex);
}

LeagueLook LeagueLook::Current() { return Of(TournamentHelper::GetNormalizedLeagueIndex()); }

}  // namespace lark::features
