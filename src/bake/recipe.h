#pragma once

// Recipes are JSON files in content/. A Field walks one and knows where it stands, so that every complaint
// names the file and the field: "content/recipes/figure.json: body.head.radii[1]: expected a number".

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace sashay::bake {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using RecipeJson = nlohmann::ordered_json;

class Field {
 public:
  Field(std::string file, const RecipeJson& json);

  // A member that must be there.
  Field operator[](std::string_view key) const;
  Field At(std::size_t index) const;
  bool Has(std::string_view key) const;
  std::vector<Field> Items() const;       // Of a list.
  std::vector<std::string> Keys() const;  // Of an object, in the file's order.

  float Number() const;
  float Number(float low, float high) const;  // Within [low, high].
  int Integer(int low, int high) const;
  bool Bool() const;
  std::string String() const;
  Color Colour() const;  // "#RRGGBB" or "#RRGGBBAA".
  Vec2 Vector2() const;
  Vec3 Vector3() const;
  std::vector<float> Numbers() const;

  // With a default when the member is absent.
  float Number(std::string_view key, float otherwise) const;

  [[noreturn]] void Fail(std::string_view message) const;
  const std::string& Path() const { return path_; }
  const RecipeJson& Json() const { return *json_; }

 private:
  Field(std::string file, const RecipeJson* json, std::string path)
      : file_(std::move(file)), json_(json), path_(std::move(path)) {}

  std::string file_;
  const RecipeJson* json_;
  std::string path_;
};

// Reads and parses the file; throws RecipeError naming it when it cannot be read or is not JSON.
RecipeJson ReadRecipe(const std::string& path);

}  // namespace sashay::bake
