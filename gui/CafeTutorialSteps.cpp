/*
 * Gives the cafe's tutorials their shared building blocks as static functions that keep no state
 * of their own. Commands and pet refreshes leave through EventManager, either triggered at once or
 * queued, and are dropped silently when there is none. Mood edits go to GameManager and end in a
 * queued refresh, while highlights, bubbles and hand paths are plain values for the caller to use.
 */
#include "gui/CafeTutorialSteps.h"

#include <memory>
#include <utility>

#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "platform/AnalyticsManager.h"

namespace zb {

WindowEvent CafeTutorialSteps::Command(const char* target, const char* action) {
    WindowEvent e;
    e.name = target;
    e.action = action;
    return e;
}

WindowEvent CafeTutorialSteps::Command(const char* target, const char* action, int32_t param) {
    WindowEvent e = Command(target, action);
    e.param = param;
    return e;
}

void CafeTutorialSteps::Send(const WindowEvent& command) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(command);
}

void CafeTutorialSteps::Queue(WindowEvent command) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(command));
}

void CafeTutorialSteps::SendPetRefresh(bool animate) {
    if (EventManager* bus = EventManager::Instance())
        bus->TriggerEvent(ValueUpdateEvent(ValueUpdateEvent::PETS, animate, 0, 0));
}

void CafeTutorialSteps::QueuePetRefresh(bool animate) {
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::PETS, animate, 0, 0));
}

// Happiness is replaced by an edited copy, while the pet's state goes through GetPet and
// UpdatePet. Without a GameManager nothing happens; without a record of the pet the happiness is
// still set and the refresh still queued.
void CafeTutorialSteps::SetPetMood(int32_t happiness, int32_t state) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A record without a happiness entry gets one rather than losing the edit.
    auto mood = gm->PetHappiness() ? gm->PetHappiness()->Copy() : std::make_shared<GameDataPetHappiness>();
    mood->happiness = happiness;
    gm->SetPetHappiness(std::move(mood));
    auto pet = gm->GetPet(kPetId);
    if (!pet) {
        LogWarning(Sprintf::s("CafeTutorialSteps: no record of pet %d", kPetId));
    } else {
        pet->state = state;
        gm->UpdatePet(std::move(pet));
    }
    QueuePetRefresh(true);
}

TutorialHighlightData CafeTutorialSteps::PetCircle() {
    return TutorialHighlightData(ScreenPosition::MiddleCenter, TutorialHighlightData::Shape::Circle, 0, 0, 1.3f, 1.3f);
}

TutorialHighlightData CafeTutorialSteps::OpenWindow() {
    return TutorialHighlightData(ScreenPosition::MobileWindowCont, TutorialHighlightData::Shape::Rectangle, 540, 500,
                                 4000, 4000);
}

TutorialBubbleData CafeTutorialSteps::CafeBubble(const char* text, bool continueButton) {
    return Bubble(ScreenPosition::TopHalf, 333, text, continueButton);
}

TutorialBubbleData CafeTutorialSteps::Bubble(ScreenPosition position, float offset, const char* text,
                                             bool continueButton) {
    // The translation happens here, so callers, CafeBubble among them, pass the untranslated text.
    return TutorialBubbleData(position, offset, T::_(text), continueButton);
}

namespace {
Vector2 virtualSize() {
    GUIManager* m = GUIManager::Instance();
    return m ? Vector2(m->VirtualWidth(), m->VirtualHeight()) : Vector2(1080, 1920);
}
}  // namespace

std::vector<Vector3> CafeTutorialSteps::PanelToPet(float panelHeight) {
    const Vector2 s = virtualSize();
    // On a 1080 by 1920 interface a panelHeight of 320 gives a straight line down from (540, -640)
    // to (540, -960).
    return {{s.x / 2, panelHeight - s.y / 2, 0}, {s.x / 2, -s.y / 2, 0}};
}

std::vector<Vector3> CafeTutorialSteps::Scrubbing() {
    const Vector2 s = virtualSize();
    const Vector3 c{s.x / 2, -s.y / 2, 0};
    const Vector3 d{50, -100, 0};
    const Vector3 a{-120, -60, 0}, b{120, 60, 0};
    // After a start 320 above the centre come three strokes from lower left to upper right, each
    // 50 further right and 100 lower than the one before. At 1080 by 1920, c is (540, -960), so
    // the first runs from (370, -920) to (610, -800) and the last from (470, -1120) to (710,
    // -1000).
    return {{s.x / 2, 320 - s.y / 2, 0}, c - d + a, c - d + b, c + a, c + b, c + d + a, c + d + b};
}

void CafeTutorialSteps::Step(int32_t tutorialId, int32_t step) {
    AnalyticsManager::Instance().TutorialStep(tutorialId, step);
}

}  // namespace zb
