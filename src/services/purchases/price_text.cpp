/*
 * Turns a store product into the price text shown to the player, by swapping in the device's
 * decimal mark and then looking the currency up in a fixed table.
 */
#include "services/purchases/price_text.h"

#include <algorithm>

#include "platform/device.h"

namespace lark::services {
namespace {

struct Currency {
  std::string_view code;
  const char* before;
  const char* after;
};

// Any space belongs to the sign, as in " kr".
constexpr Currency kCurrencies[] = {
    {"USD", "$", ""}, {"EUR", "€", ""}, {"GBP", "£", ""},    {"CAD", "$", ""},   {"AUD", "$", ""},
    {"NZD", "$", ""}, {"JPY", "¥", ""}, {"KRW", "₩", ""},    {"CHF", "₣", ""},   {"ILS", "₪", ""},
    {"TRY", "₺", ""}, {"RUB", "", "₽"}, {"DKK", "", " kr."}, {"SEK", "", " kr"}, {"NOK", "", " kr"},
};

}  // namespace

std::string FormatPrice(const platform::Product& product) {
  std::string number = product.localizedPrice;
  // A price without a point stays as it is: "500" in JPY becomes "¥500".
  if (const std::size_t point = number.find('.'); point != number.npos) {
    number.replace(point, 1, platform::Device().Facts().decimalMark);
  }
  // An unlisted code yields the end pointer, which must not be read.
  const auto* currency = std::ranges::find(kCurrencies, product.isoCurrencyCode, &Currency::code);
  return currency == std::end(kCurrencies) ? number : currency->before + number + currency->after;
}

}  // namespace lark::services
