/*
 * Builds a GLSL program from two sources and sets its uniforms by name. The constructor compiles
 * both shaders, links them and throws with the driver's log if a step fails, so a finished object
 * holds a linked program. The Set overloads go through Uniform, and they write to whichever
 * program is current, so Use must come first.
 */
#include "engine/sdl/GlProgram.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

namespace engine::sdl {
namespace {

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  // A throwing constructor does not run the destructor, so the vertex shader has to be released by
  // hand here, as does the program when linking fails.
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint at = glGetUniformLocation(program_, name);
  // A name the program does not have gives -1, which is remembered as well; GL ignores a glUniform
  // call at location -1.
  uniforms_.emplace(name, at);
  return at;
}

// GL_FALSE means no transpose: glm already stores matrices by column, as GL expects.
void GlProgram::Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine::sdl
