/*
 * Parses the command line, answers help and version requests itself and otherwise returns what
 * RunApp returns, with exit code 2 for bad arguments and 1 for an exception out of the game.
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Application.h"
#include "platform/resources/Json.h"

#include <cstdio>
#include <exception>
#include <fmt/format.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using Orvane::CommandLine;
    CommandLine cl;
    try {
        cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (cl.headless && !cl.screenshot.empty())
            throw std::invalid_argument("--screenshot needs the window; it cannot go with --headless");
        // Help and version need no files, so a wrong path beside them does not stop them from
        // printing.
        if (!cl.help && !cl.version) cl.CheckPaths();
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "orvane: %s\n%s\n", e.what(), CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::printf("Orvane, a mining game.\n%s\n\n%s\n", CommandLine::Usage(), CommandLine::Help());
        return 0;
    }
    if (cl.version) {
        // The precision passes the length, so the text needs no terminating zero.
        std::printf("orvane %.*s\n", static_cast<int>(Orvane::Platform::Application::Version().size()),
                    Orvane::Platform::Application::Version().data());
        return 0;
    }
    try {
        return Orvane::RunApp(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane: %s\n", e.what());
        return 1;
    }
}
