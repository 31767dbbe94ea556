// Placeholder until this piece is written: links, draws nothing.
#include "screens/password.h"
const int32_t PasswordTable[34][6] = {};
void drawPasswordPage() {}
bool checkPassword() { return false; }
