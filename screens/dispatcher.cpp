// The per-frame dispatcher: clears the frame and hands it to the one screen the state selects.
#include "screens/dispatcher.h"

#include <GL/gl.h>

#include "game/screen.h"
#include "screens/finale.h"
#include "screens/intro.h"
#include "screens/play.h"
#include "screens/title.h"

void drawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    switch (currentScreen()) {
    case Screen::Carousel:
    case Screen::Help:
    case Screen::Credits:
    case Screen::Password:
        drawTitle();
        break;
    case Screen::Playing:
    case Screen::Paused:
        drawGameView();
        break;
    case Screen::Intro:
        drawIntro();
        break;
    case Screen::Final:
        drawFinale();
        break;
    }
}
