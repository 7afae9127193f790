/*
 * Makes a randomly named folder under the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "bench/temp_dir.h"

#include <random>
#include <stdexcept>
#include <string>

namespace tf::bench {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() / ("tenfold-bench-" + std::to_string(rd()));
        std::error_code ec;
        // False for a folder that already exists, so another name is drawn rather than sharing it.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tf::bench
