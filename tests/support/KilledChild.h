// A player killed mid-run: `run` goes on in a forked process, says when it has reached the moment to kill at
// (`ready`), and is killed there with SIGKILL, as a phone's system or a power cut would end the game.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace zb::test {

// Returns false when the child ended or broke before it was ready.
inline bool RunAndKill(const std::function<void(const std::function<void()>& ready)>& run) {
    int acks[2];
    if (pipe(acks) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(acks[0]);
        const int fd = acks[1];
        run([fd] {
            const char ack = 'a';
            if (write(fd, &ack, 1) != 1) _exit(1);
            for (;;) pause();
        });
        _exit(2);  // never ready
    }
    close(acks[1]);
    char byte = 0;
    const bool ready = read(acks[0], &byte, 1) == 1;
    close(acks[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return ready;
}

}  // namespace zb::test
