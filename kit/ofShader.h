#pragma once
// A GLSL program built from stages; uniforms are set by name.
#include "ofTexture.h"

#include <map>
#include <string>
#include <unordered_map>

class ofShader {
public:
    ofShader() = default;
    ~ofShader();
    ofShader(const ofShader&) = delete;
    ofShader& operator=(const ofShader&) = delete;

    // Compiles one stage and keeps it whether it compiled or not (the
    // compiler's report goes to the log). Include directives are resolved
    // in includeFolder. False when the stage did not compile.
    bool setupShaderFromSource(GLenum type, std::string source, std::string includeFolder = "");
    // Links the stages held. True as soon as one stage is held, whatever the
    // compiler and linker said; false, logged, when there is none.
    bool linkProgram();
    // Reads "<name>.vert" and "<name>.frag" from the data folder, sets up a
    // stage from each file read (logging each one that is not) and links.
    bool load(std::string baseName);
    // Detaches and deletes the stages and the program.
    void unload();

    // The text held for a stage, includes expanded; empty (and logged) when
    // no such stage is held.
    std::string stageSource(GLenum type) const;

    bool isLoaded() const { return loaded_; }
    // The driver's own verdict on the last link: false also for a program
    // that counts as loaded but whose stages did not compile or link.
    bool isLinked() const { return linked_; }
    // Makes the program current; a program never built, or one whose link
    // failed, leaves the fixed-function pipeline current.
    void begin() const;
    void end() const;

    // These act on the current program and skip, silently, a program that is
    // not loaded and a name that is not one of its active uniforms.
    void setUniformFloat(const std::string& name, float value) const;
    void setUniformInt(const std::string& name, int value) const;
    void setUniformVec2(const std::string& name, float x, float y) const;
    // Binds the texture on the unit (it stays bound) and points the sampler
    // at it; nothing at all when the program is not loaded.
    void bindTextureUniform(const std::string& name, const ofTexture& texture, int unit) const;

    GLuint getProgram() const { return program_; }
    // -1 when the name is not an active uniform.
    GLint getUniformLocation(const std::string& name) const;

private:
    struct Stage {
        GLuint id = 0;
        std::string source;
    };

    void recordActiveUniforms();

    std::map<GLenum, Stage> stages_;
    std::unordered_map<std::string, GLint> uniforms_;
    GLuint program_ = 0;
    bool loaded_ = false;
    bool linked_ = false;
};
