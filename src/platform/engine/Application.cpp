/*
 * Holds the process-wide settings of the program and the few services that depend on them. An
 * address passes the web check first, then goes to the custom opener if one is set, else to the
 * log in headless runs, else to a new browser process. The settings are plain variables without a
 * lock.
 */
#include "platform/engine/Application.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Orvane::Platform {

namespace {
bool headless = false;
std::function<bool(std::string_view)> urlOpener;
std::string dataDir;

bool IsWebAddress(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    // Read as unsigned, so bytes of UTF-8 text such as 0xC3 count as 195 and pass; as signed
    // values they would be negative and be refused. A space (0x20) and control characters are
    // refused.
    for (unsigned char ch : url)
        if (ch < 0x21 || ch == 0x7F) return false;
    return true;
}

// xdg-open started directly (no shell), with the address as its one argument.
bool LaunchBrowser(std::string_view url) {
    // A view need not end in a null character and argv needs writable text, hence the copy.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap it in the background; the browser outlives it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
} // namespace

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("Refused to open \"{}\": not a web address", url);
        return false;
    }
    if (urlOpener) return urlOpener(url);
    if (headless) {
        Log::Info("Open URL {}", url);
        return true;
    }
    return LaunchBrowser(url);
}

std::string_view Application::Version() {
    return ORVANE_VERSION;
}
bool Application::Headless() {
    return headless;
}
void Application::SetHeadless(bool value) {
    headless = value;
}
void Application::SetUrlOpener(std::function<bool(std::string_view)> opener) {
    urlOpener = std::move(opener);
}

std::string Storage::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/orvane";
    return ".orvane";
}

void Storage::SetDataDir(std::string dir) {
    dataDir = std::move(dir);
}

const std::string& Storage::DataDir() {
    // Worked out on first use and then kept, so later changes to the environment have no effect.
    // Setting an empty folder brings the default back.
    if (dataDir.empty()) dataDir = DefaultDataDir();
    return dataDir;
}

} // namespace Orvane::Platform
