#pragma once

// Only declares the type; a file that works with JSON values includes <nlohmann/json.hpp> as well.

#include <nlohmann/json_fwd.hpp>

namespace sashay {

// Keeps the keys of an object in the order in which they were written.
using Json = nlohmann::ordered_json;

// Compact text in which bytes that are not UTF-8 are replaced, so that writing never fails over them.
std::string ToText(const Json& value);

}  // namespace sashay
