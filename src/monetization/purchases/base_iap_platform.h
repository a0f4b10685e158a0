// The game's side of a purchase, whatever the store: the purchases in flight, their grants and their answers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/node.h"
#include "monetization/purchases/iap_helper.h"

namespace lark::monetization {

// On the template "IAPManager".
class IAPPlatformContainer : public Component {
 public:
  explicit IAPPlatformContainer(Node& purchaseCanvas) : purchaseCanvas(purchaseCanvas) {}

  // Covers the screen while a purchase is open.
  Node& purchaseCanvas;
};

class BaseIAPPlatform : public Component {
 public:
  void SetPurchaseCanvas(Node& canvas) { _purchaseCanvas = canvas; }

  void StartPurchase(IAPItemType type, const std::string& source, const IAPHelper::OnComplete& onComplete,
                     Parameters additionalParameters);
  std::string GetPriceString(IAPItemType type) const;

 protected:
  // In the catalogue in use, else in any other version; null when none has it.
  static const IAPDataItem* FindItemOfAnyVersion(const std::string& productId);

  // No error stops these two short of their answer.
  void ProcessItemBought(const platform::Product& product, const IAPDataItem& item);
  void ProcessPurchaseFailed(const platform::Product& product, const platform::PurchaseFailure& failure);
  // The purchase stays in flight.
  void ShowPendingScreen();
  // Asks the store when the term of each subscription ends.
  void ReadTermEnds();

  bool _isReady = false;

 private:
  static void Grant(const IAPTrack& track);
  static void ProcessInventoryRewards(const IAPTrack& track);

  void Open(const IAPTrack& track);
  IAPTrack TakeTrack(const platform::Product& product);
  void ActivatePurchaseCanvas();
  void DeactivatePurchaseCanvas();

  std::map<std::string, IAPTrack> _inFlight;  // by store identifier
  // The store's last word, by store identifier. A purchase replaces the product's term there, so the end of the term
  // that it replaces is known only from before.
  std::map<std::string, std::int64_t> _termEnds;
  Ref<Node> _purchaseCanvas;
};

}  // namespace lark::monetization
