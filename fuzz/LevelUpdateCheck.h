// The check shared by the targets that read level updates from outside: a level update read from any JSON writes
// a JSON text that reads back to the same update, and its binary form reads back to it as well.
#pragma once

#include <memory>
#include <string>

#include "config/BJDeserializer.h"
#include "config/BJSerializer.h"
#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "fuzz/FuzzSupport.h"

namespace zb::fuzz {

inline void CheckLevelUpdate(const std::shared_ptr<Constants::LevelUpdate>& update) {
    if (!update) Fail("a level update read as absent");
    const std::string text = update->Serialize();
    const std::string again = Constants::LevelUpdate::Deserialize(Json::Deserialize(text))->Serialize();
    if (again != text) Fail("a level update's JSON does not read back", text + " -> " + again);
    BJSerializer ser;
    update->BinarySerialize(ser);
    BJDeserializer des(ser.Bytes());
    const std::shared_ptr<Constants::LevelUpdate> read = Constants::LevelUpdate::BinaryDeserialize(des);
    if (!read || read->Serialize() != text) Fail("a level update's binary form does not read back", text);
}

}  // namespace zb::fuzz
