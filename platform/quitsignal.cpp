// Quit signals: a handler that only sets a flag, and the box process tied to the game's life.
#include "platform/quitsignal.h"

#include <SDL.h>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <new>

namespace {

constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Seen by the game and by the box's process alike: a signal that comes between the fork and the moment the
// box's process is known is still seen by that process, which then ends itself.
struct BoxWatch {
    std::atomic<pid_t> box;    // the box's process, 0 while there is none
    std::atomic<int> quit;     // a quit signal has come
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "read in a signal handler and across processes");

BoxWatch* watch = nullptr;          // a shared page; null where none could be mapped
volatile sig_atomic_t signalled = 0;
pid_t gamePid = 0;
bool tying = false;                 // a box is being shown: a fork now is the box's

void onQuitSignal(int)
{
    signalled = 1;
    if (!watch)
        return;
    watch->quit.store(1);
    const pid_t box = watch->box.load();
    if (box > 0)
        kill(box, SIGKILL);
}

// Runs in every forked child, before fork returns there: only calls that are safe after a fork.
void inForkedChild()
{
    if (!tying)
        return;
    for (int number : QuitSignals)
        std::signal(number, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != gamePid)
        _exit(1);  // the game ended before the line above could take effect
    if (!watch)
        return;
    watch->box.store(getpid());
    if (watch->quit.load())
        _exit(1);
}

}  // namespace

void catchQuitSignals()
{
    gamePid = getpid();
    void* page = mmap(nullptr, sizeof(BoxWatch), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        watch = new (page) BoxWatch{};
    pthread_atfork(nullptr, nullptr, inForkedChild);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored by whoever started the game (nohup, say) stays ignored.
    for (int number : QuitSignals) {
        struct sigaction before = {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

bool quitSignalled()
{
    return signalled != 0;
}

void tieBoxProcess()
{
    tying = true;
}

void untieBoxProcess()
{
    tying = false;
    if (watch)
        watch->box.store(0);
}
