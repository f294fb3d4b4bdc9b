#pragma once
#include "ofFbo.h"

// Two frame buffers of one pass. The swap count's parity picks which one is
// drawn into (destination) and which one is the other (source).
class ofxSwapBuffer {
public:
    virtual void allocate(int width, int height, int internalFormat);
    virtual void swap();
    // Paints both buffers (0, 0, 0, alpha / 255) and clears their depth.
    virtual void clear(int alpha);
    virtual void release();

    ofFbo* source = nullptr;
    ofFbo* destination = nullptr;
    ofFbo buffers[2];
    int swapCount = 0;
};
