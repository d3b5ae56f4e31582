// Compiling and linking GLSL 3.30 programs. Every GL user keeps its own sources and programs.
#pragma once

#include <cstdint>

namespace kit {

// A linked program, or 0 after printing the compiler's log to standard error.
uint32_t gl_build_program(const char* name, const char* vertex_source, const char* fragment_source);
// Location of a uniform of the program (glGetUniformLocation, -1 when the compiler dropped it).
int gl_uniform(uint32_t program, const char* name);

}  // namespace kit
