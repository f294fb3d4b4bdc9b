#pragma once
#include "ofxFXObject.h"

// Depth of field: blurs the scene by the depth in its alpha.
class ofxBokeh : public ofxFXObject {
public:
    ofxBokeh();
    void setBokehUniforms(float time, float aperture, float focus);
};
