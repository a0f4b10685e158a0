#pragma once

namespace lark::features {

// Fills in the league's steps of MigrationAdapter, which bring the records of older builds up to date.
void AddLeagueMigrationSteps();

}  // namespace lark::features
