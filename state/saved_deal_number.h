#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tf {

// The number of the saved game's deal, kept in a file of its own beside Save.json (whose
// fields stay as they are): {"deal": 1234}. It is believed only while the saved deck is that
// number's deal, so a file left over from another game, or none, just leaves the number
// unknown.
class SavedDealNumber {
  public:
    static constexpr const char* kFile = "/SaveDeal.json";

    static std::string toJson(int64_t number);
    // The number the text holds; 0 when it is not such a record or the number is out of range.
    static int64_t fromJson(std::string_view text);
};

}  // namespace tf
