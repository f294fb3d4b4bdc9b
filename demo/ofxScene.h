#pragma once
#include "ofImage.h"
#include "ofxFXObject.h"

// The pass of the three ray-marched scenes; set-up gives each its text.
class ofxScene : public ofxFXObject {
public:
    ofxScene();
    // One setter serves all three scenes: each shader reads only some names.
    void setSceneUniforms(float time, ofImage& noise, float thicc, float tangle, float bgint, float strands,
                          float tmult, float clip, float spheres, float skyi, float obji, int colori,
                          float blacklevel, float bwadjust, float terrafov);
};
