// The title's password page.
#pragma once

// The title's password page: one arrow-key step per 150 ms (Backspace steps back as LEFT does), a typed
// letter into the selected slot, then the letters, cursor, box and texts.
void drawPasswordPage();
