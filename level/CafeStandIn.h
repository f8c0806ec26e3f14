// The stand-in of the cafe until the cafe lands (object "CafeStandIn" in the map's scene). It hears the commands
// the cafe's tutorials give the cafe, the map and the map's bar ("MapManager", "MenuUI", "PetUI") and keeps them in
// order, and on a test's or a developer's command it reports the cafe's tutorial moments as the cafe would: the map
// switching to the cafe and back, the pet action panel's moments, the accessories window opening and buying.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/SafeEventListener.h"

namespace zb {

class GameObject;
class WindowEvent;

class CafeStandIn : public SafeEventListener {
  public:
    static constexpr const char* kName = "CafeStandIn";
    // The commands heard, oldest first, as "<target>:<action>" with the fields that differ from their defaults in
    // brackets: "MenuUI:ShowBotLeft(animate=false)", "MapManager:SetCafePetAccessories(param=1,ilist=[1])".
    std::vector<std::string> heard;
    static constexpr size_t kMaxHeard = 500;

    // The moments the cafe sends: "AccessoriesWindow" is a window opened, every other one a button pressed.
    static const std::vector<std::string>& Moments();
    // Reports one moment to the tutorials; "Continue" presses the continue button of the tutorial bubble shown. False,
    // with a log line, for a word that is neither.
    bool Send(const std::string& moment);
    // Sends the moments one after another, `interval` seconds apart, the first after one interval.
    void Play(std::vector<std::string> moments, float interval);
    bool Playing() const { return next_ < script_.size(); }

    // The moments the next stand-in built plays, a second apart (the developer option --cafe).
    static inline std::vector<std::string> startMoments;

    static std::string Describe(const WindowEvent& e);

    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleEvent(const IEvent& evt) override;

    static CafeStandIn* Build(GameObject* parent);
    static CafeStandIn* Find();

  private:
    std::vector<std::string> script_;
    size_t next_ = 0;
    float interval_ = 1.0f;
    float wait_ = 0.0f;
};

}  // namespace zb
