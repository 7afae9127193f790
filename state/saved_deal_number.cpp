/*
 * Converts the list of recent deal numbers to and from JSON and puts a new number at its front.
 * Both directions drop what model::Deck::validNumber refuses, so such a number neither enters the
 * text nor comes back from it.
 */
#include "state/saved_deal_number.h"

#include <nlohmann/json.hpp>

#include "model/deck.h"

namespace tf {

std::string SavedDealNumber::toJson(const std::vector<int64_t>& numbers) {
    nlohmann::json list = nlohmann::json::array();
    for (const int64_t n : numbers) {
        if (model::Deck::validNumber(n)) list.push_back(n);
    }
    return nlohmann::json{{"deals", list}}.dump();
}

std::vector<int64_t> SavedDealNumber::fromJson(std::string_view text) {
    std::vector<int64_t> out;
    // With exceptions off, malformed text gives a discarded value, which is no object, so the
    // result is empty.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return out;
    const auto it = j.find("deals");
    if (it == j.end() || !it->is_array()) return out;
    for (const nlohmann::json& e : *it) {
        if (e.is_number_integer() && model::Deck::validNumber(e.get<int64_t>()) &&
            out.size() < kKept)
            out.push_back(e.get<int64_t>());
    }
    return out;
}

std::vector<int64_t> SavedDealNumber::withFirst(int64_t number,
                                                const std::vector<int64_t>& numbers) {
    // 7 put before {5, 7, 3, 2, 1} gives {7, 5, 3, 2}: the second 7 is skipped and 1 no longer
    // fits.
    std::vector<int64_t> out{number};
    for (const int64_t n : numbers) {
        if (n != number && out.size() < kKept) out.push_back(n);
    }
    return out;
}

}  // namespace tf
