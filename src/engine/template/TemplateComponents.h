#pragma once
// The game components a template node attaches by registered type name, with their settings:
// reading them from the document and adding them to an instance's node.

#include <map>
#include <string>
#include <vector>

#include "engine/template/Template.h"
#include "engine/template/TemplateReader.h"
#include "engine/template/TemplateSettings.h"

namespace engine {

class TemplateAttach;

std::vector<ComponentSpec> ReadComponents(const TemplateReader& value);
// type: the component the settings are for, named in complaints.
TemplateSettings ReadSettings(const TemplateReader& value, const std::string& type);

// Adds each registered type to the node with its settings (overrides: a nested template's
// reference node's settings by type, laid over), node references resolved; an unknown type is
// reported and left out.
void AttachComponents(const TemplateAttach& at, const std::vector<ComponentSpec>& specs,
                      const std::map<std::string, TemplateSettings>* overrides);

}  // namespace engine
