#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Failures throw std::system_error with the file's name in the message.
namespace sashay {

using Path = std::filesystem::path;

std::string ReadFile(const Path& file);

// Creates or replaces the file so that, whenever the process or the power dies, it holds either all of its
// old content or all of the new. Missing directories are created.
void ReplaceFile(const Path& file, std::string_view content);

}  // namespace sashay
