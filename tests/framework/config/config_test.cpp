#include <gmock/gmock.h>

#include <regex>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_value_manager.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/persistence/persistence_manager.h"
#include "platform/preferences.h"
#include "support/platform_test.h"
#include "support/source_tree.h"

namespace lark {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using ConfigTest = test::PlatformTest;
using Set = std::vector<ConfigParameter>;

void ReadAs(const std::string& type, const std::string& name) {
  if (type == "int") return void(ConfigSystem::GetInt({name}));
  if (type == "float") return void(ConfigSystem::GetFloat({name}));
  if (type == "bool") return void(ConfigSystem::GetBool({name}));
  if (type == "Json") return void(ConfigSystem::GetJson({name}));
  ConfigSystem::GetString({name});
}

TEST_F(ConfigTest, EveryKeyInTheSourcesHasAPackedValueOfItsType) {
  ConfigValueManager::Initialize();
  const std::regex use(R"re((?:ConfigKey<([\w:]+)>\s*\w*\s*=?\s*|ConfigSystem::Get(\w+)\()\{\s*"(\w+)"\})re");
  const std::map<std::string, std::string> typeOfGetter{
      {"Int", "int"}, {"Float", "float"}, {"Bool", "bool"}, {"Json", "Json"}, {"String", "std::string"}};
  int keys = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(test::SourcePath("src"))) {
    const std::string text = file.is_regular_file() ? ReadFile(file).value() : "";
    if (text.find("ConfigKey<") == text.npos && text.find("ConfigSystem::Get") == text.npos) continue;
    for (std::sregex_iterator match(text.begin(), text.end(), use), end; match != end; ++match, ++keys) {
      const std::string type = match->length(1) ? match->str(1) : typeOfGetter.at(match->str(2));
      EXPECT_NO_THROW(ReadAs(type, match->str(3))) << match->str(3) << " in " << file;
    }
  }
  EXPECT_GE(keys, 150);
}

TEST_F(ConfigTest, TextsConvertStrictlyAndOnce) {
  EXPECT_THAT([] { ConfigSystem::GetInt({"a"}); }, ThrowsMessage<std::exception>(HasSubstr("not initalizde")));
  ConfigValueManager::Initialize(Set{{"a", " -12 "}, {"b", "12.0"}, {"c", "1,000.5"}, {"d", " True "}, {"e", "1"}});
  EXPECT_EQ(ConfigSystem::GetInt({"a"}), -12);
  EXPECT_EQ(ConfigSystem::GetFloat({"c"}), 1000.5f);
  EXPECT_TRUE(ConfigSystem::GetBool({"d"}));
  EXPECT_THAT([] { ConfigSystem::GetInt({"b"}); },
              ThrowsMessage<std::exception>("[Config System] b Failed to parse \"12.0\" to int!"));
  EXPECT_THAT([] { ConfigSystem::GetBool({"e"}); }, ThrowsMessage<std::exception>(HasSubstr("e  Failed to parse")));
  EXPECT_ANY_THROW(ConfigSystem::GetInt(ConfigKeys::SagaStartLevel)) << "packed values are not merged in";

  ConfigValueManager::SetParameters({{"a", "7"}});
  EXPECT_EQ(ConfigSystem::GetInt({"a"}), -12);
  EXPECT_EQ(ConfigSystem::GetString({"a"}), "7");
}

TEST_F(ConfigTest, AServedTextThatDoesNotConvertIsLoggedOnceAndThePackedValueServes) {
  ConfigValueManager::Initialize(Set{{"LevelFolder", "ninety"}});
  for (int read = 0; read < 2; ++read) EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::LevelFolder), 99);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LevelFolder Failed to parse \"ninety\" to int!")));
}

TEST_F(ConfigTest, FallsBackToTheStoredSetThenThePackedOne) {
  platform::Prefs().SetString("ConfigCache", R"([{"key":"a","value":"1"}])");
  ConfigValueManager::Initialize();
  EXPECT_EQ(ConfigValueManager::GetValuesJson(), R"({"a":"1"})");

  platform::Prefs().SetString("ConfigCache", R"([{"key":)");
  ConfigValueManager::Initialize();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Ignoring the stored configuration")));
  EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::SagaStartLevel), 5);

  platform::Prefs().DeleteKey("ConfigCache");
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
  blank.pop_back();
  EXPECT_FALSE(SDKKeyManager::ProcessSDKKeys(blank));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("key: BidFloorLowID"), HasSubstr("No Android value"),
                                        HasSubstr("No data found for key: TermsOfServiceURL")));
}

TEST_F(ConfigTest, AStoredFlagIsTrueOnlyAsOneAndAResetIsFinal) {
  const PersistedItem<bool> flag{"flag", true};
  EXPECT_TRUE(PersistenceManager::Get(flag));
  platform::Prefs().SetInt("flag", 2);
  EXPECT_FALSE(PersistenceManager::Get(flag));

  PersistenceManager::ResetAllData();
  EXPECT_TRUE(Application::IsQuitRequested());
  PersistenceManager::Set(flag, false);
  Relaunch();
  EXPECT_TRUE(PersistenceManager::Get(flag));
}

}  // namespace
}  // namespace lark
