// The stand-in print server as a program of its own, for the end-to-end cases:
//
//   qv_stand_in_cups trickle OWNER_PID
//
// prints its port, then "connected" at each connection it takes, and ends once process
// OWNER_PID has ended.
#include "cards/stand_in_cups.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 3 || std::strcmp(argv[1], "trickle") != 0) {
        std::fprintf(stderr, "usage: %s trickle OWNER_PID\n", argv[0]);
        return 2;
    }
    const pid_t owner = static_cast<pid_t>(std::atoi(argv[2]));
    qv::test::StandInCups server({.trickleEvery = std::chrono::milliseconds(100)});
    if (server.port() <= 0)
        return 1;
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    int told = 0;
    while (::kill(owner, 0) == 0) {
        server.waitForConnection(std::chrono::milliseconds(100));
        for (; told < server.connections(); ++told)
            std::puts("connected");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
