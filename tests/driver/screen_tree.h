#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace sashay::playtest {

// Whether `object` is what `path` names: its last part is the object's name (or, as a number, its place among
// its parent's children), and the parts before it name ancestors in that order, any levels between them skipped.
bool Matches(const Object& object, std::string_view path);

// The first object shown on screen that the path names, bottom canvas first and depth first; or none.
Object* FindShown(std::string_view path);

// The shown buttons that would react to a tap, in the order FindShown visits them.
std::vector<Object*> ShownButtons();

// The plain text of the object's Text, or of the first one below it; empty if there is none.
std::string TextOf(const Object& object);

// What is shown, one line an object, indented by depth, with its texts.
std::string ShownTree();

// The object's own path from the top of its tree.
std::string FullPath(const Object& object);

}  // namespace sashay::playtest
