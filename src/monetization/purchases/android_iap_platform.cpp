/*
 * Connects the shared purchase logic to Google Play billing. Initialize registers the products of
 * all catalogue versions and the store's callbacks; once the store is ready, the subscriptions are
 * read and reported. A delivered purchase is noted by its transaction, granted if it is new, and
 * confirmed after the preferences are saved.
 */
#include "monetization/purchases/android_iap_platform.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/time/date_time_utils.h"
#include "monetization/purchases/purchase_adapters.h"
#include "platform/preferences.h"

namespace lark::monetization {
namespace {

constexpr float kStoreTimeoutSeconds = 5;

// A confirmation can get lost, so a transaction is remembered well past it.
constexpr std::size_t kRememberedTransactions = 100;
const PersistedItem<std::string> kGrantedTransactions{"iap_granted_transactions", "[]"};

// False when it was noted before.
bool NoteTransaction(const std::string& transactionId) {
  Json granted = ReadStoredJson(kGrantedTransactions);
  if (std::find(granted.begin(), granted.end(), transactionId) != granted.end()) return false;
  // At 100 entries the oldest, at the front, makes room for the new one, so the list stays at 100.
  if (granted.size() >= kRememberedTransactions) granted.erase(0);
  granted.push_back(transactionId);
  PersistenceManager::Set(kGrantedTransactions, granted.dump());
  return true;
}

std::vector<platform::ProductDefinition> ListProducts() {
  std::vector<platform::ProductDefinition> products;
  for (const IAPData& version : IAPHelper::AllData()) {
    for (const IAPDataItem& item : version.items) {
      const std::string id = item.GetNameWithPrefix();
      // Versions can share a product, and the store is given each id once, with the type from the
      // first version that lists it.
      if (!std::ranges::count(products, id, &platform::ProductDefinition::id))
        products.push_back({id, item.productType});
    }
  }
  return products;
}

}  // namespace

void AndroidIAPPlatform::Initialize(const Action& done) {
  // Startup goes on after 5 seconds even if the store stays silent. A later answer calls done
  // again, so done has to bear more than one call.
  DelayUnscaled(this, kStoreTimeoutSeconds, done).Lasting();
  const auto onInitialized = [this, done] {
    Guard([this] { OnInitialized(); });
    done();
  };
  const auto onInitializeFailed = [done](const std::string& reason) {
    Log::Warn("The store is not available: {}", reason);
    done();
  };
  platform::Billing().Initialize(
      "GooglePlay", ListProducts(),
      {.onInitialized = Bind(onInitialized),
       .onInitializeFailed = onInitializeFailed,
       .onPurchased = Bind(&AndroidIAPPlatform::OnPurchased),
       .onPurchaseFailed = Bind(&AndroidIAPPlatform::ProcessPurchaseFailed),
       .onPurchaseDeferred = Bind([this](const platform::Product&) { ShowPendingScreen(); })});
}

void AndroidIAPPlatform::OnInitialized() {
  _isReady = true;
  ReadTermEnds();
  const std::int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
  std::vector<std::pair<IAPItemType, int>> terms;
  for (const auto& [productId, expiryTime] : platform::Billing().Subscriptions()) {
    if (const IAPDataItem* item = FindItemOfAnyVersion(productId)) {
      // A term counts up to now at most: with now at 1500, an expiry of 1000 gives 1000 and an
      // expiry of 2000 gives 1500.
      terms.emplace_back(item->enumValue, static_cast<int>(std::min(now, expiryTime)));
    }
  }
  Call(SubscriptionAdapter::Get().processSubscriptionsOnInit, terms);
}

void AndroidIAPPlatform::OnPurchased(const platform::Product& product) {
  const IAPDataItem* item = FindItemOfAnyVersion(product.id);
  // Left unconfirmed, for a build that knows it.
  if (!item) return Log::Error("The store delivered the unknown product {}", product.id);
  if (NoteTransaction(product.transactionId)) ProcessItemBought(product, *item);
  // A repeated delivery skips the grant but is confirmed too, or the store would go on delivering
  // it. Confirming waits for the save, so that a crash in between leads to a new delivery and not
  // to a lost purchase.
  platform::Prefs().SaveThen([transactionId = product.transactionId] { platform::Billing().Confirm(transactionId); });
}

}  // namespace lark::monetization
