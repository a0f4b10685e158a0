#pragma once

namespace lark::inline engine {
class Node;
}

namespace lark::services {

// The template "IAPManager": a veil with a spinner, which takes every touch while a purchase is open.
void BuildIAPManager(Node& root);

}  // namespace lark::services
