// The title's password page: the dialled letters, the cursor, the box and the texts.
#include "screens/password.h"

#include "game/input.h"
#include "game/passwords.h"
#include "game/state.h"
#include "render/font.h"
#include "render/password.h"

namespace {

constexpr float LetterStepDelay = 150.0f;  // ms between two steps of a held arrow key
constexpr int LetterCount = 26;

}  // namespace

void drawPasswordPage()
{
    // One step per frame at most: the first key in this order that is down takes it. Backspace steps back
    // as LEFT does.
    int32_t& letter = game.letters[game.letterCursor];
    if (takeKeyStep(VkUp))
        letter = (letter + 1) % LetterCount;
    if (takeKeyStep(VkDown))
        letter = (letter + LetterCount - 1) % LetterCount;
    if (takeKeyStep(VkRight))
        game.letterCursor = (game.letterCursor + 1) % PasswordLength;
    if (takeKeyStep(VkLeft) || takeKeyStep(VkBack))
        game.letterCursor = (game.letterCursor + PasswordLength - 1) % PasswordLength;

    // A typed letter goes into the selected slot and the cursor moves on: one letter per press, each press
    // its own, so typing as fast as the fingers go loses none.
    for (int c = 0; c < LetterCount; ++c) {
        const VirtualKey key = static_cast<VirtualKey>(VkA + c);
        if (takeFreshPress(key, &game.letterLatch[c])) {
            game.letters[game.letterCursor] = c;
            game.letterCursor = (game.letterCursor + 1) % PasswordLength;
        }
        releaseLatch(key, &game.letterLatch[c]);
    }

    // The dialled letters count from 0, the font's from 1.
    int32_t codes[PasswordLength];
    for (int k = 0; k < PasswordLength; ++k)
        codes[k] = game.letters[k] + 1;
    printPassword(250, 200, codes);
    printText(250 + 50 * game.letterCursor, 166, "^");

    printText(210, 230, "~~~~~~~~~~~~");
    printText(210, 217, "~@@@@@@@@@@~");
    printText(210, 204, "~@@@@@@@@@@~");
    printText(210, 191, "~~~~~~~~~~~~");

    printText(200, 550, "Enter@Password");
    printText(10, 500, "Use@arrows@to@change@characters");
    printText(30, 450, "Press@space@to@confirm@input");

    readyStepAfter(LetterStepDelay);
}
