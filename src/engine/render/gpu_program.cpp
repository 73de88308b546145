/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms. Any
 * failure throws with the driver's log, after the GL objects made so far are deleted. A program
 * remembers the context it was made in, and looks up each uniform name once. The setters write to
 * whichever program is in use, so Use comes before them.
 */
#include "engine/render/gpu_program.h"

#include <stdexcept>
#include <vector>

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_context.h"

namespace sashay {
namespace {

// A source that begins with its own version line passes unchanged. Others get one, along with a
// float precision, which fragment shaders in ES lack by default.
std::string WithPreamble(std::string_view source) {
  if (source.starts_with("#version")) return std::string(source);
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n" + std::string(source);
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
  // The length is 0 when there is no log; at least one zeroed character keeps the text terminated,
  // and the result is then an empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(const std::string& program, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const std::string text = WithPreamble(source);
  const char* pointer = text.c_str();
  glShaderSource(shader, 1, &pointer, nullptr);
  glCompileShader(shader);
  GLint isCompiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
  if (!isCompiled) {
    // The log belongs to the shader, so it is read before the shader is deleted.
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("the {} shader of program \"{}\" does not compile: {}",
                                         stage == GL_VERTEX_SHADER ? "vertex" : "fragment", program, log));
  }
  return shader;
}

}  // namespace

GpuProgram::GpuProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)), context_(GlContext::Current()) {
  if (!context_) throw std::runtime_error(fmt::format("program \"{}\" needs an OpenGL context", name_));
  const GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is held only by a local handle here, so it would leak if the fragment
    // shader failed to compile.
    glDeleteShader(vertex);
    throw;
  }
  handle_ = glCreateProgram();
  glAttachShader(handle_, vertex);
  glAttachShader(handle_, fragment);
  glLinkProgram(handle_);
  // Deleting an attached shader only marks it: GL keeps it until the program itself goes, so
  // linking and use are not affected.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint isLinked = 0;
  glGetProgramiv(handle_, GL_LINK_STATUS, &isLinked);
  if (!isLinked) {
    const std::string log = InfoLog(handle_, true);
    glDeleteProgram(handle_);
    throw std::runtime_error(fmt::format("program \"{}\" does not link: {}", name_, log));
  }
}

GpuProgram::~GpuProgram() {
  // Handles are only numbers within a context. A program made in context 1 and destroyed while
  // context 2 is current, or none, leaves its handle alone, as the same number may name another
  // program there.
  if (context_ == GlContext::Current()) glDeleteProgram(handle_);
}

void GpuProgram::Use() const { glUseProgram(handle_); }

int GpuProgram::Uniform(std::string_view uniformName) const {
  const std::string key(uniformName);
  if (const auto found = uniforms_.find(key); found != uniforms_.end()) return found->second;
  const int location = glGetUniformLocation(handle_, key.c_str());
  // A missing name is kept too, as -1, so it is not looked up again; GL silently ignores values
  // set at -1. Locations stay fixed once the program is linked.
  uniforms_.emplace(key, location);
  return location;
}

bool GpuProgram::BindBlock(std::string_view blockName, std::uint32_t binding) const {
  const GLuint index = glGetUniformBlockIndex(handle_, std::string(blockName).c_str());
  // A block that the shaders do not declare, or that the linker dropped as unused, ends here, and
  // the caller is told by false.
  if (index == GL_INVALID_INDEX) return false;
  glUniformBlockBinding(handle_, index, binding);
  return true;
}

void GpuProgram::Set(int location, int value) const { glUniform1i(location, value); }
void GpuProgram::Set(int location, float value) const { glUniform1f(location, value); }
void GpuProgram::Set(int location, Vec2 value) const { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GpuProgram::Set(int location, Vec3 value) const { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GpuProgram::Set(int location, Vec4 value) const { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GpuProgram::Set(int location, const glm::mat3& value) const {
  // Not transposed, because glm stores matrices column by column, as GL expects them.
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GpuProgram::Set(int location, const Mat4& value) const {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace sashay
