/*
 * Records what the app sends for attribution and feeds conversion data back to its listener. Start
 * stores the listener and schedules the delivery; the script can change the data, deliver it at
 * once or report a failure. EndRun drops the listener, while the install id and the recorded
 * events remain for the next run.
 */
#include "platform/desktop/desktop_attribution.h"

#include "engine/core/guid.h"

namespace lark::platform {

void DesktopAttribution::Start(const std::string&, ConversionListener listener) {
  started = true;
  _listener = std::move(listener);
  Later([this] {
    // Read when the delayed call runs, not at Start, so a script that acts in between still
    // decides what is delivered. Without data the listener hears nothing.
    if (conversionData) DeliverConversionData(*conversionData);
  });
}

void DesktopAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
  Record(events, {name, values});
}

std::vector<std::string> DesktopAttribution::EventNames() const {
  std::vector<std::string> names;
  for (const SentEvent& event : events) names.push_back(event.name);
  return names;
}

void DesktopAttribution::BeginRun() {
  // Made once and then kept, so later runs of this object see the same install.
  if (installId.empty()) installId = NewGuid();
}

void DesktopAttribution::EndRun(bool) {
  started = false;
  _listener = {};
}

void DesktopAttribution::Script(ScriptKeys& keys) {
  // This key comes before "deliver", so one script can set new data and deliver it.
  if (Json data; keys.Read("conversion_data", data)) {
    conversionData.reset();
    // A text is taken as it stands, since dump would put quotes around it. Other values become
    // JSON text: the object {"a": 1} is stored as {"a":1}.
    if (!data.is_null()) conversionData = data.is_string() ? data.get<std::string>() : data.dump();
  }
  if (keys.IsTrue("deliver") && conversionData) DeliverConversionData(*conversionData);
  if (std::string error; keys.Read("fail", error)) FailConversionData(error);
}

Json DesktopAttribution::Report() {
  Json sent = Json::array();
  for (const SentEvent& event : events) sent.push_back({{"name", event.name}, {"values", event.values}});
  Json revenue = Json::array();
  for (const AdRevenue& each : adRevenue) {
    revenue.push_back({{"network", each.monetizationNetwork}, {"amount", each.amount}, {"values", each.values}});
  }
  return {{"started", started},
          {"anonymized", anonymized},
          {"customer_user_id", customerUserId},
          {"events", sent},
          {"ad_revenue", revenue}};
}

}  // namespace lark::platform
