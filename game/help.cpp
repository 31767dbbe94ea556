// Help for a stuck player: the worker thread and its arena, the frame's requests to it and its answers.
#include "game/help.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "game/input.h"
#include "game/levels.h"
#include "game/solver.h"
#include "game/state.h"
#include "platform/clock.h"

namespace {

// What the frame asks of the worker: the board as it stands, and whether it wants the board judged, the next
// push found, or both (the search for the next push judges the board too).
struct HelpRequest {
    uint32_t generation = 0;
    bool judge = false;
    bool hint = false;
    Board board = {};
    int ballX = 0, ballZ = 0;
};

// What the worker found for the board of `generation`.
struct HelpAnswer {
    uint32_t generation = 0;
    bool hinted = false;  // `next` holds the search for the next push; otherwise `outlook` the judgement alone
    Outlook outlook = Outlook::Unknown;
    NextPush next;
};

// The worker's record. The frame and the worker meet only under `lock`, which the frame only ever tries:
// when the worker holds it (for a copy of a request or of an answer), the frame tries again next frame.
struct Helper {
    std::thread worker;
    SolverArena* arena = nullptr;
    std::atomic<bool> running{false};  // read by the tests from other threads too

    std::mutex lock;
    std::condition_variable wake;
    HelpRequest pending;          // under lock: the latest request not yet taken
    bool pendingNew = false;
    bool quit = false;
    uint32_t searching = 0;       // under lock: the generation of the search under way
    bool busy = false;            // under lock: a search is under way
    HelpAnswer answer;            // under lock: the latest answer not yet taken
    bool answerNew = false;
    uint32_t searchesCut = 0;     // under lock: searches that the stop ended early
    std::atomic<bool> stop{false};  // the search under way is for a board that is gone, or the game ends

    // The frame's side, touched by the frame alone.
    HelpRequest outgoing;         // what the frame wants posted, kept until the post goes through
    bool outgoingNew = false;
    uint32_t generation = 0;      // counts the boards the frame has seen; answers carry the one they are for
    int32_t seenGrid[BoardSize * BoardSize] = {};  // the board the frame last saw between moves
    uint32_t seenCols = 0, seenRows = 0;
    uint32_t seenCellX = 0, seenCellZ = 0;
    int seenRegion = 0;
    bool seenAny = false;
    bool wasMoving = false;
    bool wasPushing = false;      // the last frame's move was a push: a changed board is its landing
    HelpAnswer known;             // the latest answer taken for the board as it stands
    bool knownHint = false;       // `known` holds the next push for it
};

Helper helper;

void blockSignals()
{
    // Signals are for the frame's thread, which ends the game on them; this one must not take them.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

// Works through the requests until told to quit: each the latest the frame has posted, older ones dropped.
void workRequests()
{
    blockSignals();
    HelpRequest request;
    for (;;) {
        {
            std::unique_lock<std::mutex> held(helper.lock);
            helper.busy = false;
            helper.wake.wait(held, [] { return helper.pendingNew || helper.quit; });
            if (helper.quit)
                return;
            request = helper.pending;
            helper.pendingNew = false;
            helper.searching = request.generation;
            helper.busy = true;
            helper.stop.store(false);
        }
        SolveLimits limits;
        limits.maxStates = UINT64_MAX;  // the arena is the bound
        limits.stop = &helper.stop;
        HelpAnswer found;
        found.generation = request.generation;
        if (request.hint) {
            found.hinted = true;
            found.next = findNextPush(helper.arena, request.board, request.board.grid, request.ballX,
                                      request.ballZ, limits);
            found.outlook = found.next.outlook;
        } else {
            found.outlook = judgeBoard(helper.arena, request.board, request.board.grid, request.ballX,
                                       request.ballZ, limits, nullptr);
        }
        std::lock_guard<std::mutex> held(helper.lock);
        if (!helper.stop.load()) {
            helper.answer = found;
            helper.answerNew = true;
        } else if (found.outlook == Outlook::Unknown) {
            ++helper.searchesCut;
        }
    }
}

// The position last seen (the board as it stands, or as the running push started from it), as the solver reads
// a position of play.
void fillRequest(HelpRequest* request)
{
    request->generation = helper.generation;
    std::memcpy(request->board.grid, helper.seenGrid, sizeof request->board.grid);
    request->board.cols = static_cast<int32_t>(helper.seenCols);
    request->board.rows = static_cast<int32_t>(helper.seenRows);
    request->board.startX = static_cast<int32_t>(helper.seenCellX);
    request->board.startZ = static_cast<int32_t>(helper.seenCellZ);
    request->ballX = static_cast<int>(helper.seenCellX);
    request->ballZ = static_cast<int>(helper.seenCellZ);
}

// Hands the frame's outgoing request over, if the worker does not hold the lock just now. A search under way
// for another board is told to stop.
void tryPost()
{
    if (!helper.outgoingNew)
        return;
    std::unique_lock<std::mutex> held(helper.lock, std::try_to_lock);
    if (!held.owns_lock())
        return;
    helper.pending = helper.outgoing;
    helper.pendingNew = true;
    if (helper.busy && helper.searching != helper.outgoing.generation)
        helper.stop.store(true);
    helper.outgoingNew = false;
    held.unlock();
    helper.wake.notify_one();
}

// Takes in the worker's latest answer, if there is one and the lock is free.
bool tryTakeAnswer(HelpAnswer* out)
{
    std::unique_lock<std::mutex> held(helper.lock, std::try_to_lock);
    if (!held.owns_lock() || !helper.answerNew)
        return false;
    *out = helper.answer;
    helper.answerNew = false;
    return true;
}

// True once for every position the frame has not seen before: its cells, its extent or the ball's region
// differ from the last one's. The region is looked at only when the ball has left the cell last seen.
bool boardHasChanged()
{
    // While a push runs its stone is lifted: the position is the one the push started from, stone in place.
    static int32_t cells[BoardSize * BoardSize];
    std::memcpy(cells, game.grid, sizeof cells);
    if (game.moving && game.pushing) {
        const int64_t x = static_cast<int64_t>(game.cellX) + game.moveDX;
        const int64_t z = static_cast<int64_t>(game.cellZ) + game.moveDZ;
        if (x >= 0 && z >= 0 && x < BoardSize && z < BoardSize)
            cells[x * BoardSize + z] = Stone;
    }
    const bool sameCells = helper.seenAny && game.cols == helper.seenCols && game.rows == helper.seenRows &&
                           std::memcmp(cells, helper.seenGrid, sizeof helper.seenGrid) == 0;
    const bool sameCell = game.cellX == helper.seenCellX && game.cellZ == helper.seenCellZ;
    if (sameCells && sameCell)
        return false;
    const int region = ballRegion(cells, static_cast<int>(game.cellX), static_cast<int>(game.cellZ));
    helper.seenCellX = game.cellX;
    helper.seenCellZ = game.cellZ;
    if (sameCells && region == helper.seenRegion)
        return false;
    helper.seenAny = true;
    std::memcpy(helper.seenGrid, cells, sizeof helper.seenGrid);
    helper.seenCols = game.cols;
    helper.seenRows = game.rows;
    helper.seenRegion = region;
    return true;
}

void clearHint()
{
    game.hintAsked = false;
    game.hintShown = false;
}

// Shows what the answer for the board as it stands says: lost, or the hint if one was asked for.
void applyAnswer(const HelpAnswer& answer)
{
    if (answer.hinted) {
        showHelpAnswer(answer.next, game.hintAsked);
    } else if (answer.outlook == Outlook::Lost || answer.outlook == Outlook::LostAtOnce) {
        game.boardLost = true;
        game.hintAsked = false;
    }
}

// H asks for the next push of the board as it stands: at once from a known answer, else from the worker.
void askHint()
{
    game.hintAsked = true;
    if (helper.knownHint) {
        applyAnswer(helper.known);
        return;
    }
    if (!helper.running) {
        showHelpAnswer(NextPush(), true);
        return;
    }
    fillRequest(&helper.outgoing);
    helper.outgoing.hint = true;
    helper.outgoing.judge = false;
    helper.outgoingNew = true;
}

}  // namespace

bool startHelp(size_t arenaBytes)
{
    if (helper.running)
        return true;
    try {
        helper.arena = makeSolverArena(arenaBytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    helper.quit = false;
    helper.pendingNew = false;
    helper.answerNew = false;
    helper.outgoingNew = false;
    helper.knownHint = false;
    helper.seenAny = false;
    try {
        helper.worker = std::thread(workRequests);
    } catch (const std::exception&) {
        freeSolverArena(helper.arena);
        helper.arena = nullptr;
        return false;
    }
    helper.running = true;
    return true;
}

void stopHelp()
{
    if (!helper.running)
        return;
    {
        std::lock_guard<std::mutex> held(helper.lock);
        helper.quit = true;
        helper.stop.store(true);
    }
    helper.wake.notify_one();
    helper.worker.join();
    freeSolverArena(helper.arena);
    helper.arena = nullptr;
    helper.running = false;
    helper.busy = false;
    helper.pendingNew = false;
    helper.answerNew = false;
    helper.outgoingNew = false;
}

void showHelpAnswer(const NextPush& next, bool hintAsked)
{
    game.hintAsked = false;
    if (next.outlook == Outlook::Lost || next.outlook == Outlook::LostAtOnce) {
        game.boardLost = true;
        return;
    }
    if (!hintAsked)
        return;
    if (next.outlook == Outlook::Winnable && next.toX >= 0) {
        game.hintShown = true;
        game.hintX = next.toX;
        game.hintZ = next.toZ;
        game.hintDX = next.pushes > 0 ? next.push.dx : 0;
        game.hintDZ = next.pushes > 0 ? next.push.dz : 0;
    } else {
        game.noHintShown = true;
        game.noHintSince = clockNow();
    }
}

void noteHelpBoardSeen()
{
    boardHasChanged();
    ++helper.generation;
    helper.knownHint = false;
    helper.outgoingNew = false;
    helper.wasMoving = game.moving;
    helper.wasPushing = false;
}

bool helpRunning()
{
    return helper.running;
}

bool helpSearching()
{
    if (!helper.running)
        return false;
    std::lock_guard<std::mutex> held(helper.lock);
    return helper.busy;
}

uint32_t helpSearchesCut()
{
    std::lock_guard<std::mutex> held(helper.lock);
    return helper.searchesCut;
}

bool helpBusy()
{
    if (!helper.running)
        return false;
    if (helper.outgoingNew)
        return true;
    std::lock_guard<std::mutex> held(helper.lock);
    return helper.busy || helper.pendingNew || helper.answerNew;
}

void updateHelp()
{
    // A move that has started, or the pause menu, ends the hint's mark.
    if (game.moving && !helper.wasMoving)
        clearHint();
    if (!game.mainView)
        clearHint();

    // A new position, as it stands or as the running move started from it: what was shown or asked for the old
    // one goes. A lost board stays lost after any push: when the change is the landing of a push that started
    // from the position last seen, the warning stays and the board is not judged again. Any other change (a
    // back, a restart, a new level, also one followed by a move in the same frame) is judged anew.
    if (boardHasChanged()) {
        if (!(helper.wasPushing && !game.moving))
            game.boardLost = false;
        ++helper.generation;
        helper.knownHint = false;
        helper.known = HelpAnswer();
        clearHint();
        game.noHintShown = false;
        helper.outgoingNew = false;
        if (helper.running && !game.boardLost) {
            fillRequest(&helper.outgoing);
            helper.outgoing.judge = true;
            helper.outgoing.hint = false;
            helper.outgoingNew = true;
        }
    }

    // H, during play: between moves it asks at once, during a move for the board the move leaves.
    const bool playing = game.mainView && !game.inputLocked && !game.inTitle && !game.showIntro;
    if (playing && takeFreshPress(VkH, &game.hintLatch)) {
        if (game.moving)
            game.hintQueued = true;
        else
            askHint();
    }
    releaseLatch(VkH, &game.hintLatch);
    if (game.hintQueued && !game.moving) {
        game.hintQueued = false;
        if (playing)
            askHint();
    }

    tryPost();
    HelpAnswer answer;
    if (tryTakeAnswer(&answer) && answer.generation == helper.generation) {
        helper.known = answer;
        helper.knownHint = answer.hinted;
        applyAnswer(answer);
    }

    if (game.noHintShown && clockNow() - game.noHintSince >= NoHintMs)
        game.noHintShown = false;
    helper.wasMoving = game.moving;
    helper.wasPushing = game.moving && game.pushing;
}
