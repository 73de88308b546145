/*
 * Dumps a value on one line, leaving non-ASCII characters unescaped.
 */
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

namespace sashay {

std::string ToText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace sashay
