/*
 * Counts GL object creation by standing between the program and the driver. startCountingGlObjects
 * saves the GLEW function pointers for frame buffers, render buffers, buffers, shaders and
 * programs, then puts in wrappers that add to one shared total before they forward the call.
 * glGenTextures is replaced at link level instead, and it finds the library's own entry through
 * dlsym. The swap must come after GLEW has loaded its pointers, because the wrappers call whatever
 * the saved pointers held.
 */
#include "GlObjectCounter.h"

#include <GL/glew.h>

#include <dlfcn.h>

namespace {
// This is the sum of n over every Gen call, plus one for each shader or program created. It is
// never reset, so callers take the difference between two reads.
uint64_t created = 0;

PFNGLGENFRAMEBUFFERSPROC realGenFramebuffers = nullptr;
PFNGLGENRENDERBUFFERSPROC realGenRenderbuffers = nullptr;
PFNGLGENBUFFERSPROC realGenBuffers = nullptr;
PFNGLCREATESHADERPROC realCreateShader = nullptr;
PFNGLCREATEPROGRAMPROC realCreateProgram = nullptr;

// The count is added before forwarding, so a call with n = 3 adds 3 whatever the driver then does.
void GLAPIENTRY countGenFramebuffers(GLsizei n, GLuint* ids) { created += uint64_t(n); realGenFramebuffers(n, ids); }
void GLAPIENTRY countGenRenderbuffers(GLsizei n, GLuint* ids) { created += uint64_t(n); realGenRenderbuffers(n, ids); }
void GLAPIENTRY countGenBuffers(GLsizei n, GLuint* ids) { created += uint64_t(n); realGenBuffers(n, ids); }
GLuint GLAPIENTRY countCreateShader(GLenum type) { ++created; return realCreateShader(type); }
GLuint GLAPIENTRY countCreateProgram() { ++created; return realCreateProgram(); }
}  // namespace

// glGenTextures comes from libGL itself, not through GLEW: this definition in
// the executable takes its place and forwards to the library's.
extern "C" void glGenTextures(GLsizei n, GLuint* ids) {
    using GenTextures = void (*)(GLsizei, GLuint*);
    // The lookup happens once, on the first call. RTLD_NEXT skips this executable's own definition
    // and finds the next glGenTextures in load order.
    static const auto real = reinterpret_cast<GenTextures>(dlsym(RTLD_NEXT, "glGenTextures"));
    created += uint64_t(n);
    real(n, ids);
}

void startCountingGlObjects() {
    realGenFramebuffers = glGenFramebuffers;
    realGenRenderbuffers = glGenRenderbuffers;
    realGenBuffers = glGenBuffers;
    realCreateShader = glCreateShader;
    realCreateProgram = glCreateProgram;
    // These assignments must follow the saves above. If the order were swapped, the saved pointers
    // would be the wrappers themselves, and every counted call would recurse.
    glGenFramebuffers = countGenFramebuffers;
    glGenRenderbuffers = countGenRenderbuffers;
    glGenBuffers = countGenBuffers;
    glCreateShader = countCreateShader;
    glCreateProgram = countCreateProgram;
}

uint64_t glObjectsCreated() { return created; }
