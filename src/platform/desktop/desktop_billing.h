#pragma once

#include <filesystem>
#include <map>
#include <set>

#include "platform/billing.h"
#include "platform/clock.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

// A store that charges nothing. Its products are those of assets/data/TestStore.json. Like a real one it keeps its
// orders where the app cannot wipe them, and delivers each again after every start until it is confirmed.
class DesktopBilling final : public BillingService, public StandIn {
 public:
  // The sheet is made of the game's widgets, which lie above this layer. It reports whether the player bought.
  using Sheet = std::function<void(const std::string& title, const std::string& price, std::function<void(bool)>)>;

  DesktopBilling(const std::filesystem::path& stateFolder, const WallClock& clock);

  void Initialize(const std::string& store, const std::vector<ProductDefinition>& products,
                  BillingListener listener) override;
  std::optional<Product> FindProduct(const std::string& id) const override;
  void Purchase(const std::string& id) override;
  void Confirm(const std::string& transactionId) override;
  std::vector<SubscriptionTerm> Subscriptions() const override;

  void EndRun(bool killed) override;
  void BeginFrame() override;
  Due NextDue() const override;
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  Sheet showSheet;

 private:
  enum class Start { ready, fail, silent };
  enum class Outcome { ask, buy, fail, defer, error };

  void Charge(const std::string& id);
  void Decline(const std::string& id, const PurchaseFailure& failure);
  void Defer(const std::string& id);
  void ResolvePending(bool approved);
  void DeliverOrders();
  std::string MakeReceipt(const std::string& transactionId) const;
  void SaveAccount();

  const std::filesystem::path _accountPath;
  const WallClock& _clock;
  Json _shelf;    // by product: "title", "price", and a subscription's "days"
  Json _account;  // "orders" made so far, "unconfirmed", "pending", "subscriptions"

  // The script.
  Start _start = Start::ready;
  Outcome _outcome = Outcome::ask;
  PurchaseFailure _failure{"PaymentDeclined", "The test store declined the payment"};
  std::string _currency = "USD";
  std::set<std::string> _unavailable;
  std::optional<std::string> _receipt;
  bool _losesConfirmations = false;

  struct Connection {
    std::string store;
    BillingListener listener;
    std::set<std::string> products;
    std::set<std::string> delivered = {};
    bool answered = false;
    bool ready = false;
  };
  std::optional<Connection> _connection;
};

}  // namespace lark::platform
