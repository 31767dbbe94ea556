// The title's password page: the dialled letters, the cursor, the box and the texts.
#include "screens/password.h"

#include "game/passwords.h"
#include "game/state.h"
#include "platform/clock.h"
#include "render/font.h"

namespace {

constexpr float LetterStepDelay = 150.0f;  // ms between two steps of a held arrow key
constexpr int LetterCount = 26;

}  // namespace

void drawPasswordPage()
{
    // One step per frame at most: the first key in this order that is down takes it.
    int32_t& letter = game.letters[game.letterCursor];
    if (game.keys[VkUp] && game.inputReady) {
        letter = (letter + 1) % LetterCount;
        game.actionTime = clockNow();
        game.inputReady = false;
    }
    if (game.keys[VkDown] && game.inputReady) {
        letter = (letter + LetterCount - 1) % LetterCount;
        game.actionTime = clockNow();
        game.inputReady = false;
    }
    if (game.keys[VkRight] && game.inputReady) {
        game.letterCursor = (game.letterCursor + 1) % PasswordLength;
        game.actionTime = clockNow();
        game.inputReady = false;
    }
    if (game.keys[VkLeft] && game.inputReady) {
        game.letterCursor = (game.letterCursor + PasswordLength - 1) % PasswordLength;
        game.actionTime = clockNow();
        game.inputReady = false;
    }

    for (int k = 0; k < PasswordLength; ++k)
        printText(250 + 50 * k, 200, "%c", game.letters[k] + 1);
    printText(250 + 50 * game.letterCursor, 166, "^");

    printText(210, 230, "~~~~~~~~~~~~");
    printText(210, 217, "~@@@@@@@@@@~");
    printText(210, 204, "~@@@@@@@@@@~");
    printText(210, 191, "~~~~~~~~~~~~");

    printText(200, 550, "Enter@Password");
    printText(10, 500, "Use@arrows@to@change@characters");
    printText(30, 450, "Press@space@to@confirm@input");

    if (clockNow() - game.actionTime >= LetterStepDelay)
        game.inputReady = true;
}
