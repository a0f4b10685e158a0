/*
 * Gathers what the game may learn about the computer it runs on: facts read once at construction,
 * identifiers kept in device.json, and memory figures read on each call. BeginRun fills in the
 * identifiers, which until then are unset unless a script gave them. A driven device uses
 * constants for memory and clock speed and seeds its identifiers, so that runs can be repeated.
 */
#include "platform/desktop/desktop_device.h"

#include <langinfo.h>
#include <locale.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/formats.h"
#include "engine/core/guid.h"
#include "platform/files.h"

namespace lark::platform {
namespace {

constexpr const char* kPackageId = "com.kivo.gridlark";
// Real readings would make no two runs of a script alike.
constexpr MemoryReadings kDrivenMemory{
    .heapUsed = 24 << 20, .heapReserved = 32 << 20, .totalAllocated = 160 << 20, .totalReserved = 256 << 20};
// The clock speed in /proc/cpuinfo moves with the load, so a driven device reports a constant.
constexpr int kDrivenProcessorMHz = 2000;

// The value of the first "name : value" line of the system's description of its processors.
std::string ProcessorFact(std::string_view name) {
  std::ifstream file("/proc/cpuinfo");
  // An empty line ends the first processor's block, and the search with it. "cpu MHz : 2400.000"
  // gives "2400.000"; an absent name or an unreadable file gives an empty string.
  for (std::string line; std::getline(file, line) && !line.empty();) {
    if (line.starts_with(name)) return std::string(Trim(std::string_view(line).substr(line.find(':') + 1)));
  }
  return "";
}

std::string ReadDecimalMark() {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (!locale) return ".";
  // Copied into a string first, because the text belongs to the locale that is freed next.
  std::string mark = nl_langinfo_l(RADIXCHAR, locale);
  freelocale(locale);
  return mark;
}

DeviceFacts ReadFacts() {
  utsname system{};
  uname(&system);
  DeviceFacts facts;
  facts.operatingSystem = fmt::format("{} {}", system.sysname, system.release);
  facts.model = fmt::format("Desktop {}", system.machine);
  facts.brand = "Generic";
  facts.processorType = ProcessorFact("model name");
  facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  facts.processorFrequencyMHz = static_cast<int>(ParseFloat(ProcessorFact("cpu MHz")).value_or(0));
  // Multiplied in 64 bits, then shifted down to MiB: 4194304 pages of 4096 bytes give 16384.
  facts.systemMemoryMB = static_cast<int>(std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20);
  return facts;
}

// The member if it is of the fallback's type, else the fallback, which is then added.
Json Remember(Json& record, const char* key, Json fallback) {
  if (!record.contains(key) || record[key].type() != fallback.type()) record[key] = std::move(fallback);
  return record[key];
}

}  // namespace

DesktopDevice::DesktopDevice(const std::filesystem::path& stateFolder, bool driven)
    : app{kPackageId, GRIDLARK_VERSION}, facts(ReadFacts()), _recordPath(stateFolder / "device.json"), _driven(driven) {
  if (driven) {
    facts.processorFrequencyMHz = kDrivenProcessorMHz;
  } else {
    facts.decimalMark = ReadDecimalMark();
  }
}

void DesktopDevice::BeginRun() {
  const Json stored = ReadRecord(_recordPath);
  Json record = stored;
  // Seeding has to come before the NewGuid calls below. The fallback is 0u because a stored count
  // reads back as unsigned; a signed 0 would differ in type and restart the count each time.
  if (_driven) {
    // The same script gives the same identifiers, yet no launch on these folders repeats those of an earlier one.
    const std::uint64_t launch = Remember(record, "driven_launches", 0u).get<std::uint64_t>() + 1;
    record["driven_launches"] = launch;
    SeedGuids(AppRun::Seed() ^ (launch << 48));
  }
  const Json keptDeviceId = Remember(record, "device_id", NewGuid());
  const Json keptAdvertisingId = Remember(record, "advertising_id", NewGuid());
  // An identifier already set, by a script or an earlier run, wins over the stored one and is not
  // written to the record.
  if (!deviceId) deviceId = keptDeviceId.get<std::string>();
  if (!advertisingId) advertisingId = keptAdvertisingId.get<std::string>();
  try {
    if (record != stored) ReplaceFile(_recordPath, record.dump(2));
  } catch (const std::exception& error) {
    ReportTrouble(fmt::format("Failed to store the device's identifiers: {}", error.what()));
  }
}

MemoryReadings DesktopDevice::ReadMemory() const {
  if (_driven) return kDrivenMemory;
  // malloc counts the large blocks it maps separately in hblkhd, so they are added to both heap
  // figures.
  const struct mallinfo2 heap = mallinfo2();
  std::int64_t mappedPages = 0, residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return {.heapUsed = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
          .heapReserved = static_cast<std::int64_t>(heap.arena + heap.hblkhd),
          .totalAllocated = residentPages * sysconf(_SC_PAGESIZE),
          .totalReserved = mappedPages * sysconf(_SC_PAGESIZE)};
}

void DesktopDevice::Script(ScriptKeys& keys) {
  std::string id;
  if (keys.Read("device_id", id)) deviceId = id;
  if (keys.Read("advertising_id", id)) advertisingId = id;
  keys.Read("limit_ad_tracking", limitAdTracking);
  keys.Read("app_version", app.version);
  keys.Read("supports_vibration", facts.supportsVibration);
  keys.Read("decimal_mark", facts.decimalMark);
  if (keys.IsTrue("low_memory")) Application::OnLowMemory().RaiseGuarded();
}

Json DesktopDevice::Report() {
  return {{"app_version", app.version},
          {"device_id", DeviceId()},
          {"advertising_id", GetAdvertisingId().id},
          {"limit_ad_tracking", limitAdTracking}};
}

}  // namespace lark::platform
