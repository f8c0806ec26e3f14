/*
 * Plays the cafe's side of the tutorial conversation. Incoming window events for three targets are
 * turned into text and logged in a bounded list; outgoing moments go through Send, either called
 * directly or fed by a timed script that Update steps through. A script comes from Play, which
 * Start calls when start moments are waiting.
 */
#include "level/CafeStandIn.h"

#include <algorithm>
#include <utility>

#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "gui/GUITutorialCont.h"
#include "gui/TutorialBubble.h"
#include "level/TutorialHooks.h"

namespace zb {

namespace {
bool isCafeTarget(const std::string& name) {
    return name == "MapManager" || name == "MenuUI" || name == "PetUI";
}
}  // namespace

// Send accepts only words from this list, besides "Continue", so a new moment has to be added here
// first.
const std::vector<std::string>& CafeStandIn::Moments() {
    static const std::vector<std::string> moments = {"PetCafeOpen",       "MapOpen",
                                                     "PetSelected",       "PetActionDragStarted",
                                                     "PetActionStarted",  "PetActionCancelProgress",
                                                     "PetActionFinished", "PetDeselected",
                                                     "AccessoriesWindow", "AccessoryBoughtTutorial"};
    return moments;
}

// Fields appear in a fixed order, so equal commands give equal text. For "MenuUI" and
// "ShowBotLeft" with param 3 and the list 1, 2 the result is
// "MenuUI:ShowBotLeft(param=3,ilist=[1,2])". A list that is present but empty still shows as
// "ilist=[]".
std::string CafeStandIn::Describe(const WindowEvent& e) {
    std::vector<std::string> fields;
    if (!e.animate) fields.emplace_back("animate=false");
    if (!e.category.empty()) fields.push_back("category=" + e.category);
    if (e.param != 0) fields.push_back(Sprintf::s("param=%d", e.param));
    if (e.param2 != 0) fields.push_back(Sprintf::s("param2=%d", e.param2));
    if (e.fparam != 0.0f) fields.push_back(Sprintf::s("fparam=%g", static_cast<double>(e.fparam)));
    if (e.ilist) {
        std::string list = "ilist=[";
        for (size_t i = 0; i < e.ilist->size(); ++i) {
            if (i) list += ",";
            list += std::to_string((*e.ilist)[i]);
        }
        fields.push_back(list + "]");
    }
    std::string out = e.name;
    out += ":";
    out += e.action;
    if (!fields.empty()) {
        out += "(";
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) out += ",";
            out += fields[i];
        }
        out += ")";
    }
    return out;
}

void CafeStandIn::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void CafeStandIn::Start() {
    if (!startMoments.empty()) Play(std::exchange(startMoments, {}), 1.0f);
}

void CafeStandIn::HandleEvent(const IEvent& evt) {
    const auto* e = dynamic_cast<const WindowEvent*>(&evt);
    if (!e || !isCafeTarget(e->name)) return;
    // Bounded: a long session must not grow a list nobody reads.
    if (heard.size() >= kMaxHeard) heard.erase(heard.begin());
    heard.push_back(Describe(*e));
    Utils::DebugLog("CafeStandIn: heard %s", heard.back());
}

bool CafeStandIn::Send(const std::string& moment) {
    // Handled before the lookup because it is not a cafe moment. It needs a bubble with a callback
    // set; otherwise nothing is pressed.
    if (moment == "Continue") {
        GUITutorialCont* cont = GUITutorialCont::Instance();
        TutorialBubble* b = cont ? cont->tutorialBubble.get() : nullptr;
        if (!b || !b->callback) {
            LogWarning("CafeStandIn: no tutorial bubble waits for its continue button");
            return false;
        }
        b->OnButton();
        return true;
    }
    const auto& known = Moments();
    if (std::find(known.begin(), known.end(), moment) == known.end()) {
        LogWarning("CafeStandIn: the cafe sends no moment \"" + moment + "\"");
        return false;
    }
    Utils::DebugLog("CafeStandIn: sends %s", moment);
    if (moment == "AccessoriesWindow")
        TutorialHooks::OnWindowOpen(moment, 0);
    else
        TutorialHooks::OnButtonClick(moment, 0);
    return true;
}

// Replaces a script still running and starts from its first entry. A negative interval counts as
// 0, which sends one moment per frame.
void CafeStandIn::Play(std::vector<std::string> moments, float interval) {
    script_ = std::move(moments);
    next_ = 0;
    interval_ = std::max(interval, 0.0f);
    wait_ = interval_;
}

void CafeStandIn::Update() {
    if (!Playing()) return;
    wait_ -= Time::deltaTime();
    if (wait_ > 0.0f) return;
    // The wait restarts in full instead of carrying the overshoot over, so a long frame delays the
    // script but never sends two moments at once.
    wait_ = interval_;
    // The position advances whatever Send returns, so an unknown word is logged and skipped, not
    // retried.
    Send(script_[next_++]);
}

CafeStandIn* CafeStandIn::Build(GameObject* parent) {
    return GameObject::Create(kName, parent)->AddComponent<CafeStandIn>();
}

CafeStandIn* CafeStandIn::Find() {
    GameObject* g = GameObject::FindGlobal(kName);
    return g ? g->GetComponent<CafeStandIn>() : nullptr;
}

}  // namespace zb
