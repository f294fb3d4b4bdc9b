// Plays the show's chain without the window clock: for each scene, frames at
// a fixed music time, timing each pass (glFinish around it) and a bare draw of
// the same program into the same buffer (the framework's own cost is the
// difference), the main thread's CPU time for update + draw, and the GL
// objects a frame creates. Also prints what set-up costs: decoding and
// uploading, track loading, shader building.
#include "GlContext.h"
#include "GlObjectCounter.h"
#include "Track.h"
#include "TrackBank.h"
#include "ofApp.h"
#include "ofAppRunner.h"
#include "ofImage.h"
#include "ofSoundPlayer.h"
#include "ofUtils.h"
#include "timeline.h"
#include "track_script.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
const int framesPerScene = 8;
const int overheadFrames = 15;
const float musicTime = 60.f;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

long residentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

double timed(const std::function<void()>& work) {
    glFinish();
    const auto start = Clock::now();
    work();
    glFinish();
    return millisecondsSince(start);
}

void reportSetupCosts(ofApp& app) {
    const double noise = timed([] { ofImage image; image.loadImage("noise.png"); });
    const double sub = timed([] { ofImage image; image.loadImage("sub.png"); });
    const double tracks = timed([] {
        TrackBank* bank = createTrackBank("./data/sync/sync");
        for (const std::string& name : vornelight::data::knownTrackNames()) getTrack(bank, name.c_str());
        releaseTrackBank(bank);
    });
    const double music = timed([] { ofSoundPlayer player; player.loadSound("kavo.mp3", false); });
    const double total = timed([&app] { app.setup(); });
    std::printf("set-up: %.0f ms in all: images %.1f ms (noise.png %.1f, sub.png %.1f, decode + upload), "
                "28 tracks %.2f ms, music %.0f ms (decode + buffer), passes and shaders about %.0f ms\n",
                total, noise + sub, noise, sub, tracks, music, total - noise - sub - tracks - music);
    std::printf("resident memory after set-up: %ld MiB (peak %ld MiB)\n", residentKilobytes("VmRSS:") / 1024,
                residentKilobytes("VmHWM:") / 1024);
}

struct FrameTimes {
    double scene = 0, depthOfField = 0, glitch = 0, subtitles = 0, colour = 0, draw = 0, cpu = 0;

    void add(const FrameTimes& t) {
        scene += t.scene;
        depthOfField += t.depthOfField;
        glitch += t.glitch;
        subtitles += t.subtitles;
        colour += t.colour;
        draw += t.draw;
    }
};

FrameTimes renderTimedFrame(ofApp& app, double row) {
    FrameTimes t;
    t.scene = timed([&] { app.renderScene(row); });
    t.depthOfField = timed([&] { app.renderDepthOfField(row); });
    t.glitch = timed([&] { app.renderGlitch(row); });
    t.subtitles = timed([&] { app.renderSubtitles(row); });
    t.colour = timed([&] { app.renderColour(row); });
    t.draw = timed([&] { app.draw(); });
    return t;
}

// The pass's linked program drawn over the buffer it has just drawn into,
// with its uniforms as the pass left them and its input on unit 0, by plain
// GL calls: only the quad is timed.
double bareDrawMilliseconds(ofxFXObject& pass, const ofTexture* input) {
    glBindFramebuffer(GL_FRAMEBUFFER, pass.swapBuffer.destination->getId());
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, pass.width, pass.height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, pass.width, 0, pass.height, -1, 1);  // the kit's frame-buffer set-up
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glUseProgram(pass.shader.getProgram());
    if (input) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, input->getTextureData().textureID);
    }
    // The pass's own quad: nothing but the immediate-mode GL calls.
    const double milliseconds = timed([&] { pass.drawQuad(-1, -1); });
    glUseProgram(0);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return milliseconds;
}

// Per pass of the chain, in chain order: its times and its bare draws' times.
struct OverheadSamples {
    static constexpr int passes = 5;
    std::vector<double> pass[passes];
    std::vector<double> bare[passes];
};

const char* const chainPassNames[OverheadSamples::passes] = {"scene", "depth of field", "glitch", "subtitles",
                                                             "colour"};

// One frame of the chain, each pass run once untimed, then timed beside its
// bare draw, the two in turn taking the first place: the first draw after a
// pass's input was written reads it from colder caches, whichever it is.
void sampleFrameworkOverhead(ofApp& app, double row, OverheadSamples& samples, bool passFirst) {
    auto sample = [&samples, passFirst](int index, const std::function<void()>& run, ofxFXObject& pass,
                                        const ofTexture* input) {
        run();
        if (passFirst) samples.pass[index].push_back(timed(run));
        samples.bare[index].push_back(bareDrawMilliseconds(pass, input));
        if (!passFirst) samples.pass[index].push_back(timed(run));
    };
    sample(0, [&] { app.renderScene(row); }, *app.currentScene, nullptr);
    sample(1, [&] { app.renderDepthOfField(row); }, app.bokehPass, &app.currentScene->getTexture());
    sample(2, [&] { app.renderGlitch(row); }, app.glitchPass, &app.bokehPass.getTexture());
    sample(3, [&] { app.renderSubtitles(row); }, app.subtitlePass, &app.glitchPass.getTexture());
    sample(4, [&] { app.renderColour(row); }, app.postPass, &app.subtitlePass.getTexture());
}

// Other work on the machine only ever adds time: the fastest sample is the
// one closest to the pass's own cost.
double fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void reportFrameworkOverhead(ofApp& app, const char* name, const OverheadSamples& samples) {
    std::printf("%dx%d %s, pass / bare draw of its program, fastest of %d:", app.passWidth, app.passHeight, name,
                overheadFrames);
    for (int i = 0; i < OverheadSamples::passes; ++i) {
        const double pass = fastest(samples.pass[i]);
        const double bare = fastest(samples.bare[i]);
        std::printf("%s %s %.2f / %.2f ms = %.3f", i ? "," : "", chainPassNames[i], pass, bare, pass / bare);
    }
    std::printf("\n");
}

double cpuTimeOfUpdateAndDraw(ofApp& app, double row) {
    glFinish();
    const double start = threadCpuMilliseconds();
    app.renderFrame(row);
    app.draw();
    const double cpu = threadCpuMilliseconds() - start;
    glFinish();
    return cpu;
}

void benchScene(ofApp& app, Track& sceneId, int id, const char* name) {
    TrackKey key{0, float(id), Hold};
    sceneId.keys = &key;
    sceneId.keyCount = 1;
    app.timeSeconds = musicTime;
    const double row = rowAt(musicTime);
    for (int warmUp = 0; warmUp < 2; ++warmUp) app.renderFrame(row);

    FrameTimes sum;
    double cpu = 0;
    const uint64_t objectsBefore = glObjectsCreated();
    for (int frame = 0; frame < framesPerScene; ++frame) {
        sum.add(renderTimedFrame(app, row));
        cpu += cpuTimeOfUpdateAndDraw(app, row);
    }
    const uint64_t objects = glObjectsCreated() - objectsBefore;
    const double n = framesPerScene;
    const double frame = (sum.scene + sum.depthOfField + sum.glitch + sum.subtitles + sum.colour + sum.draw) / n;
    std::printf("%dx%d %s: frame %.1f ms = scene %.1f + depth of field %.1f + glitch %.1f + subtitles %.1f + "
                "colour %.1f + draw %.1f; update + draw CPU %.3f ms; GL objects created per frame %.2f\n",
                app.passWidth, app.passHeight, name, frame, sum.scene / n, sum.depthOfField / n, sum.glitch / n,
                sum.subtitles / n, sum.colour / n, sum.draw / n, cpu / n, double(objects) / (2 * n));

    OverheadSamples samples;
    for (int frame = 0; frame < overheadFrames; ++frame) sampleFrameworkOverhead(app, row, samples, frame % 2 == 0);
    reportFrameworkOverhead(app, name, samples);
    sceneId.keys = nullptr;
    sceneId.keyCount = 0;
}
}  // namespace

int main() {
    const auto start = Clock::now();
    requireGlContext();
    startCountingGlObjects();
    // Track files are read from the working folder: run where data/sync is.
    std::filesystem::current_path(std::filesystem::path(ofGetDataPathRoot()).parent_path().parent_path());

    auto app = std::make_shared<ofApp>();
    reportSetupCosts(*app);
    app->music.stop();
    // The show's first frame: music time 0, scene A.
    app->timeSeconds = 0.f;
    const auto startOfFrame = Clock::now();
    const FrameTimes first = renderTimedFrame(*app, 0.0);
    const double sinceStart = millisecondsSince(start);
    const double firstFrame = millisecondsSince(startOfFrame);
    const double secondFrame = timed([&] { app->renderFrame(0.0); app->draw(); });
    std::printf("first frame %.0f ms (scene %.1f, depth of field %.1f, glitch %.1f, subtitles %.1f, colour %.1f, "
                "draw %.1f), second %.0f ms; start to first frame %.0f ms\n",
                firstFrame, first.scene, first.depthOfField, first.glitch, first.subtitles, first.colour, first.draw,
                secondFrame, sinceStart);

    // The scene choice comes from this track; the bench sets it per scene.
    Track sceneId{const_cast<char*>("Scene ID"), nullptr, 0};
    app->sceneIdTrack = &sceneId;
    benchScene(*app, sceneId, 0, "scene A");
    benchScene(*app, sceneId, 1, "scene B");
    benchScene(*app, sceneId, 2, "scene C");
    app.reset();
    ofSoundShutdown();
    ofCloseWindow();
    return 0;
}
