#pragma once
// The save file's text form of a DataDefine: compact UTF-8 JSON, members in field order, maps as
// arrays of {"Key","Value"} objects (an empty map as {}), reals always with a "." or an
// exponent, absent strings as null.
//
// Reading matches members by name, ignores unknown ones, leaves missing ones at their new-record
// value and accepts both forms of an empty map. Anything else that does not fit throws
// DataStoreError naming the place in the document.

#include <string>
#include <string_view>

#include "data/DataDefine.h"

namespace tallowfen {

std::string WriteJsonText(const DataDefine& data);
void ReadJsonText(std::string_view text, DataDefine& into);

}  // namespace tallowfen
