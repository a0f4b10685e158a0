// What the player sees of the ad, billing and store review stand-ins: the test ads and the test store's sheets for a
// purchase and for a review. Each says plainly that it is not the real thing. They are made of the kit, which the
// platform layer cannot include, so the app plugs them in.
#pragma once

namespace lark::platform {
class Desktop;
}

namespace lark::app {

void PlugInStandInFaces(platform::Desktop& desktop);

}  // namespace lark::app
