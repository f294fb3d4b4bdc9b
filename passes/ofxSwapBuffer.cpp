#include "ofxSwapBuffer.h"

#include "ofGraphics.h"

void ofxSwapBuffer::allocate(int width, int height, int internalFormat) {
    for (ofFbo& buffer : buffers) buffer.allocate(width, height, internalFormat, 0);
    clear(255);
    swapCount = 0;
    swap();
    swapCount = 0;
}

void ofxSwapBuffer::swap() {
    // Set from the count, not exchanged; the count wraps instead of overflowing.
    source = &buffers[swapCount & 1];
    swapCount = int(unsigned(swapCount) + 1u);
    destination = &buffers[swapCount & 1];
}

void ofxSwapBuffer::clear(int alpha) {
    for (ofFbo& buffer : buffers) {
        // A buffer that failed to allocate would bind the window instead.
        if (!buffer.isAllocated()) continue;
        buffer.begin(true);
        clearToGray(0, float(alpha));
        buffer.end();
    }
}

void ofxSwapBuffer::release() {
    for (ofFbo& buffer : buffers) buffer.release();
}
