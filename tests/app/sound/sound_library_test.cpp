/*
 * Measures the synthesised sounds from their samples. The helpers turn interleaved 16-bit samples
 * into numbers from -1 to 1 and reduce them to loudness, offset, crossing rate and edge level; the
 * tests hold those figures against bounds for effects, loops and music. One shared library serves
 * the tests, so they only read from it. The repeatability test alone builds a second library, to
 * compare with the shared one.
 */
#include "app/content/sound/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tf::sound::SoundLibrary;

// The magnitude of the lowest 16-bit sample: -32768 becomes exactly -1, while 32767 stays just
// below 1.
constexpr double kFullScale = 32768.0;

// Synthesis takes a moment: every test shares one library.
SoundLibrary& library() {
    // Built on the first call and kept until the program ends, so a test run by itself also pays
    // for building it.
    static SoundLibrary shared;
    return shared;
}

// One channel of a clip, as floats in [-1, 1).
std::vector<double> channel(const pf::AudioClip& clip, int c) {
    std::vector<double> out;
    out.reserve(clip.frames());
    for (size_t i = 0; i < clip.frames(); ++i)
        out.push_back(clip.samples()[i * size_t(clip.channels()) + size_t(c)] / kFullScale);
    return out;
}

double dbfs(double v) {
    // The floor keeps the logarithm finite: complete silence reads as -180 dB instead of minus
    // infinity.
    return 20.0 * std::log10(std::max(v, 1e-9));
}

double peak(const pf::AudioClip& clip) {
    int p = 0;
    // The magnitude is taken as an int because 32768, from the lowest sample, does not fit in 16
    // bits.
    for (int16_t s : clip.samples()) p = std::max(p, std::abs(int(s)));
    return p / kFullScale;
}

// Covers x[from] up to, but not including, x[to]; an empty range gives 0 instead of dividing by
// zero.
double rms(const std::vector<double>& x, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Averages the channels together. The clip must hold samples, since the sum is divided by their
// count.
double mean(const pf::AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples()) sum += s;
    return sum / double(clip.samples().size()) / kFullScale;
}

// Zero crossings per second between two fractions of the clip: follows the pitch of a tone and
// the brightness of noise.
double crossingRate(const pf::AudioClip& clip, double from, double to) {
    const std::vector<double> x = channel(clip, 0);
    const size_t a = size_t(from * double(x.size())), b = size_t(to * double(x.size()));
    int crossings = 0;
    // Zero counts as positive, so falling just to zero is no crossing. A pure tone crosses twice
    // per cycle: 440 Hz reads as about 880.
    for (size_t i = a + 1; i < b; ++i) crossings += (x[i] >= 0) != (x[i - 1] >= 0);
    return crossings * clip.sampleRate() / double(b - a);
}

void expectEdgesSilent(const pf::AudioClip& clip) {
    for (int c = 0; c < clip.channels(); ++c) {
        const std::vector<double> x = channel(clip, c);
        // The limit of 0.01 is about 328 steps of 32768. The first and last samples must exist, so
        // callers pass a clip that is not empty.
        EXPECT_LE(std::fabs(x.front()), 0.01) << clip.name() << " starts with a click";
        EXPECT_LE(std::fabs(x.back()), 0.01) << clip.name() << " ends with a click";
    }
}

// One clip and the range its length may lie in, both ends included.
struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

class EffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, IsAShortCleanSoundAtEffectLevel) {
    const EffectCase& e = GetParam();
    const pf::AudioClip& clip = library().clip(e.name);
    EXPECT_EQ(clip.name(), e.name);
    EXPECT_EQ(clip.sampleRate(), 44100);
    // Fatal, because the mean and the edge checks below need at least one sample.
    ASSERT_GT(clip.frames(), 0u);
    EXPECT_GE(clip.length(), e.minSeconds);
    EXPECT_LE(clip.length(), e.maxSeconds);
    // About -3 dBFS at the loudest, so nothing reaches full scale.
    EXPECT_NEAR(dbfs(peak(clip)), -3.0, 0.5);
    EXPECT_LT(std::fabs(mean(clip)), 0.002) << "DC offset";
    expectEdgesSilent(clip);
}

// The clip's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    EveryClip, EffectTest,
    ::testing::Values(EffectCase{"click", 0.02, 0.15}, EffectCase{"hint", 0.3, 1.2},
                      EffectCase{"hint2", 0.3, 1.2}, EffectCase{"Error", 0.1, 0.6},
                      EffectCase{"PopupIn", 0.15, 0.5}, EffectCase{"PopupOut", 0.15, 0.5},
                      EffectCase{"cardClick", 0.02, 0.15}, EffectCase{"shuffle", 0.5, 1.0},
                      EffectCase{"shuffle2", 0.5, 1.0}, EffectCase{"FireWorks", 3.0, 4.0},
                      EffectCase{"RowComplete", 0.3, 0.999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundLibrary, NamesEveryClipItOffers) {
    for (std::string_view name : SoundLibrary::kClipNames)
        EXPECT_EQ(library().clip(name).name(), name);
}

// Played on repeat while cards fly: the end must run into the start as smoothly as anywhere
// else, with no jump and no gap that would tick or pulse once per loop.
TEST(SoundLibrary, LoopingClipsJoinSeamlessly) {
    for (const char* name : {"shuffle", "shuffle2"}) {
        SCOPED_TRACE(name);
        const pf::AudioClip& clip = library().clip(name);
        const std::vector<double> x = channel(clip, 0);
        const size_t n = x.size();
        // The steepest step inside the clip is the yardstick for the join: if it is 0.2, the last
        // and first samples may differ by at most 0.01.
        double largestStep = 0;
        for (size_t i = 1; i < n; ++i)
            largestStep = std::max(largestStep, std::fabs(x[i] - x[i - 1]));
        EXPECT_LE(std::fabs(x.front() - x.back()), 0.05 * largestStep);

        // Energy in a window across the join against the windows inside the clip.
        const size_t w = size_t(0.06 * clip.sampleRate());
        // Indices wrap round, so the window starting at n - w / 2 takes its first half from the
        // tail and its second from the head.
        auto energy = [&](size_t first) {
            double sum = 0;
            for (size_t j = 0; j < w; ++j) sum += x[(first + j) % n] * x[(first + j) % n];
            return sum;
        };
        std::vector<double> inside;
        // The windows overlap by three quarters: at 44100 Hz they are 2646 samples wide and start
        // 661 apart.
        for (size_t first = 0; first + w <= n; first += w / 4) inside.push_back(energy(first));
        // The median keeps a few loud or quiet windows from setting the standard. A quarter of its
        // energy corresponds to half its amplitude.
        std::nth_element(inside.begin(), inside.begin() + std::ptrdiff_t(inside.size() / 2),
                         inside.end());
        EXPECT_GT(energy(n - w / 2), 0.25 * inside[inside.size() / 2]) << "a gap at the join";
    }
}

enum class Direction { Rising, Falling };

struct MotionCase {
    const char* name;
    Direction direction;
};

TEST(SoundLibrary, ChimesAndWhooshesMoveTheWayTheirNamesSay) {
    const MotionCase cases[] = {{"hint2", Direction::Rising},
                                {"RowComplete", Direction::Rising},
                                {"PopupIn", Direction::Rising},
                                {"PopupOut", Direction::Falling}};
    for (const MotionCase& m : cases) {
        const pf::AudioClip& clip = library().clip(m.name);
        // The two windows are fractions of each clip, so clips of different lengths compare alike.
        // With 1000 crossings per second early on, a rising clip needs more than 1150 later and a
        // falling one fewer than about 870.
        const double early = crossingRate(clip, 0.01, 0.12), late = crossingRate(clip, 0.3, 0.8);
        if (m.direction == Direction::Rising)
            EXPECT_GT(late, 1.15 * early) << m.name;
        else
            EXPECT_LT(late * 1.15, early) << m.name;
    }
}

TEST(SoundLibrary, OffersAtLeastThreeDistinctCalmTracks) {
    SoundLibrary& lib = library();
    ASSERT_GE(lib.musicCount(), 3);
    for (int i = 0; i < lib.musicCount(); ++i) {
        const pf::AudioClip& track = lib.music(i);
        SCOPED_TRACE(track.name());
        EXPECT_GE(track.length(), 60.f);
        EXPECT_LE(track.length(), 120.f);
        EXPECT_GE(track.sampleRate(), 22050);
        // Quieter than the effects: about -12 dBFS RMS, with headroom at the peaks.
        const std::vector<double> x = channel(track, 0);
        // An RMS of -12 dBFS is about 0.25 of full scale; the tolerance admits roughly 0.20 to
        // 0.32.
        EXPECT_NEAR(dbfs(rms(x, 0, x.size())), -12.0, 2.0);
        EXPECT_LT(dbfs(peak(track)), -0.5);
        EXPECT_LT(std::fabs(mean(track)), 0.002) << "DC offset";
        expectEdgesSilent(track);
        // It fades out rather than stopping: the last second is far below the rest.
        const size_t second = size_t(track.sampleRate());
        // A quarter of the whole track's RMS is about 12 dB down.
        EXPECT_LT(rms(x, x.size() - second, x.size()), 0.25 * rms(x, 0, x.size()));
        // Comparing only with earlier tracks covers each pair once.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(track.samples(), lib.music(j).samples()) << "same as track " << j;
    }
}

TEST(SoundLibrary, HandsOutTheSameClipObjectsEveryTime) {
    SoundLibrary& lib = library();
    // Compares addresses, not contents: an equal copy would fail.
    EXPECT_EQ(&lib.clip("click"), &lib.clip("click"));
    // A device keeps playing from the reference: a second request must not make a new track.
    const pf::AudioClip& first = lib.music(0);
    EXPECT_EQ(&first, &lib.music(0));
    EXPECT_NE(first.id(), lib.music(1).id());
}

TEST(SoundLibrary, RejectsUnknownNamesAndTrackIndices) {
    SoundLibrary& lib = library();
    // Names match by exact case, as "click" is a known clip.
    EXPECT_THROW(lib.clip("Click"), std::out_of_range);
    EXPECT_THROW(lib.clip(""), std::out_of_range);
    EXPECT_THROW(lib.music(-1), std::out_of_range);
    // Indices start at 0, so the count itself is the first one out of range.
    EXPECT_THROW(lib.music(lib.musicCount()), std::out_of_range);
}

TEST(SoundLibrary, SynthesisesTheSameSamplesEveryTime) {
    SoundLibrary& first = library();
    // A separate instance, so equality cannot come from sharing the same clip. Samples are
    // compared exactly, which means any noise in them has to be repeatable.
    SoundLibrary second;
    for (std::string_view name : SoundLibrary::kClipNames)
        EXPECT_EQ(first.clip(name).samples(), second.clip(name).samples()) << name;
    for (int i = 0; i < first.musicCount(); ++i)
        EXPECT_EQ(first.music(i).samples(), second.music(i).samples()) << "track " << i;
}

}  // namespace
