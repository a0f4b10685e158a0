#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace lark::platform {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  std::string id;
  bool availableToPurchase = false;
  // A decimal with a point, kept as text so that "4.90" keeps its digits.
  std::string localizedPrice;
  std::string isoCurrencyCode;
  // These two only in the report of a purchase. Every delivery of one purchase has the same transaction.
  std::string transactionId;
  std::string receipt;
};

struct PurchaseFailure {
  std::string reason;  // such as "UserCancelled"
  std::string message;
};

// A subscription that the account has bought, running or not.
struct SubscriptionTerm {
  std::string productId;
  std::int64_t expiryTime = 0;  // Unix seconds, perhaps past
};

// Each is called on the main thread, and never inside a call to the store.
struct BillingListener {
  std::function<void()> onInitialized;
  std::function<void(const std::string& reason)> onInitializeFailed;
  // Comes again after every start until the purchase is confirmed.
  std::function<void(const Product&)> onPurchased;
  std::function<void(const Product&, const PurchaseFailure&)> onPurchaseFailed;
  // The payment awaits approval. One of the two above follows, perhaps in a later app run.
  std::function<void(const Product&)> onPurchaseDeferred;
};

// The app store's billing service.
class BillingService {
 public:
  virtual ~BillingService() = default;

  // The listener is kept until the app run ends. An absent store may never answer.
  virtual void Initialize(const std::string& store, const std::vector<ProductDefinition>& products,
                          BillingListener listener) = 0;
  virtual std::optional<Product> FindProduct(const std::string& id) const = 0;
  virtual void Purchase(const std::string& id) = 0;
  // Says that the goods are safely with the player. It can get lost on its way.
  virtual void Confirm(const std::string& transactionId) = 0;
  // With those that have ended, so that the periods they ran for can still be paid.
  virtual std::vector<SubscriptionTerm> Subscriptions() const = 0;
};

inline BillingService& Billing() { return Services::Get<BillingService>(); }

}  // namespace lark::platform
