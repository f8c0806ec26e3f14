// What the cafe's tutorials share: the commands they give the cafe ("MapManager", "MenuUI", "PetUI") at once or on
// the next frame, the pet refreshes, the mood edits of the first pet, the highlights and bubbles of the cafe's
// screens and the hand's paths over the interface. Every one of these tutorials concerns pet 1 ("Daisy").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/WindowEvent.h"
#include "engine/base/Math.h"
#include "gui/TutorialBubbleData.h"
#include "gui/TutorialHighlightData.h"

namespace zb {

class CafeTutorialSteps {
  public:
    // The pet the cafe's tutorials teach with, and its first accessory (the top hat).
    static constexpr int32_t kPetId = 1;
    static constexpr int32_t kHatId = 1;

    // A command to the cafe; `param` and the other fields keep their defaults unless set.
    static WindowEvent Command(const char* target, const char* action);
    static WindowEvent Command(const char* target, const char* action, int32_t param);
    // Delivered at once, before the caller goes on.
    static void Send(const WindowEvent& command);
    // Delivered on the next frame, in the order queued.
    static void Queue(WindowEvent command);

    // A refresh of the pets' display (a value update of the kind PETS, both parameters 0).
    static void SendPetRefresh(bool animate);
    static void QueuePetRefresh(bool animate);

    // Sets the saved happiness and pet 1's state (the record's mood of the first pet), then queues an animated pet
    // refresh.
    static void SetPetMood(int32_t happiness, int32_t state);

    // The pet in the middle of the cafe, lit by a circle.
    static TutorialHighlightData PetCircle();
    // A hole larger than the screen: nothing is dimmed and only the bubble shows.
    static TutorialHighlightData OpenWindow();
    // A bubble of the cafe's screens (from the top, 333 down), its text translated.
    static TutorialBubbleData CafeBubble(const char* text, bool continueButton);
    // A bubble at another anchor, its text translated.
    static TutorialBubbleData Bubble(ScreenPosition position, float offset, const char* text, bool continueButton);

    // The hand's paths, in the tutorial container's space (origin top left, y up) of the interface's virtual size:
    // from the pet action panel down to the pet (`panelHeight` above the pet), and the scrubbing path over her.
    static std::vector<Vector3> PanelToPet(float panelHeight);
    static std::vector<Vector3> Scrubbing();

    // Reports a finished step of a tutorial.
    static void Step(int32_t tutorialId, int32_t step);
};

}  // namespace zb
