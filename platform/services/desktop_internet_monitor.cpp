/*
 * Answers whether the machine has an IPv4 default route by reading the kernel's route table as
 * text. isReachable() reuses an answer less than a second old, and otherwise loads the file and
 * passes it to hasDefaultRoute(), which splits each line into fields and reads the destination,
 * flags and mask columns as hex. No packet is sent, so true means that a route exists, not that a
 * server answers.
 */
#include "platform/services/desktop_internet_monitor.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pf {

namespace {

constexpr unsigned long kRouteUp = 0x0001;  // RTF_UP

// The returned views point into `line`, so they live no longer than the table text.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// At most 8 digits, so the value fits in 32 bits. "Destination" has 11 characters and fails here,
// which is how the header line gets skipped.
bool parseHex(std::string_view text, unsigned long& out) {
    if (text.empty() || text.size() > 8) return false;
    out = 0;
    for (const char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        out = out * 16 + digit;
    }
    return true;
}

}  // namespace

DesktopInternetMonitor::DesktopInternetMonitor(std::filesystem::path routeTable,
                                               std::function<Clock::time_point()> now)
    : routeTable_(std::move(routeTable)), now_(std::move(now)) {}

bool DesktopInternetMonitor::hasDefaultRoute(std::string_view table) {
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; the
    // first line is the header, and its words are no hex numbers.
    while (!table.empty()) {
        const size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);

        const auto f = fields(line);
        if (f.size() < 4) continue;
        unsigned long destination = 0;
        unsigned long flags = 0;
        if (!parseHex(f[1], destination) || !parseHex(f[3], flags)) continue;
        if (destination != 0 || !(flags & kRouteUp)) continue;
        // 0.0.0.0 with a non-zero mask is a network, not the default route.
        unsigned long mask = 0;
        if (f.size() > 7 && (!parseHex(f[7], mask) || mask != 0)) continue;
        // For example, the fields eth0 00000000 0102A8C0 0003 0 0 100 00000000 get here:
        // destination 0, flags 3 with the up bit set, mask 0.
        return true;
    }
    return false;
}

bool DesktopInternetMonitor::isReachable() const {
    const auto now = now_();
    // A table that could not be opened is cached too, as false, for the same second.
    if (haveCache_ && now - readAt_ < std::chrono::seconds(1)) return cached_;
    std::ifstream in(routeTable_);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    cached_ = in.is_open() && hasDefaultRoute(text.str());
    haveCache_ = true;
    readAt_ = now;
    return cached_;
}

}  // namespace pf
