/*
 * Hands the font set-up shared by the tests to SubstituteFonts.
 */
#include "TestMain.h"

#include "ui/Resources.h"

void UseGameFonts() {
    SubstituteFonts();
}
