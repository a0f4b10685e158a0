/*
 * Checks how configuration texts become typed values and where a value comes from when the served
 * one is of no use. Tests hand a list to ConfigValueManager, or let it find the stored or packed
 * set, and then read through the ConfigSystem getters. Rejected values show up as logged errors,
 * warnings or exceptions, depending on whether a packed value can take over. One test scans the
 * source tree for declared keys, and the last two cover the SDK key table and persisted flags.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <regex>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_value_manager.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/persistence/persistence_manager.h"
#include "platform/preferences.h"
#include "qlogger/logger.h"
#include "support/platform_test.h"
#include "support/source_tree.h"

namespace lark {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using ConfigTest = test::PlatformTest;
using Set = std::vector<ConfigParameter>;

// A range as the sources write it: two plain numbers in braces, or the name of a ConfigRange.
struct RangeTexts {
  // Maps a range's name to its text in braces. The scan of the sources must fill it before Read
  // can resolve a name.
  std::map<std::string, std::string> named;

  // Removes digit separators, strips the namespace and swaps a known name for its text, then scans
  // two numbers: "{1, 9'999}" gives 1 to 9999. An unknown name or an empty text gives nullopt, and
  // so does "{0.5f, 1}", because the scan stops at the f.
  std::optional<ConfigRange<double>> Read(std::string text) const {
    std::erase(text, '\'');
    // The size of the literal counts its terminating zero, hence the - 1.
    if (text.starts_with("ConfigKeys::")) text.erase(0, std::size("ConfigKeys::") - 1);
    if (const auto found = named.find(text); found != named.end()) text = found->second;
    double min = 0, max = 0;
    if (std::sscanf(text.c_str(), "{%lf , %lf}", &min, &max) != 2) return std::nullopt;
    return ConfigRange<double>{min, max};
  }
};

// Calls the getter that matches a type name taken from the sources. The range is dereferenced for
// int and float, so the caller must have checked it; the other types ignore it, and an unlisted
// type is read as a string.
void ReadAs(const std::string& type, const std::string& name, const std::optional<ConfigRange<double>>& range) {
  if (type == "int") {
    return void(ConfigSystem::GetInt({name, {static_cast<int>(range->min), static_cast<int>(range->max)}}));
  }
  if (type == "float") {
    return void(ConfigSystem::GetFloat({name, {static_cast<float>(range->min), static_cast<float>(range->max)}}));
  }
  if (type == "bool") return void(ConfigSystem::GetBool({name}));
  if (type == "Json") return void(ConfigSystem::GetJson({name}));
  ConfigSystem::GetString({name});
}

TEST_F(ConfigTest, EveryKeyInTheSourcesHasAPackedValueOfItsTypeAndANumberOneInItsRange) {
  ConfigValueManager::Initialize();
  // Matches both a ConfigKey declaration and a direct getter call. Group 1 is the declared type, 2
  // the getter's suffix, 3 the key and 4 the range, which may be absent. From
  // ConfigSystem::GetInt({"LevelFolder", {1, 9999}}) come an empty group 1, then Int, LevelFolder
  // and {1, 9999}.
  const std::regex use(
      R"re((?:ConfigKey<([\w:]+)>\s*\w*\s*=?\s*|ConfigSystem::Get(\w+)\()\{\s*"(\w+)"\s*(?:,\s*(\{[^}]*\}|[\w:]+)\s*)?\})re");
  const std::regex namedRange(R"re(ConfigRange<\w+>\s+(\w+)\s*(\{[^}]*\}))re");
  const std::map<std::string, std::string> typeOfGetter{
      {"Int", "int"}, {"Float", "float"}, {"Bool", "bool"}, {"Json", "Json"}, {"String", "std::string"}};
  // Texts are gathered first and searched for keys afterwards, since directory order is
  // unspecified and a key may use a range whose name stands in a file visited later.
  std::vector<std::pair<std::filesystem::path, std::string>> sources;
  RangeTexts ranges;
  for (const auto& file : std::filesystem::recursive_directory_iterator(test::SourcePath("src"))) {
    const std::string text = file.is_regular_file() ? ReadFile(file).value() : "";
    if (text.find("ConfigKey<") == text.npos && text.find("ConfigSystem::Get") == text.npos) continue;
    for (std::sregex_iterator match(text.begin(), text.end(), namedRange), end; match != end; ++match) {
      ranges.named[match->str(1)] = match->str(2);
    }
    sources.emplace_back(file, text);
  }
  int keys = 0, numbers = 0;
  for (const auto& [file, text] : sources) {
    for (std::sregex_iterator match(text.begin(), text.end(), use), end; match != end; ++match, ++keys) {
      // A getter suffix that the map lacks makes at() throw, so a new kind of getter fails the
      // test until it is listed.
      const std::string type = match->length(1) ? match->str(1) : typeOfGetter.at(match->str(2));
      const std::string name = match->str(3);
      const std::optional<ConfigRange<double>> range = ranges.Read(match->str(4));
      if (type == "int" || type == "float") {
        ++numbers;
        // This has to be an ASSERT: it leaves the test before the empty optional is dereferenced
        // below and in ReadAs.
        ASSERT_TRUE(range) << name << " in " << file << " has no range that reads as two numbers";
        EXPECT_LE(range->min, range->max) << name;
      }
      EXPECT_NO_THROW(ReadAs(type, name, range)) << name << " in " << file;
    }
  }
  // These floors catch a pattern that has stopped matching; with no matches the loop would pass
  // without checking anything.
  EXPECT_GE(keys, 150);
  EXPECT_GE(numbers, 75);
}

TEST_F(ConfigTest, TextsConvertStrictlyAndOnce) {
  static constexpr ConfigRange<int> kAnyInt{-100, 100};
  EXPECT_THAT([] { ConfigSystem::GetInt({"a", kAnyInt}); }, ThrowsMessage<std::exception>(HasSubstr("not initalizde")));
  // Spaces around a value are dropped and a comma may group thousands, so " -12 " reads as -12 and
  // "1,000.5" as 1000.5. But "12.0" is no int and "1" is no bool.
  ConfigValueManager::Initialize(Set{{"a", " -12 "}, {"b", "12.0"}, {"c", "1,000.5"}, {"d", " True "}, {"e", "1"}});
  EXPECT_EQ(ConfigSystem::GetInt({"a", kAnyInt}), -12);
  EXPECT_EQ(ConfigSystem::GetFloat({"c", {0, 2000}}), 1000.5f);
  EXPECT_TRUE(ConfigSystem::GetBool({"d"}));
  EXPECT_THAT([] { ConfigSystem::GetInt({"b", kAnyInt}); },
              ThrowsMessage<std::exception>("[Config System] b Failed to parse \"12.0\" to int!"));
  EXPECT_THAT([] { ConfigSystem::GetBool({"e"}); }, ThrowsMessage<std::exception>(HasSubstr("e  Failed to parse")));
  EXPECT_ANY_THROW(ConfigSystem::GetInt(ConfigKeys::SagaStartLevel)) << "packed values are not merged in";

  ConfigValueManager::SetParameters({{"a", "7"}});
  // The int was converted before the set changed and that result is kept, while the text had not
  // been asked for yet and shows the new 7.
  EXPECT_EQ(ConfigSystem::GetInt({"a", kAnyInt}), -12);
  EXPECT_EQ(ConfigSystem::GetString({"a"}), "7");
}

TEST_F(ConfigTest, AServedTextThatDoesNotConvertIsLoggedOnceAndThePackedValueServes) {
  ConfigValueManager::Initialize(Set{{"LevelFolder", "ninety"}});
  for (int read = 0; read < 2; ++read) EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::LevelFolder), 99);
  // One matcher in ElementsAre demands exactly one error, although the key was read twice.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LevelFolder Failed to parse \"ninety\" to int!")));
}

TEST_F(ConfigTest, AServedNumberOutsideItsRangeIsAWarningAndThePackedValueServes) {
  std::vector<std::string> warnings;
  // The tap writes into warnings by reference, so the vector is declared first and outlives it.
  const qlogger::LogTap tap([&](const qlogger::LogEntry& entry) {
    if (entry.level == qlogger::LogLevel::Warning) warnings.push_back(entry.message);
  });
  for (const char* served : {"0", "-1", "2147483647", "-2147483648", "1e9"}) {
    Relaunch();
    ConfigValueManager::Initialize(Set{{"LevelFolder", served},
                                       {"SagaStartLevel", served},
                                       {"HyperstrikeTargetStreak", served},
                                       {"InterstitialFrequency", served}});
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::LevelFolder), 99) << served;
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::SagaStartLevel), 5) << served;
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::HyperstrikeTargetStreak), 10) << served;
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::HyperstrikeTargetStreak), 10) << "read twice, warned once";
    // Making one side a std::string compares the texts; two plain pointers would compare
    // addresses. A zero lies inside this key's range and is served as it is.
    EXPECT_EQ(ConfigSystem::GetFloat(ConfigKeys::InterstitialFrequency), served == std::string("0") ? 0 : 300);
  }
  // The first four texts parse as int and fall outside all three int ranges, which makes 12
  // warnings. As a float, everything but "0" is out of range, which adds 4. The int reads of "1e9"
  // fail to parse and are errors instead.
  EXPECT_EQ(warnings.size(), 4u * 3 + 4);
  EXPECT_THAT(warnings,
              Contains(R"([Config System] LevelFolder "-1" lies outside 1 to 9999. Using the packed value.)"));
  EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("1e9\" to int!")));

  Relaunch();
  ConfigValueManager::Initialize(Set{{"LevelFolder", "1"}, {"SagaStartLevel", "1000"}});
  EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::LevelFolder), 1) << "both ends belong to the range";
  EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::SagaStartLevel), 1000);
  // This key has no packed value, so the range failure that was a warning above becomes an
  // exception.
  ConfigValueManager::Initialize(Set{{"odd", "0"}});
  EXPECT_THAT([] { ConfigSystem::GetInt({"odd", {1, 2}}); }, ThrowsMessage<std::exception>(HasSubstr("lies outside")))
      << "without a packed value there is nothing to give way to";
}

TEST_F(ConfigTest, FallsBackToTheStoredSetThenThePackedOne) {
  platform::Prefs().SetString("ConfigCache", R"([{"key":"a","value":"1"}])");
  ConfigValueManager::Initialize();
  // The exact text also shows that packed values are not merged into a stored set.
  EXPECT_EQ(ConfigValueManager::GetValuesJson(), R"({"a":"1"})");

  platform::Prefs().SetString("ConfigCache", R"([{"key":)");
  ConfigValueManager::Initialize();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Ignoring the stored configuration")));
  EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::SagaStartLevel), 5);

  platform::Prefs().DeleteKey("ConfigCache");
  // An empty served list is reported and passed over, not taken as a set without values.
  ConfigValueManager::Initialize(Set{});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the served list is empty")));
  EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::LevelFolder), 99);
}

TEST_F(ConfigTest, TheDebugTextNeedsNoAnswerAndNoSet) {
  EXPECT_THAT(ConfigValueManager::GetDebugConfigs(), HasSubstr("===Overrides===\n\n===Segments===\n\n===AB Test==="));
}

TEST_F(ConfigTest, TheSdkKeyTableIsCompleteAndGapsAreNamed) {
  SDKKeyManager::CheckForData();
  EXPECT_TRUE(SDKKeyManager::ProcessSDKKeys());
  EXPECT_NE(SDKKeyManager::GetValueForKey(SDKSettingsKey::RewardedID).value(), "");
  EXPECT_FALSE(SDKKeyManager::GetValueForKey(SDKSettingsKey::BidFloorLowID));

  SDKKeyManager::Table blank = SDKKeyManager::GetDefaultSDKKeyDataContainer();
  EXPECT_FALSE(SDKKeyManager::ProcessSDKKeys(blank));
  // The last row is TermsOfServiceURL; without it the table is rejected for the absent key.
  blank.pop_back();
  EXPECT_FALSE(SDKKeyManager::ProcessSDKKeys(blank));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("key: BidFloorLowID"), HasSubstr("No Android value"),
                                        HasSubstr("No data found for key: TermsOfServiceURL")));
}

TEST_F(ConfigTest, AStoredFlagIsTrueOnlyAsOneAndAResetIsFinal) {
  // The second field is the default, returned while nothing is stored under the key.
  const PersistedItem<bool> flag{"flag", true};
  EXPECT_TRUE(PersistenceManager::Get(flag));
  platform::Prefs().SetInt("flag", 2);
  EXPECT_FALSE(PersistenceManager::Get(flag));

  PersistenceManager::ResetAllData();
  EXPECT_TRUE(Application::IsQuitRequested());
  // Writes after a reset are dropped. Had this one been kept, the relaunched app would read false
  // and not the default true.
  PersistenceManager::Set(flag, false);
  Relaunch();
  EXPECT_TRUE(PersistenceManager::Get(flag));
}

}  // namespace
}  // namespace lark
