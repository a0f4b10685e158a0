#pragma once

#include <deque>
#include <filesystem>
#include <future>
#include <vector>

#include "framework/analytics/analytics_platform.h"
#include "platform/analytics_sdk.h"

namespace lark::inline framework {

// The analytics SDK as an analytics platform. Events wait in a pending list, which is flushed to the SDK a hundred at a
// time, five seconds apart. The list's file is written before each flush (on a worker), at pause and at quit.
class FirebaseAnalyticsPlatform final : public IAnalyticsPlatform {
 public:
  // Start-up hook.
  static void AddSelf();
  // The SDK's identifier of this installation; empty if it cannot tell.
  static Answer<std::string> GetInstanceId();

  void Save() override;
  void SendEvent(const std::string& eventName, const Parameters& parameters, const Parameters& customParameters,
                 BackendEvent& event) override;
  void Update(float deltaTime) override;
  Due NextDue() const override;
  void DeletePlatformData() override;
  void SetUserId(const std::string& id) override;
  void HandleException(const qlogger::ExceptionInfo& exception) override;

 private:
  Task Initialize(Action done);
  void LoadEventList();
  void BeginFlush();
  void FinishFlush();

  std::deque<platform::SdkEvent> _eventList;
  std::string _userId;
  // Until then the file holds what earlier runs left, and must not be written.
  bool _isLoaded = false;
  bool _isSdkAvailable = false;
  double _lastSend = 0;

  // The flush in progress: its batch goes to the SDK once the file no longer holds it.
  std::vector<platform::SdkEvent> _batch;
  std::future<void> _saving;
};

}  // namespace lark::inline framework
