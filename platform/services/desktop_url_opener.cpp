#include "platform/services/desktop_url_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <thread>

extern char** environ;

namespace pf {

namespace {

constexpr size_t kMaxUrlLength = 8192;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool DesktopUrlOpener::isAcceptableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t hostStart;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size()) return false;
    const auto first = static_cast<unsigned char>(url[hostStart]);
    if (!std::isalnum(first) && first != '[') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

bool DesktopUrlOpener::open(std::string_view url) {
    if (!isAcceptableUrl(url)) return false;

    std::string program = "xdg-open";
    std::string arg(url);
    char* argv[] = {program.data(), arg.data(), nullptr};

    // The child starts with no blocked signals and the default actions for the ones the game
    // catches, reading nothing from our standard input.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t caught;
    sigemptyset(&caught);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&caught, sig);
    posix_spawnattr_setsigdefault(&attr, &caught);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    // Its own session, so that a Ctrl-C meant for the game leaves the browser alone.
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attr, flags);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;

    // xdg-open may wait for the browser; a waiting thread keeps the frame loop free of it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace pf
