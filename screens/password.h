// The title's password page.
#pragma once

// The title's password page: one arrow-key step per 150 ms, then the letters, cursor, box and texts.
void drawPasswordPage();
