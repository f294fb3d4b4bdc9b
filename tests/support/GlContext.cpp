/*
 * Opens one 64 x 64 window on the first call; later calls do nothing.
 */
#include "GlContext.h"

#include "ofAppRunner.h"

void requireGlContext() {
    static const bool ready = [] {
        ofSetupOpenGL(64, 64, OF_WINDOW);
        return true;
    }();
    (void)ready;
}
