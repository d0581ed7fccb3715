#pragma once
// Runs of the built program, or of the .NET peer, as the tests' own shell commands.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

namespace Orvane::Testing {

// What a command printed, its error output included, and its exit status (-1 when it did not exit).
struct Outcome {
    int status = -1;
    std::string output;
};

// Every argument in the command is the test's own and quoted by the caller.
inline Outcome Shell(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    Outcome run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace Orvane::Testing
