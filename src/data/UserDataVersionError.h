#pragma once
// The saved progress belongs to a newer build of the game. It is left exactly as it is (this
// build would lose what it does not know), and the game stops with this message.

#include <stdexcept>
#include <string>

namespace tallowfen {

class UserDataVersionError : public std::runtime_error {
 public:
  UserDataVersionError(int stored, int client)
      : std::runtime_error("the saved progress comes from a newer version of the game (configuration " +
                           std::to_string(stored) + ", this build reads up to " + std::to_string(client) +
                           "); it was left untouched - please update the game"),
        stored_(stored),
        client_(client) {}

  int Stored() const { return stored_; }
  int Client() const { return client_; }

 private:
  int stored_;
  int client_;
};

}  // namespace tallowfen
