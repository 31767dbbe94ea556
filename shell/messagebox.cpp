// Placeholder until this piece is written: links, draws nothing.
#include "shell/messagebox.h"
#include <cstdio>
void showMessage(const char* caption, const char* text, MessageIcon) { std::fprintf(stderr, "%s: %s\n", caption, text); }
Answer askYesNo(const char* caption, const char* text, MessageIcon) { std::fprintf(stderr, "%s: %s\n", caption, text); return Answer::None; }
