#pragma once
#include "ofImage.h"
#include "ofxFXObject.h"

// The glitch pass: letterbox bars and tracked glitch blocks and lines.
class ofxBlurX : public ofxFXObject {
public:
    ofxBlurX();
    void setGlitchUniforms(float time, ofImage& noise, float jitter, float block, float bj, float bf, float wavy,
                           float mangle, float gblur);
};
