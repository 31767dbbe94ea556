// The how-to-play and credits pages: plain text, one heading per group marked with the pointer glyph.
#include "screens/pages.h"

#include "render/font.h"

namespace {

// The pages' texts in the font's codes: "@" blank, "^" pointer, "`" colon, "~" full stop, "\\" slash.

// The last bullet is one glyph wider than the raster; its final "s" is cut at the right edge.
const TextLine HelpPage[] = {
    {150, 550, "How@to@play`"},
    {  5, 475, "^Use@arrow@keys@to@move"},
    {  5, 375, "^Try@to@reach@the@exit"},
    {  5, 275, "^Push@stones@out@of@your@way"},
    {  5, 175, "^Fill@up@holes@to@create@bridges"},
    {  5,  75, "^Press@space@to@restart@level"},
};
static_assert(sizeof(HelpPage) / sizeof(HelpPage[0]) == 6, "six lines on the how-to-play page");

// The people and the site named here are made up for the game.
const TextLine CreditsPage[] = {
    {130, 560, "Big@Thanx@goes@to`"},
    {  5, 500, "^Nightlamp@Tutorials"},
    {  5, 465, "@check@the@best@OpenGL@Tutorials"},
    {  5, 430, "@on@the@web@at"},
    {  5, 395, "@http`\\\\nightlamp~example~org"},
    {  5, 325, "^Saskia@Vell"},
    {  5, 290, "@for@loving@and@supporting@me"},
    {  5, 220, "^my@family"},
    {  5, 185, "@for@your@care"},
    {  5, 115, "^Pim@Odile@Ravi@and@Kasimir"},
    {  5,  85, "@Jule@Anouk@Fenna@and@Basil"},
    {  5,  50, "@and@the@whole@Quayside@crew"},
    {  5,  15, "@for@the@great@times@we@had"},
};
static_assert(sizeof(CreditsPage) / sizeof(CreditsPage[0]) == 13, "thirteen lines on the credits page");

}  // namespace

void drawHelpPage()
{
    printLines(HelpPage);
}

void drawCreditsPage()
{
    printLines(CreditsPage);
}
