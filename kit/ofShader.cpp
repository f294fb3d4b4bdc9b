/*
 * Builds GL shader programs from vertex and fragment sources, first expanding quoted include lines
 * against each file's folder. Each stage is compiled on its own and held by type. linkProgram
 * attaches every held stage, links, records the active uniform locations by name and warms the
 * program up. The uniform setters and bindTextureUniform act on GL's current program, so they
 * belong between begin and end; the setters do nothing for names the last successful link did not
 * report.
 */
#include "ofShader.h"

#include "ofLog.h"
#include "ofUtils.h"
#include "ShaderWarmUp.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
const char* stageName(GLenum type) {
    switch (type) {
    case GL_VERTEX_SHADER: return "GL_VERTEX_SHADER";
    case GL_FRAGMENT_SHADER: return "GL_FRAGMENT_SHADER";
    default: return "unknown stage";
    }
}

// Binary mode keeps the bytes as they are, line endings included.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The text inside the quotes of a line `#include "name"` or
// `#pragma include "name"`, or empty.
std::string includedName(const std::string& line) {
    std::istringstream words(line);
    std::string first, second;
    words >> first;
    if (first == "#pragma") {
        words >> second;
        if (second != "include") return "";
    } else if (first != "#include") {
        return "";
    }
    const auto open = line.find('"');
    const auto close = line.find('"', open + 1);
    // When there is no opening quote, open + 1 wraps to 0 and the second search fails as well, so
    // this one check covers both cases.
    if (open == std::string::npos || close == std::string::npos) return "";
    return line.substr(open + 1, close - open - 1);
}

// Expands include lines recursively; a cycle or a missing file is logged
// and the line is dropped.
std::string expandIncludes(const std::string& source, const std::filesystem::path& folder, int depth) {
    // Without a folder there is nothing to resolve names against, so no include is expanded.
    if (folder.empty()) return source;
    std::istringstream lines(source);
    std::string line, out;
    while (std::getline(lines, line)) {
        const std::string name = includedName(line);
        if (name.empty()) {
            out += line + "\n";
            continue;
        }
        std::string included;
        // Names resolve against the including file's folder, and each included file passes its own
        // folder down.
        const std::filesystem::path path = folder / name;
        // A file that includes itself is expanded 32 times; the include line met at depth 32 is
        // then logged and dropped, which ends any cycle.
        if (depth >= 32) {
            ofLogError("ofShader") << "include nesting too deep at \"" << path.string() << "\"";
        } else if (!readFile(path.string(), included)) {
            ofLogError("ofShader") << "could not read included file \"" << path.string() << "\"";
        } else {
            out += expandIncludes(included, path.parent_path(), depth + 1);
        }
    }
    return out;
}

// Shader and program logs are read the same way, through their own pair of calls.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null; a length of 0 still gets one byte, so the
    // result is an empty string.
    std::vector<char> text(size_t(length > 0 ? length : 1), '\0');
    getLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

std::string shaderInfoLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string programInfoLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }
}  // namespace

ofShader::~ofShader() { unload(); }

bool ofShader::setupShaderFromSource(GLenum type, std::string source, std::string includeFolder) {
    source = expandIncludes(source, includeFolder, 0);
    const GLuint id = glCreateShader(type);
    if (id == 0) {
        ofLogError("ofShader") << "setupShaderFromSource(): could not create a " << stageName(type) << " stage";
        return false;
    }
    // Setting a stage type again replaces the old stage: it is detached from the program and
    // deleted before the new id takes its place.
    auto old = stages_.find(type);
    if (old != stages_.end()) {
        if (program_ != 0) glDetachShader(program_, old->second.id);
        glDeleteShader(old->second.id);
    }
    stages_[type] = Stage{id, source};

    const char* text = source.c_str();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
    GLint compiled = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        ofLogError("ofShader") << "setupShaderFromSource(): " << stageName(type) << " failed to compile\n"
                               << shaderInfoLog(id);
        return false;
    }
    return true;
}

bool ofShader::linkProgram() {
    if (stages_.empty()) {
        ofLogError("ofShader") << "linkProgram(): trying to link a program, but no stage has been set up";
        return false;
    }
    // The program is created once and reused, so relinking after a stage change keeps the same id.
    if (program_ == 0) program_ = glCreateProgram();
    for (const auto& entry : stages_) glAttachShader(program_, entry.second.id);
    glLinkProgram(program_);
    GLint status = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &status);
    // loaded_ is set even when linking fails; the setters still do nothing then, because uniforms_
    // stays empty.
    linked_ = status == GL_TRUE;
    loaded_ = true;
    uniforms_.clear();
    if (linked_) {
        recordActiveUniforms();
    } else {
        ofLogError("ofShader") << "linkProgram(): program failed to link\n" << programInfoLog(program_);
    }
    // Mesa compiles to machine code on the first draw; do it now, not in a
    // frame. A program that failed to link draws with the fixed-function pipeline.
    warmUpProgram(linked_ ? program_ : 0);
    return true;
}

void ofShader::recordActiveUniforms() {
    GLint count = 0, longest = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> name(size_t(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program_, GLuint(i), GLsizei(name.size()), &length, &size, &type, name.data());
        std::string uniform(name.data(), size_t(length));
        // GL reports an array as name[0]; the suffix is cut so that "weights[0]" is found as
        // "weights", while the location is still looked up with the full reported name.
        if (uniform.size() > 3 && uniform.compare(uniform.size() - 3, 3, "[0]") == 0) uniform.resize(uniform.size() - 3);
        uniforms_[uniform] = glGetUniformLocation(program_, name.data());
    }
}

bool ofShader::load(std::string baseName) {
    // "blur" reads blur.vert and blur.frag from the data folder; a missing file is logged, and
    // linking still goes ahead with whatever stages are held.
    const std::filesystem::path vertPath = ofToDataPath(baseName + ".vert");
    const std::filesystem::path fragPath = ofToDataPath(baseName + ".frag");
    std::string text;
    if (readFile(vertPath.string(), text)) {
        setupShaderFromSource(GL_VERTEX_SHADER, text, vertPath.parent_path().string());
    } else {
        ofLogError("ofShader") << "load(): could not read vertex shader \"" << vertPath.string() << "\"";
    }
    if (readFile(fragPath.string(), text)) {
        setupShaderFromSource(GL_FRAGMENT_SHADER, text, fragPath.parent_path().string());
    } else {
        ofLogError("ofShader") << "load(): could not read fragment shader \"" << fragPath.string() << "\"";
    }
    return linkProgram();
}

void ofShader::unload() {
    for (const auto& entry : stages_) {
        // Each stage is detached before it is deleted, since GL only flags a shader that is still
        // attached for later deletion.
        if (program_ != 0) glDetachShader(program_, entry.second.id);
        glDeleteShader(entry.second.id);
    }
    stages_.clear();
    uniforms_.clear();
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
    loaded_ = linked_ = false;
}

std::string ofShader::stageSource(GLenum type) const {
    auto found = stages_.find(type);
    if (found == stages_.end()) {
        ofLogError("ofShader") << "stageSource(): no " << stageName(type) << " stage is held";
        return "";
    }
    return found->second.source;
}

// A program that is not linked falls back to 0, the fixed-function pipeline.
void ofShader::begin() const { glUseProgram(linked_ ? program_ : 0); }

void ofShader::end() const { glUseProgram(0); }

GLint ofShader::getUniformLocation(const std::string& name) const {
    auto found = uniforms_.find(name);
    // Unknown names give -1, the value GL itself uses for no uniform, and the setters test for it.
    return found == uniforms_.end() ? -1 : found->second;
}

void ofShader::setUniformFloat(const std::string& name, float value) const {
    const GLint location = getUniformLocation(name);
    if (loaded_ && location >= 0) glUniform1f(location, value);
}

void ofShader::setUniformInt(const std::string& name, int value) const {
    const GLint location = getUniformLocation(name);
    if (loaded_ && location >= 0) glUniform1i(location, value);
}

void ofShader::setUniformVec2(const std::string& name, float x, float y) const {
    const GLint location = getUniformLocation(name);
    if (loaded_ && location >= 0) glUniform2f(location, x, y);
}

void ofShader::bindTextureUniform(const std::string& name, const ofTexture& texture, int unit) const {
    if (!loaded_) return;
    const ofTextureData& data = texture.getTextureData();
    // The texture is bound on the given unit and the sampler uniform is set to that unit's number;
    // GL_TEXTURE0 is made active again at the end so later binds go to unit 0 as before.
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glEnable(data.textureTarget);
    glBindTexture(data.textureTarget, data.textureID);
    glDisable(data.textureTarget);
    const GLint location = getUniformLocation(name);
    if (location >= 0) glUniform1i(location, unit);
    glActiveTexture(GL_TEXTURE0);
}
