// One flight of the helicopter booster: it comes in from the side, takes a vehicle on its magnet and carries it off the
// screen, or to its transporter. The vehicle stays in its pool and is only moved along, so a level that ends in
// mid-flight loses nothing.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace lark::gameplay {

class Vehicle;

class Helicopter : public Component {
 public:
  // The vehicle counts as gone when the flight ends.
  static void Fetch(Vehicle& vehicle);

  explicit Helicopter(Vehicle& vehicle);

 private:
  void Fly();
  void AddDrop(const Tween& flight);
  void FlyTo(const Tween& flight, Vec3 target, float seconds, Ease sideways, Ease upwards);
  void Play(std::string_view phase);
  void Finish();

  Ref<Vehicle> _vehicle;
  bool _isFromLeft;
  bool _isCarrying = false;
};

}  // namespace lark::gameplay
