#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace sashay {

// A linked GLSL ES 3.00 program. Needs a current GlContext; the renderer and the ui make theirs once.
// Sources without a "#version" line get "#version 300 es" and a default float precision put in front.
class GpuProgram {
 public:
  // Throws std::runtime_error naming the program and the stage, with the driver's log, when a shader does not
  // compile or the program does not link.
  GpuProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
  GpuProgram(const GpuProgram&) = delete;
  GpuProgram& operator=(const GpuProgram&) = delete;
  ~GpuProgram();

  const std::string& Name() const { return name_; }
  std::uint32_t Handle() const { return handle_; }
  void Use() const;

  // -1 for a uniform that the program lacks or that the compiler removed; setting that does nothing.
  // Looked up once, then cached.
  int Uniform(std::string_view uniformName) const;
  // Binds a uniform block of that name to a binding point; false when the program has no such block.
  bool BindBlock(std::string_view blockName, std::uint32_t binding) const;

  // These act on the program in use.
  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, Vec2 value) const;
  void Set(int location, Vec3 value) const;
  void Set(int location, Vec4 value) const;
  void Set(int location, const glm::mat3& value) const;
  void Set(int location, const Mat4& value) const;
  template <class T>
  void Set(std::string_view uniformName, const T& value) const {
    Set(Uniform(uniformName), value);
  }

 private:
  std::string name_;
  std::uint32_t handle_ = 0;
  std::uint64_t context_ = 0;
  mutable std::unordered_map<std::string, int> uniforms_;
};

}  // namespace sashay
