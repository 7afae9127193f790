#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/url_opener.h"

namespace pf {

// Test double: records every address asked for and answers with the configured result.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override {
        urls_.emplace_back(url);
        return result_;
    }

    void setResult(bool result) { result_ = result; }
    const std::vector<std::string>& urls() const { return urls_; }

  private:
    std::vector<std::string> urls_;
    bool result_ = true;
};

}  // namespace pf
