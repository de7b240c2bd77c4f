#pragma once
// A save file whose text cannot be read back into the progress (or a progress that cannot be
// written as text).

#include <stdexcept>
#include <string>

namespace tallowfen {

class DataStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tallowfen
