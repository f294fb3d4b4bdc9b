#pragma once
#include "ofxFXObject.h"

// The colour pass: mirror, chromatic aberration, gamma, tone curve, grain, bars.
class ofxPostprocess : public ofxFXObject {
public:
    ofxPostprocess();
    void setPostUniforms(float time, float w, float t2, float brightness, float cmult);
};
