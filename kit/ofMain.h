#pragma once
// Everything of the kit in one include.
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofBaseDraws.h"
#include "ofBaseHasTexture.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofShader.h"
#include "ofSoundPlayer.h"
#include "ofTexture.h"
#include "ofUtils.h"
