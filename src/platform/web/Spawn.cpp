// A page cannot start programs; the one the engine layer starts (the desktop's URL opener) reports that it
// could not, as it would on a desktop without one.
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
