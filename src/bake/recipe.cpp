/*
 * Turns values of a parsed JSON tree into checked C++ values, throwing a RecipeError at the first
 * value that does not fit. A step into the tree makes a new Field with a longer path and a pointer
 * into the same tree, so nothing is copied but the names, and the tree must outlive the Fields
 * made from it. The readers test the JSON type before they convert, and ReadRecipe supplies the
 * tree, reporting unreadable and malformed files through the same exception.
 */
#include "bake/recipe.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/core.h>

namespace sashay::bake {

Field::Field(std::string file, const RecipeJson& json) : file_(std::move(file)), json_(&json) {}

void Field::Fail(std::string_view message) const {
  throw RecipeError(fmt::format("{}: {}: {}", file_, path_.empty() ? "(top)" : path_, message));
}

Field Field::operator[](std::string_view key) const {
  std::string path = path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
  if (!json_->is_object()) Fail("expected an object");
  auto found = json_->find(key);
  // The temporary Field borrows this object's JSON just to carry the longer path into the message:
  // a missing "radii" in body.head is reported as "body.head.radii: missing".
  if (found == json_->end()) Field(file_, json_, path).Fail("missing");
  return Field(file_, &*found, path);
}

Field Field::At(std::size_t index) const {
  if (!json_->is_array()) Fail("expected a list");
  std::string path = fmt::format("{}[{}]", path_, index);
  if (index >= json_->size()) Field(file_, json_, path).Fail("missing");
  return Field(file_, &(*json_)[index], path);
}

// Gives false for a value that is no object, where operator[] would throw.
bool Field::Has(std::string_view key) const { return json_->is_object() && json_->contains(key); }

std::vector<Field> Field::Items() const {
  if (!json_->is_array()) Fail("expected a list");
  std::vector<Field> items;
  for (std::size_t i = 0; i < json_->size(); ++i) items.push_back(At(i));
  return items;
}

std::vector<std::string> Field::Keys() const {
  if (!json_->is_object()) Fail("expected an object");
  std::vector<std::string> keys;
  for (const auto& [key, value] : json_->items()) keys.push_back(key);
  return keys;
}

float Field::Number() const {
  if (!json_->is_number()) Fail("expected a number");
  auto value = json_->get<double>();
  if (!std::isfinite(value)) Fail("expected a finite number");
  return float(value);
}

float Field::Number(float low, float high) const {
  float value = Number();
  if (value < low || value > high) Fail(fmt::format("{} is outside {} to {}", value, low, high));
  return value;
}

int Field::Integer(int low, int high) const {
  if (!json_->is_number_integer()) Fail("expected a whole number");
  // Read wide and compared before narrowing, so that 3000000000 is refused and not wrapped into an
  // int.
  auto value = json_->get<long long>();
  if (value < low || value > high) Fail(fmt::format("{} is outside {} to {}", value, low, high));
  return int(value);
}

bool Field::Bool() const {
  if (!json_->is_boolean()) Fail("expected true or false");
  return json_->get<bool>();
}

std::string Field::String() const {
  if (!json_->is_string()) Fail("expected a text");
  return json_->get<std::string>();
}

Color Field::Colour() const {
  auto color = ParseColor(String());
  if (!color) Fail(fmt::format("\"{}\" is no colour; expected #RRGGBB or #RRGGBBAA", String()));
  return *color;
}

std::vector<float> Field::Numbers() const {
  std::vector<float> numbers;
  for (const Field& item : Items()) numbers.push_back(item.Number());
  return numbers;
}

Vec2 Field::Vector2() const {
  // The size is checked first, so that a longer list is refused and not cut short.
  if (!json_->is_array() || json_->size() != 2) Fail("expected a list of 2 numbers");
  return {At(0).Number(), At(1).Number()};
}

Vec3 Field::Vector3() const {
  if (!json_->is_array() || json_->size() != 3) Fail("expected a list of 3 numbers");
  return {At(0).Number(), At(1).Number(), At(2).Number()};
}

// The default stands in for an absent member alone; one that is present but null or a text still
// fails.
float Field::Number(std::string_view key, float otherwise) const {
  return Has(key) ? (*this)[key].Number() : otherwise;
}

RecipeJson ReadRecipe(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecipeError(fmt::format("{}: cannot be read", path));
  std::stringstream text;
  text << file.rdbuf();
  try {
    return RecipeJson::parse(text.str());
  } catch (const nlohmann::json::parse_error& failure) {
    throw RecipeError(fmt::format("{}: not JSON: {}", path, failure.what()));
  }
}

}  // namespace sashay::bake
