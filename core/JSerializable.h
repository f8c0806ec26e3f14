// A record that writes itself as JSON: Serialize() answers its complete JSON text, built as "{", then each field's
// name in double quotes, ":" and Json::Serialize of the field's value, joined by ",", then "}".
#pragma once

#include <string>

namespace zb {

class JSerializable {
  public:
    virtual ~JSerializable() = default;
    virtual std::string Serialize() const = 0;
};

}  // namespace zb
