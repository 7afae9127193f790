#pragma once

#include <functional>

namespace pf {
class Node;
}

namespace tf {

// Callback of cards and columns: receives the node on which the event happened.
using Del = std::function<void(pf::Node*)>;

}  // namespace tf
