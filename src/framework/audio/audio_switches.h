#pragma once

#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {

// Shared by the two players. Everyone else goes through AudioManager, which also starts and stops what is playing.
inline const PersistedItem<bool> kSoundOn{"SoundOn", true};
inline const PersistedItem<bool> kMusicOn{"MusicOn", true};

}  // namespace lark::inline framework
