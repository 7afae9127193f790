/*
 * Checks which addresses DesktopUrlOpener accepts: http or https in any letter case, with a host,
 * in printable ASCII without spaces and of limited length. The second test checks that open
 * applies a refusal too, using two addresses from the rejected rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/desktop_url_opener.h"

using pf::DesktopUrlOpener;

TEST(DesktopUrlOpener, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // The row with a zero byte is built with an explicit length of 21, 20 characters plus the
    // zero, because a plain C string would end before it and look like an acceptable address.
    const Case cases[] = {
        {"https://example.org/app?id=tenfold&hl=en", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Privacy#top", true},
        {"https://[2001:db8::1]:8443/x", true},
        {"https://127.0.0.1/", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/file", false},
        {"example.org", false},
        {"-flag", false},
        {"--help https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\r", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 21), false},
        {"https://example.org/\x7f", false},
        {"https://example.org/caf\xc3\xa9", false},
        {"https://example.org/" + std::string(9000, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopUrlOpener::isAcceptableUrl(c.url), c.accepted) << '"' << c.url << '"';
    }
}

TEST(DesktopUrlOpener, RefusesToOpenAnUnacceptableAddress) {
    DesktopUrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("-flag"));
}
