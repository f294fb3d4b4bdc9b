#pragma once
#include "ofImage.h"
#include "ofxFXObject.h"

// The subtitle pass: block tone curve and one caption strip.
class ofxBlurY : public ofxFXObject {
public:
    ofxBlurY();
    void setSubtitleUniforms(ofImage& subtitles, float title);
};
