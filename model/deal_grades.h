#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

#include "model/deal_grader.h"
#include "platform/core/std_compat.h"

namespace tf::model {

// The grades of numbered deals, remembered: grading takes a few milliseconds, too long for the
// frame on which a window opens and names the deal's grade. ahead() grades a deal on a thread
// of its own as soon as it is dealt, so that the window finds the grade waiting.
class DealGrades {
  public:
    static constexpr size_t kRemembered = 32;

    DealGrades() = default;
    ~DealGrades();
    DealGrades(const DealGrades&) = delete;
    DealGrades& operator=(const DealGrades&) = delete;

    // The one the game shares.
    static DealGrades& shared();

    // The grade of deal `number` at `level` (1 to 3) under the mixed-suits switch: remembered,
    // or graded now. Nothing for a number or level that is no deal.
    std::optional<DealGrader::Result> of(int64_t number, int level, bool mixedSuit);
    // Remembered only; never grades.
    std::optional<DealGrader::Result> find(int64_t number, int level, bool mixedSuit) const;
    // Grades the deal on a thread unless it is remembered; a grading still running ends first.
    void ahead(int64_t number, int level, bool mixedSuit);
    // Waits for the grading ahead to end.
    void wait();

  private:
    struct Entry {
        int64_t number = 0;
        int level = 0;
        bool mixedSuit = false;
        DealGrader::Result result;
    };
    std::optional<DealGrader::Result> findLocked(int64_t number, int level, bool mixedSuit) const;
    void remember(int64_t number, int level, bool mixedSuit, const DealGrader::Result& r);

    mutable std::mutex mutex_;
    std::array<Entry, kRemembered> entries_{};
    size_t next_ = 0;
    std::jthread thread_;
};

}  // namespace tf::model
