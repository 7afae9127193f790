/*
 * Reads a tool's arguments in the constructor, overwriting the defaults the caller passed in, and
 * stops at the first one it can't accept. Callers look values up by name and must check ok()
 * before relying on them.
 */
#pragma once

#include <charconv>
#include <map>
#include <string>
#include <string_view>

// The command lines of the solver's tools: "--name NUMBER" options and "--mixed".
class NumberOptions {
  public:
    // Options not named in `values` (with their defaults) are refused.
    NumberOptions(int argc, char** argv, std::map<std::string, long long> values)
        : values_(std::move(values)) {
        for (int i = 1; i < argc && ok_; ++i) {
            const std::string a = argv[i];
            if (a == "--mixed") {
                mixed_ = true;
                continue;
            }
            auto it = a.rfind("--", 0) == 0 ? values_.find(a.substr(2)) : values_.end();
            // The tests run left to right, so an unknown name is never dereferenced and a missing
            // number is never read.
            ok_ = it != values_.end() && i + 1 < argc && read(argv[++i], it->second);
        }
    }

    bool ok() const { return ok_; }
    bool mixed() const { return mixed_; }
    long long operator[](const std::string& name) const { return values_.at(name); }

  private:
    static bool read(std::string_view t, long long& out) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole text has to be a number: "12x" and an empty string are refused.
        return ec == std::errc{} && end == t.data() + t.size();
    }

    std::map<std::string, long long> values_;
    bool mixed_ = false;
    bool ok_ = true;
};
