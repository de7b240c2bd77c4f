#pragma once
// Making a screen's pieces from their templates: from the loader's cache when the view brought
// them, else straight from the resources (a piece opened outside its view, as tests do).

#include <string>

#include "engine/Node.h"

namespace tallowfen {

// An instance of the template at path under parent, switched on or off before anything in it
// wakes (a piece made off wakes when it is first shown). Null, with a log line, when the path
// holds no template.
engine::Node* CreateFromTemplate(const std::string& path, engine::Node* parent, bool active);

}  // namespace tallowfen
