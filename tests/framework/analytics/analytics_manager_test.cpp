#include <gtest/gtest.h>

#include "framework/analytics/analytics_manager.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using HeldEventsTest = test::PlatformTest;

// Each run that ends before the answer passes on what it held; one that never gets an answer cannot pile them up.
TEST_F(HeldEventsTest, WhatWaitsForConsentOutlivesAKillUpToABound) {
  AnalyticsManager::HoldUntilConsent();
  for (int n = 0; n < 502; ++n) AnalyticsManager::SendEvent("held", {{"n", n}});
  Step();
  Kill();

  Launch();
  AnalyticsManager::HoldUntilConsent();
  AnalyticsManager::SendEvent("later");
  EXPECT_EQ(TakeEvents().size(), 0u);
  AnalyticsManager::ReleaseAfterConsent();
  const Json events = TakeEvents();
  ASSERT_EQ(events.size(), 500u);
  EXPECT_EQ(events[0]["parameters"]["n"], 3) << "the oldest go first";
  EXPECT_EQ(events.back()["name"], "later");
  Step();
  Kill();

  Launch();
  AnalyticsManager::HoldUntilConsent();
  AnalyticsManager::ReleaseAfterConsent();
  EXPECT_EQ(TakeEvents().size(), 0u) << "sent once";
}

}  // namespace
}  // namespace lark
