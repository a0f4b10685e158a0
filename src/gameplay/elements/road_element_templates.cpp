#include "gameplay/elements/road_element_templates.h"

#include "gameplay/board/coord.h"
#include "gameplay/elements/all_roundabout.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/elements/construction_area.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/press.h"
#include "gameplay/elements/roundabout_car.h"
#include "gameplay/elements/stop.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

// The stripes run with the road, along z, and reach from kerb to kerb. A yellow bar on each side frames the crossing
// across the whole cell, so that crossings side by side make one band over a wide road. The board places it a little
// above the asphalt.
void Crosswalk(MeshBuilder& b) {
  constexpr int kStripes = 6;
  constexpr float kPitch = kCellOffset / kStripes;
  for (int i = 0; i < kStripes; ++i) {
    b.Rect({kPitch * (i + 0.5f) - kCellOffset / 2, -0.06f, 0}, {kPitch * 0.62f, 2.9f}, Unlit(kWhite));
  }
  for (const float z : {-1.75f, 1.75f}) b.Rect({0, -0.06f, z}, {kCellOffset, 0.3f}, Unlit(palette::kLemon));
}

}  // namespace

void AddRoadElementTemplates(PoolData& rows) {
  rows.insert(rows.end(), {
                              {PoolObjectType::Stop, Stop::Build},
                              {PoolObjectType::TrafficLight, TrafficLight::Build},
                              {PoolObjectType::RedLightAlert, TrafficLight::BuildRedLightAlert},
                              {PoolObjectType::Pedestrian, Pedestrian::Build},
                              {PoolObjectType::Crosswalk, ModelTemplate(Crosswalk)},
                              {PoolObjectType::Press, Press::Build},
                              {PoolObjectType::Barrier, Barrier::Build},
                              {PoolObjectType::ConstructionArea, ConstructionArea::Build},
                              {PoolObjectType::AllRoundabout, AllRoundabout::Build},
                              {PoolObjectType::RoundaboutCar, RoundaboutCar::Build},
                              {PoolObjectType::CarJumper, CarJumper::Build},
                          });
  for (int look = 0; look < Obstacle::kLooks; ++look) {
    rows.push_back({PoolObjectType::Obstacle1 + look, [look](Node& root) { Obstacle::Build(root, look); }});
  }
}

}  // namespace lark::gameplay
