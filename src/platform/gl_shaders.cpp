// Shader compilation with the compiler's own log on failure: the only way to see a GLSL typo.
#include "platform/gl_shaders.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <string>

namespace kit {

namespace {

// GL's length counts the terminating null, and it is 0 when there is no log; the buffer then still
// holds one null character, so c_str() gives an empty string.
std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (is_program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns 0 after printing the log, with the failed shader object already deleted, so the caller
// has nothing to free for that stage.
GLuint compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "shader %s (%s) failed to compile:\n%s\n", name,
                     kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info_log(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Both stages are compiled before either result is checked, so one run reports the errors of both.
uint32_t gl_build_program(const char* name, const char* vertex_source, const char* fragment_source) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_source);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment_source);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::fprintf(stderr, "shader %s failed to link:\n%s\n", name, info_log(program, true).c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a linked program is only marked for deletion here and goes away with
    // the program, so callers have just the program id to delete.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

// A result of -1 can be passed straight to glUniform calls, which ignore it silently.
int gl_uniform(uint32_t program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace kit
