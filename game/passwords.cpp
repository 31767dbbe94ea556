// The level passwords and the lookup of the dialled letters.
#include "game/passwords.h"

#include "game/progress.h"
#include "game/state.h"

// Pronounceable nonsense, so that a player can read a code out and note it down without mistakes.
// No entry is five A's: the page starts with those, and they must open nothing.
const int32_t PasswordTable[LevelCount][6] = {
    { 2,  1, 18, 15, 11,  0},  //  0 BAROK
    {20,  5, 12,  9, 14,  0},  //  1 TELIN
    { 6,  9, 18,  1, 14,  0},  //  2 FIRAN
    {13, 15, 12, 21, 20,  0},  //  3 MOLUT
    {11,  5, 19, 15, 22,  0},  //  4 KESOV
    { 4, 21, 13,  5, 12,  0},  //  5 DUMEL
    {18,  9, 22, 15, 20,  0},  //  6 RIVOT
    {14,  1, 16,  9, 12,  0},  //  7 NAPIL
    {19, 15, 22,  5, 18,  0},  //  8 SOVER
    { 7,  5, 16,  1, 12,  0},  //  9 GEPAL
    {16,  5, 20, 15, 18,  0},  // 10 PETOR
    {12,  9, 13,  1, 22,  0},  // 11 LIMAV
    { 8, 15, 19,  5, 14,  0},  // 12 HOSEN
    {26, 21, 14,  1, 18,  0},  // 13 ZUNAR
    {22,  5, 12, 15, 11,  0},  // 14 VELOK
    {10,  1, 18,  9, 13,  0},  // 15 JARIM
    {20, 15,  2,  1, 12,  0},  // 16 TOBAL
    {23,  9, 18,  5, 14,  0},  // 17 WIREN
    {11, 21,  4,  1, 19,  0},  // 18 KUDAS
    {13,  5, 18,  9, 22,  0},  // 19 MERIV
    {14, 15, 12,  1, 20,  0},  // 20 NOLAT
    { 6,  5,  2, 15, 18,  0},  // 21 FEBOR
    {19,  1, 12, 21, 14,  0},  // 22 SALUN
    { 4, 15, 18,  9, 11,  0},  // 23 DORIK
    {16,  1, 12,  5, 22,  0},  // 24 PALEV
    { 7,  9, 13, 15, 18,  0},  // 25 GIMOR
    {12, 21, 20,  5, 14,  0},  // 26 LUTEN
    {18,  1, 11, 15, 19,  0},  // 27 RAKOS
    {22,  1, 14, 15, 12,  0},  // 28 VANOL
    { 8,  5, 12, 15,  4,  0},  // 29 HELOD
    { 2,  9, 14, 21, 18,  0},  // 30 BINUR
    {20,  1, 13,  5, 11,  0},  // 31 TAMEK
    {19, 15, 18,  9, 22,  0},  // 32 SORIV
    {11,  1, 12,  5, 13,  0},  // 33 KALEM
};
static_assert(sizeof(PasswordTable) / sizeof(PasswordTable[0]) == LevelCount, "one password per level");
static_assert(sizeof(PasswordTable[0]) == 6 * sizeof(int32_t), "five letters and a closing 0");

bool checkPassword()
{
    for (int n = 0; n < LevelCount; ++n) {
        int same = 0;
        for (int k = 0; k < PasswordLength; ++k)
            if (game.letters[k] + 1 == PasswordTable[n][k])
                ++same;
        if (same == PasswordLength) {
            game.level = n;
            game.showIntro = true;
            game.inputLocked = false;
            game.wonLevel = -1;  // the intro of a level reached by its code shows no result
            keepProgress(n);
            return true;
        }
    }
    return false;
}
