/*
 * Runs a test store whose account lives in a JSON file of its own, so orders outlast a run of the
 * app. Initialize opens a connection, BeginFrame answers it, and from the next frame on BeginFrame
 * hands over the unconfirmed orders. Purchase ends in Charge, Decline or Defer; Charge only writes
 * the order to the account, and DeliverOrders is what tells the listener. Confirm removes the
 * order, which ends its delivery in later connections. The account is saved after each change to
 * it.
 */
#include "platform/desktop/desktop_billing.h"

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "platform/files.h"

namespace lark::platform {
namespace {

// Starts from the defaults and takes over a stored value only if its type matches, so a missing or
// damaged file still gives a complete account. The 0u matters: the JSON parser reads a whole
// number without a sign as unsigned, and a plain 0 would be signed and never match a stored count.
// Keys unknown here are dropped.
Json AccountFrom(const Json& stored) {
  Json account = {
      {"orders", 0u}, {"unconfirmed", Json::object()}, {"pending", Json::array()}, {"subscriptions", Json::object()}};
  for (auto& [key, value] : account.items()) {
    if (stored.contains(key) && stored.at(key).type() == value.type()) value = stored.at(key);
  }
  return account;
}

}  // namespace

DesktopBilling::DesktopBilling(const std::filesystem::path& stateFolder, const WallClock& clock)
    : _accountPath(stateFolder / "store.json"),
      _clock(clock),
      _shelf(Assets::ReadJson("data/TestStore.json")),
      _account(AccountFrom(ReadRecord(_accountPath))) {}

void DesktopBilling::Initialize(const std::string& store, const std::vector<ProductDefinition>& products,
                                BillingListener listener) {
  // Replaces any earlier connection, so the set of delivered orders starts empty and unconfirmed
  // ones are delivered again.
  _connection = Connection{store, std::move(listener), {}};
  for (const ProductDefinition& product : products) _connection->products.insert(product.id);
}

std::optional<Product> DesktopBilling::FindProduct(const std::string& id) const {
  // A product is found only once the store is ready, and only if the app registered it and the
  // shelf has it. An unavailable one is still found, with its flag set to false.
  if (!_connection || !_connection->ready || !_connection->products.contains(id) || !_shelf.contains(id)) return {};
  return Product{.id = id,
                 .availableToPurchase = !_unavailable.contains(id),
                 .localizedPrice = _shelf.at(id).at("price"),
                 .isoCurrencyCode = _currency};
}

void DesktopBilling::Purchase(const std::string& id) {
  const std::optional<Product> product = FindProduct(id);
  Require(product && _outcome != Outcome::error, "The test store cannot sell {}", id);
  // Price and outcome are captured now, so a script that runs before the delayed call does not
  // alter a purchase already under way.
  Later([this, id, price = product->localizedPrice + " " + _currency, outcome = _outcome] {
    if (outcome == Outcome::buy) return Charge(id);
    if (outcome == Outcome::fail) return Decline(id, _failure);
    if (outcome == Outcome::defer) return Defer(id);
    showSheet(_shelf.at(id).at("title"), price, [this, id](bool bought) {
      bought ? Charge(id) : Decline(id, {"UserCancelled", "The purchase was cancelled"});
    });
  });
}

void DesktopBilling::Charge(const std::string& id) {
  const unsigned order = _account["orders"].get<unsigned>() + 1;
  const std::int64_t now = _clock.UtcNow().UnixSeconds();
  // The count only grows, even as orders are confirmed, so two orders in the same second get
  // different transaction ids. With 3 orders so far, the next id ends in "-4".
  _account["orders"] = order;
  // With the time in it, an account that starts afresh repeats no transaction that the app remembers.
  _account["unconfirmed"][fmt::format("TEST.{}-{}", now, order)] = id;
  // Only products with a nonzero "days" are subscriptions. Bought at 1749031200 for 7 days, one
  // expires at 1749031200 + 604800 = 1749636000. Buying it again counts from now and overwrites
  // the old expiry.
  if (const int days = _shelf.at(id).value("days", 0)) {
    _account["subscriptions"][id] = now + TimeSpan::FromDays(days).WholeSeconds();
  }
  SaveAccount();
}

void DesktopBilling::Decline(const std::string& id, const PurchaseFailure& failure) {
  Later([this, id, failure] {
    // Looked up again because the connection may have ended since the purchase; then there is no
    // listener left to tell.
    if (const auto product = FindProduct(id)) Call(_connection->listener.onPurchaseFailed, *product, failure);
  });
}

void DesktopBilling::Defer(const std::string& id) {
  _account["pending"].push_back(id);
  SaveAccount();
  Call(_connection->listener.onPurchaseDeferred, FindProduct(id).value());
}

void DesktopBilling::ResolvePending(bool approved) {
  // The exchange empties the list before the loop, so the loop runs over a list of its own and the
  // save inside Charge already writes the account without the pending orders.
  for (const std::string id : std::exchange(_account["pending"], Json::array())) {
    approved ? Charge(id) : Decline(id, _failure);
  }
  // Needed when each order was declined, since Decline does not save.
  SaveAccount();
}

void DesktopBilling::Confirm(const std::string& transactionId) {
  // When confirmations are lost the order stays in the account, so the next connection delivers it
  // again. An unknown id erases nothing and causes no write.
  if (!_losesConfirmations && _account["unconfirmed"].erase(transactionId) > 0) SaveAccount();
}

std::vector<SubscriptionTerm> DesktopBilling::Subscriptions() const {
  std::vector<SubscriptionTerm> terms;
  for (const auto& [id, expiry] : _account.at("subscriptions").items()) terms.push_back({id, expiry});
  return terms;
}

void DesktopBilling::EndRun(bool) { _connection.reset(); }

void DesktopBilling::BeginFrame() {
  if (!_connection) return;
  if (_connection->ready) return DeliverOrders();
  // While the script is silent the connection stays unanswered, so a later change to "ready" or
  // "fail" still takes effect. Once answered with a failure, it stays closed until the next
  // Initialize.
  if (_connection->answered || _start == Start::silent) return;
  _connection->answered = true;
  if (_start == Start::fail) return Call(_connection->listener.onInitializeFailed, "PurchasingUnavailable");
  // Set before the call, so that the listener can already find products and purchase from inside
  // it.
  _connection->ready = true;
  Call(_connection->listener.onInitialized);
}

// Must agree with BeginFrame: work that it would do but that is not announced here could be
// skipped over.
Due DesktopBilling::NextDue() const {
  if (!_connection) return Due::Never();
  if (!_connection->ready) return _connection->answered || _start == Start::silent ? Due::Never() : Due::NextFrame();
  // The account is const here, and operator[] on a const JSON object requires the key to exist,
  // hence find.
  const auto unconfirmed = _account.find("unconfirmed");
  if (unconfirmed == _account.end()) return Due::Never();
  for (const auto& [transactionId, id] : unconfirmed->items()) {
    // As DeliverOrders: one that the shelf lacks waits without work.
    if (!_connection->delivered.contains(transactionId) && FindProduct(id.get<std::string>())) return Due::NextFrame();
  }
  return Due::Never();
}

void DesktopBilling::DeliverOrders() {
  if (_account["unconfirmed"].empty()) return;
  // A copy, because the listener may call Confirm, which erases from the account during the loop.
  const Json orders = _account["unconfirmed"];
  for (const auto& [transactionId, id] : orders.items()) {
    std::optional<Product> product = FindProduct(id);
    // The insert both tests and marks: an order goes out once per connection. The product is
    // checked first, so an order whose product cannot be found yet is not marked as delivered.
    if (!product || !_connection->delivered.insert(transactionId).second) continue;
    product->transactionId = transactionId;
    product->receipt = _receipt.value_or(MakeReceipt(transactionId));
    Call(_connection->listener.onPurchased, *product);
  }
}

std::string DesktopBilling::MakeReceipt(const std::string& transactionId) const {
  // The receipt nests JSON as text: the order is dumped into the payload's "json", and the payload
  // is dumped into "Payload". A reader has to parse three times to reach "orderId".
  const Json order = {{"orderId", transactionId}};
  const Json payload = {{"json", order.dump()}};
  return Json{{"Store", _connection->store}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}.dump();
}

void DesktopBilling::SaveAccount() {
  try {
    ReplaceFile(_accountPath, _account.dump(2));
  } catch (const std::exception& error) {
    // A failed write is reported and not thrown, so the purchase goes on with the account in
    // memory.
    ReportTrouble(fmt::format("Failed to store the test store's account: {}", error.what()));
  }
}

void DesktopBilling::Script(ScriptKeys& keys) {
  keys.ReadEnum("start", _start);
  keys.ReadEnum("outcome", _outcome);
  keys.Read("fail_reason", _failure.reason);
  keys.Read("fail_message", _failure.message);
  keys.Read("currency", _currency);
  keys.Read("unavailable", _unavailable);
  keys.Read("loses_confirmations", _losesConfirmations);
  if (std::string receipt; keys.Read("receipt", receipt)) _receipt = receipt;
  if (std::map<std::string, std::string> prices; keys.Read("prices", prices)) {
    // Changes the shelf in memory only. An id that the shelf lacks throws.
    for (const auto& [id, price] : prices) _shelf.at(id)["price"] = price;
  }
  // Read last, so a decline uses the failure reason and message given in the same script.
  if (bool approved = false; keys.Read("approve_pending", approved)) ResolvePending(approved);
}

Json DesktopBilling::Report() {
  Json report = _account;
  report["ready"] = _connection && _connection->ready;
  return report;
}

}  // namespace lark::platform
