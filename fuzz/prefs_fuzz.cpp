// The preference store on any file: what it cannot wholly read is set aside byte for byte,
// what it reads survives a write and a reload exactly, and what it writes it reads wholly.

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/store/prefs.h"
#include "platform/store/storage.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void broken(const char* what, const std::string& key = {}) {
    std::fprintf(stderr, "preference store: %s %s\n", what, key.c_str());
    std::abort();
}

const fs::path& folder() {
    // Memory, not the disk: every write is flushed to it.
    static const fs::path dir =
        fs::path("/dev/shm") / ("tenfold-fuzz-prefs-" + std::to_string(::getpid()));
    return dir;
}

bool same(const pf::Prefs& a, const pf::Prefs& b, const std::string& key) {
    if (a.hasKey(key) != b.hasKey(key)) return false;
    if (a.getInt(key, 7) != b.getInt(key, 7)) return false;
    return std::bit_cast<uint32_t>(a.getFloat(key, 7.f)) ==
           std::bit_cast<uint32_t>(b.getFloat(key, 7.f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder() / "prefs.json", std::ios::binary) << text;

    const pf::Storage storage(folder());
    pf::Prefs prefs(const_cast<pf::Storage*>(&storage));
    if (prefs.movedAside()) {
        if (storage.exists("prefs.json")) broken("a file set aside is still in place");
        if (storage.readText(prefs.movedAside()->filename()) != text)
            broken("the file set aside is not the file");
    }
    std::set<std::string> keys;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
        for (const auto& item : doc.items()) keys.insert(item.key());
    }

    // A few changes drawn from the input, non-finite floats among them.
    uint32_t bits = 0;
    std::memcpy(&bits, data, std::min<size_t>(size, sizeof bits));
    prefs.setInt("fuzz.int", static_cast<int>(bits));
    prefs.setFloat("fuzz.float", std::bit_cast<float>(bits));
    keys.insert({"fuzz.int", "fuzz.float"});
    if (!keys.empty()) prefs.deleteKey(*keys.begin());
    if (!prefs.flush()) broken("a write failed");

    const pf::Prefs back(const_cast<pf::Storage*>(&storage));
    if (back.movedAside()) broken("the store cannot wholly read its own file");
    for (const std::string& key : keys) {
        if (prefs.hasKey(key) && !std::isfinite(prefs.getFloat(key))) {
            if (back.hasKey(key)) broken("a non-finite float came back", key);
            continue;
        }
        if (!same(prefs, back, key)) broken("a value did not come back", key);
    }
    return 0;
}
