/*
 * Reads and writes one country code through the persisted item below, which both calls share; the
 * text is stored and returned as it is.
 */
#include "framework/config/country_helper.h"

#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {
namespace {

const PersistedItem<std::string> kCountryCode{"ISOCountryCode", ""};

}  // namespace

std::string CountryHelper::GetCountryCode() { return PersistenceManager::Get(kCountryCode); }

void CountryHelper::SetCountryCode(const std::string& code) { PersistenceManager::Set(kCountryCode, code); }

}  // namespace lark::inline framework
