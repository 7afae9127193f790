#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The numbers of the deals of the last few games, most recent first, kept in a file of their
// own beside Save.json (whose fields stay as they are): {"deals": [1234, 98]}. A number is
// believed only for the saved deck it deals, so the file serves the saved game whichever it
// is (the one written on leaving, or the recovery journal a crash made it), and a game none of
// them deals just has no number.
class SavedDealNumber {
  public:
    static constexpr const char* kFile = "/SaveDeal.json";
    static constexpr size_t kKept = 4;

    static std::string toJson(const std::vector<int64_t>& numbers);
    // The numbers the text holds, in range; none when it is not such a record.
    static std::vector<int64_t> fromJson(std::string_view text);
    // `number` first, then the others it does not repeat, at most kKept.
    static std::vector<int64_t> withFirst(int64_t number, const std::vector<int64_t>& numbers);
};

}  // namespace tf
