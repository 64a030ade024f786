/*
 * Spawns Xvfb with its standard error sent to /dev/null and a pipe as its descriptor 3, then reads
 * from the pipe the display number the server writes there. Reading ends at a newline, at end of
 * file or after 30 seconds without a byte, and a server that named no display is stopped and
 * reaped.
 */
#include "bench/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

pid_t startXvfb(std::string* display, bool blackRoot) {
    int fds[2];
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    // After dup2 the child closes the original descriptor, unless it already is 3, where closing
    // it would undo the dup.
    if (fds[1] != 3) posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<const char*> argv = {"/usr/bin/Xvfb", "-displayfd", "3",
                                     "-screen",       "0",          "800x900x24"};
    if (blackRoot) argv.push_back("-br");
    argv.insert(argv.end(), {"-nolisten", "tcp", nullptr});
    pid_t server = 0;
    if (posix_spawn(&server, argv[0], &actions, nullptr, const_cast<char**>(argv.data()),
                    environ) != 0)
        server = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that read sees end of file if the server exits before
    // writing.
    close(fds[1]);
    std::string number;
    char c = 0;
    struct pollfd ready = {fds[0], POLLIN, 0};
    while (server > 0 && poll(&ready, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (server > 0 && number.empty()) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return 0;
    }
    *display = ":" + number;
    return server;
}
