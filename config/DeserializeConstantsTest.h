// A development component that times the load of the table of maps: one second after it is first enabled it writes
// "Starting", loads the maps and writes "Done", both as timed debug lines.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class DeserializeConstantsTest : public Component {
  public:
    void OnEnable() override;

  private:
    void TestTables();

    bool scheduled = false;
};

}  // namespace zb
