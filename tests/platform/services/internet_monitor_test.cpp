/*
 * Checks how DesktopInternetMonitor decides whether the machine is online: it looks for a default
 * route in the text of the system's route table. The first test passes table text straight to the
 * parser. The second goes through a file and a clock held by the test, to show when the file is
 * read again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/desktop_internet_monitor.h"

using pf::DesktopInternetMonitor;

namespace {

const char* const kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string table(const std::string& rows) {
    return kHeader + rows;
}

}  // namespace

TEST(DesktopInternetMonitor, FindsAnUpDefaultRouteInTheRouteTable) {
    struct Case {
        const char* name;
        std::string text;
        bool reachable;
    };
    // A row counts if destination and mask are both zero and the lowest flag bit, "up", is set:
    // 0003 and 0001 pass, 0002 does not. The gateway may be zero, and columns may be parted by
    // spaces.
    const Case cases[] = {
        {"default via gateway",
         table("eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
               "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"),
         true},
        {"default after local routes, no final newline",
         table("eth0\t0002A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
               "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0"),
         true},
        {"point-to-point default without gateway",
         table("tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"), true},
        {"only the local network",
         table("eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"), false},
        {"default route that is down",
         table("eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"), false},
        {"zero destination with a mask is a network",
         table("eth0\t00000000\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n"), false},
        {"header only", table(""), false},
        {"empty", "", false},
        {"junk", "\x01\x02 garbage\n00000000\nIface Destination\n", false},
        {"spaces instead of tabs",
         table("eth0    00000000    0102A8C0    0003 0 0 100 00000000 0 0 0\n"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopInternetMonitor::hasDefaultRoute(c.text), c.reachable) << c.name;
    }
}

TEST(DesktopInternetMonitor, RereadsTheTableAtMostOncePerSecond) {
    std::string pattern = ::testing::TempDir() + "tenfold-route-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so pattern has to be a writable string
    // and holds the real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const auto file = dir / "route";
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // rows are on disk before the monitor looks.
    const auto write = [&](const std::string& rows) { std::ofstream(file) << table(rows); };

    using Clock = DesktopInternetMonitor::Clock;
    Clock::time_point now{};
    const DesktopInternetMonitor monitor(file, [&] { return now; });

    write("");
    EXPECT_FALSE(monitor.isReachable());
    write("eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    // At 999 ms the answer still comes from the read at 0 ms, although the file already has a
    // default route; at 1000 ms the file is read again.
    now += std::chrono::milliseconds(999);
    EXPECT_FALSE(monitor.isReachable());
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(monitor.isReachable());

    std::filesystem::remove_all(dir);
    now += std::chrono::seconds(5);
    EXPECT_FALSE(monitor.isReachable());
}
