// The saved-game reader and writer: whatever text the reader takes, the record it gives is
// written as a text the reader takes again, to the same record, and the consistency check
// gives the same answer for both.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "table/game_save.h"
#include "tests/support/save_round_trip.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "saved game round trip: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<tf::GameSave> read = tf::GameSave::fromJson(text);
    if (!read) return 0;
    const bool consistent = read->isConsistent();
    const std::string written = read->toJson();
    const std::optional<tf::GameSave> again = tf::GameSave::fromJson(written);
    if (!again) broken("the reader refuses what the writer wrote");
    if (again->toJson() != written) broken("written twice, the texts differ");
    if (again->isConsistent() != consistent) broken("the check changes its mind after a write");
    if (const std::string d = tf::SaveRoundTrip::difference(*read, *again); !d.empty())
        broken("written and read back, another game:", d);
    return 0;
}
