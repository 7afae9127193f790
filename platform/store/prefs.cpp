/*
 * Keeps typed numbers in a map and mirrors them to one JSON file through Storage. Construction
 * calls reload(), which fills the map; the setters mark it dirty only when a value really changes,
 * and flush() writes the whole map in one atomic replacement. flushWhenDue() wraps flush() with a
 * retry timer built from failedWrites_, retryDelay_ and retryAt_, which a successful write resets
 * together.
 */
#include "platform/store/prefs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/std_compat.h"
#include "platform/store/storage.h"

namespace pf {

using nlohmann::json;

namespace {

// The unsigned test comes first because is_number_integer() is true for unsigned values too, and a
// huge one would wrap when read as int64. 2147483647 is accepted, 2147483648 gives nothing.
std::optional<int> readInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<float> readFloat(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Out of float range the conversion would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

// Int 1 and float 1.0 count as different, so changing only a key's type is still a change.
bool sameValue(const std::variant<int, float>& a, const std::variant<int, float>& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    // Bitwise, so that -0 replaces 0 and a NaN is not rewritten forever.
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

}  // namespace

Prefs::Prefs(Storage* storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {
    reload();
}

int Prefs::getInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

namespace {

// Returns whether the map changed, which the setters turn into dirty_, so setting a value that is
// already stored causes no write. The key is copied into a std::string only when it is new.
template <typename Map>
bool store(Map& values, std::string_view key, std::variant<int, float> value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
        return true;
    }
    if (sameValue(it->second, value)) return false;
    it->second = value;
    return true;
}

}  // namespace

void Prefs::setInt(std::string_view key, int value) {
    if (store(values_, key, value)) dirty_ = true;
}

void Prefs::setFloat(std::string_view key, float value) {
    if (store(values_, key, value)) dirty_ = true;
}

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::flush() {
    if (!dirty_) return true;
    if (!storage_) return false;
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = {{"i", *i}};
        } else if (const float f = std::get<float>(value); std::isfinite(f)) {
            // JSON has no infinity or NaN: a null in their place would not read back.
            doc[key] = {{"f", static_cast<double>(f)}};
        }
    }
    // Replacing bad UTF-8 in a key keeps dump() from throwing; such a key comes back altered.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!storage_->writeAtomic(fileName_, text)) {
        ++failedWrites_;
        lastWriteError_ = storage_->lastWriteError();
        // Successive failures give delays of 1, 2, 4, 8, 16, 32 and 64 seconds, then stay at 64.
        retryDelay_ =
            retryDelay_ <= 0.0 ? kFirstRetryDelay : std::min(2.0 * retryDelay_, kLongestRetryDelay);
        retryAt_.reset();  // flushWhenDue() counts the delay from when it sees the failure
        return false;
    }
    // Cleared only after the write succeeded, so a failure leaves the changes marked for the next
    // attempt.
    dirty_ = false;
    failedWrites_ = 0;
    lastWriteError_ = 0;
    retryDelay_ = 0.0;
    retryAt_.reset();
    return true;
}

bool Prefs::flushWhenDue(double now) {
    if (!dirty_) return true;
    if (failedWrites_ > 0) {
        // A direct call of flush() has no clock, so a failure there leaves retryAt_ empty and the
        // wait starts at the first poll.
        if (!retryAt_) retryAt_ = now + retryDelay_;
        if (now < *retryAt_) return true;
    }
    const bool ok = flush();
    // flush() has already updated retryDelay_: a first failure at 10 s sets the next attempt for
    // 11 s, and a failure at 11 s sets it for 13 s.
    if (!ok) retryAt_ = now + retryDelay_;
    return ok;
}

void Prefs::reload() {
    values_.clear();
    dirty_ = false;
    movedAside_.reset();
    if (!storage_) return;
    const auto path = storage_->resolve(fileName_);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return;
    const auto text = storage_->readText(fileName_);
    // An empty file holds nothing to keep.
    if (text && text->find_first_not_of(" \t\r\n") == std::string::npos) return;
    bool whole = false;
    if (text) {
        // With exceptions off, a syntax error yields a discarded value, which is not an object, so
        // `whole` stays false and the file is moved aside.
        const json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_object()) {
            whole = true;
            for (const auto& [key, entry] : doc.items()) {
                bool kept = false;
                if (entry.is_object() && entry.size() == 1) {
                    if (const auto i = entry.find("i"); i != entry.end()) {
                        if (const auto v = readInt(*i)) kept = values_.emplace(key, *v).second;
                    } else if (const auto f = entry.find("f"); f != entry.end()) {
                        if (const auto v = readFloat(*f)) kept = values_.emplace(key, *v).second;
                    }
                }
                // One rejected member, such as {"i": 2147483648} or one with both "i" and "f",
                // makes this false for good, yet the members after it are still loaded.
                whole = whole && kept;
            }
        }
    }
    // The next write would replace what could not be read: keep it for whoever wants it.
    if (!whole) movedAside_ = storage_->moveAside(fileName_, "unreadable");
}

}  // namespace pf
