#include "state/saved_deal_number.h"

#include <nlohmann/json.hpp>

#include "model/deck.h"

namespace tf {

std::string SavedDealNumber::toJson(int64_t number) {
    nlohmann::json j;
    j["deal"] = model::Deck::validNumber(number) ? nlohmann::json(number) : nlohmann::json();
    return j.dump();
}

int64_t SavedDealNumber::fromJson(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return 0;
    const auto it = j.find("deal");
    if (it == j.end() || !it->is_number_integer()) return 0;
    const int64_t n = it->get<int64_t>();
    return model::Deck::validNumber(n) ? n : 0;
}

}  // namespace tf
