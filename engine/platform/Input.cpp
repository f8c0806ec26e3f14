#include "engine/platform/Input.h"

#include <algorithm>
#include <set>

namespace zb {
namespace {

struct RawEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    int32_t id;
    Vector2 pos;
};

struct Pointer {
    int32_t id;
    Vector2 pos;
    Vector2 lastPos;
    bool began;  // went down since the last frame
    bool ended;  // went up since the last frame
    bool canceled;
    bool endReported = false;  // its Ended/Canceled touch has been seen for one frame
};

struct State {
    std::vector<RawEvent> events;
    std::vector<Pointer> pointers;  // in the order they went down
    std::vector<Touch> touches;
    Vector2 mouse;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    std::set<int32_t> keysHeld, keysHeldPrev, keysQueuedDown, keysQueuedUp;
    std::set<int32_t> keysDown, keysUp;
    std::string typedQueued, typed;
    Vector2 scrollQueued, scroll;
};

State& st() {
    static State s;
    return s;
}

Pointer* findPointer(int32_t id) {
    for (auto& p : st().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Pointers whose end was reported last frame are gone; the others start the frame where they were.
void dropEndedPointers(State& s) {
    s.pointers.erase(
        std::remove_if(s.pointers.begin(), s.pointers.end(), [](const Pointer& p) { return p.endReported; }),
        s.pointers.end());
    for (auto& p : s.pointers) {
        p.lastPos = p.pos;
        p.began = false;
    }
}

// The raw pointer events since the last frame, in order, onto the pointers.
void applyPointerEvents(State& s) {
    // Released and pressed again before a frame saw the release: the release is reported now and the new press
    // (with whatever followed it) in the next frame, so neither a click nor a press is lost.
    std::vector<RawEvent> later;
    std::set<int32_t> deferred;
    for (const RawEvent& e : s.events) {
        if (deferred.count(e.id)) {
            later.push_back(e);
            continue;
        }
        Pointer* p = findPointer(e.id);
        switch (e.kind) {
            case RawEvent::Down:
                if (!p) {
                    s.pointers.push_back({e.id, e.pos, e.pos, true, false, false});
                } else if (p->ended || p->canceled) {
                    deferred.insert(e.id);
                    later.push_back(e);
                }
                break;
            case RawEvent::Move:
                if (p && !p->ended) p->pos = e.pos;
                if (!p && s.pointers.empty()) s.mouse = e.pos;
                break;
            case RawEvent::Up:
                if (p && !p->ended) {
                    p->pos = e.pos;
                    p->ended = true;
                }
                break;
            case RawEvent::Cancel:
                if (p) p->canceled = true;
                break;
        }
    }
    s.events = std::move(later);
}

// One touch per pointer, with its phase in this frame; then the ends that the touches reported.
void makeTouches(State& s) {
    s.touches.clear();
    for (const Pointer& p : s.pointers) {
        Touch t;
        t.fingerId = p.id;
        t.position = p.pos;
        t.deltaPosition = p.pos - p.lastPos;
        if (p.began) {
            // A touch is "began" only in its first frame, even when it also ended within that frame; it then
            // reads as ended in the next one.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
        } else if (p.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (p.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        s.touches.push_back(t);
    }
    // A press that also ended in its first frame reports its end in the next frame.
    for (auto& p : s.pointers)
        if (!p.began && (p.ended || p.canceled)) p.endReported = true;
}

// The first pointer is the mouse.
void updateMouse(State& s) {
    bool wasHeld = s.mouseHeld;
    s.mouseDown = false;
    s.mouseUp = false;
    if (!s.touches.empty()) {
        const Touch& t = s.touches.front();
        s.mouse = t.position;
        s.mouseDown = t.phase == TouchPhase::Began;
        s.mouseHeld = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        s.mouseUp = wasHeld && !s.mouseHeld;
    } else {
        s.mouseHeld = false;
        s.mouseUp = wasHeld;
    }
}

// Keys pressed and released since the last frame become this frame's downs, ups and held keys.
void updateKeys(State& s) {
    s.keysDown.clear();
    s.keysUp.clear();
    for (int32_t k : s.keysQueuedDown) {
        if (!s.keysHeld.count(k)) s.keysDown.insert(k);
        s.keysHeld.insert(k);
    }
    for (int32_t k : s.keysQueuedUp) {
        if (s.keysHeld.count(k) && !s.keysQueuedDown.count(k)) {
            s.keysHeld.erase(k);
            s.keysUp.insert(k);
        }
    }
    // A key pressed and released within one frame is down now and released next frame.
    std::set<int32_t> carryUp;
    for (int32_t k : s.keysQueuedUp)
        if (s.keysQueuedDown.count(k)) carryUp.insert(k);
    s.keysQueuedDown.clear();
    s.keysQueuedUp = std::move(carryUp);
}

// Scrolling and typed text queued since the last frame.
void takeTypedInput(State& s) {
    s.scroll = s.scrollQueued;
    s.scrollQueued = {};
    s.typed = std::move(s.typedQueued);
    s.typedQueued.clear();
}

}  // namespace

int32_t Input::touchCount() {
    return static_cast<int32_t>(st().touches.size());
}

Touch Input::GetTouch(int32_t index) {
    const auto& t = st().touches;
    if (index < 0 || index >= static_cast<int32_t>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return st().touches;
}

bool Input::GetMouseButton(int32_t b) {
    return b == 0 && st().mouseHeld;
}
bool Input::GetMouseButtonDown(int32_t b) {
    return b == 0 && st().mouseDown;
}
bool Input::GetMouseButtonUp(int32_t b) {
    return b == 0 && st().mouseUp;
}
Vector3 Input::mousePosition() {
    return {st().mouse.x, st().mouse.y, 0.0f};
}
bool Input::anyKeyDown() {
    return !st().keysDown.empty() || st().mouseDown;
}
bool Input::GetKey(KeyCode k) {
    return st().keysHeld.count(static_cast<int32_t>(k)) > 0;
}
bool Input::GetKeyDown(KeyCode k) {
    return st().keysDown.count(static_cast<int32_t>(k)) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return st().keysUp.count(static_cast<int32_t>(k)) > 0;
}
const std::string& Input::inputString() {
    return st().typed;
}
Vector2 Input::mouseScrollDelta() {
    return st().scroll;
}
void Input::Scroll(Vector2 notches) {
    st().scrollQueued += notches;
}

float Input::PinchDistance() {
    const auto& t = st().touches;
    if (t.size() < 2) return 0.0f;
    return Vector2::Distance(t[0].position, t[1].position);
}

void Input::PointerDown(int32_t id, Vector2 p) {
    st().events.push_back({RawEvent::Down, id, p});
}
void Input::PointerMove(int32_t id, Vector2 p) {
    st().events.push_back({RawEvent::Move, id, p});
}
void Input::PointerUp(int32_t id, Vector2 p) {
    st().events.push_back({RawEvent::Up, id, p});
}
void Input::PointerCancel(int32_t id) {
    st().events.push_back({RawEvent::Cancel, id, {}});
}
void Input::KeyDown(KeyCode k) {
    st().keysQueuedDown.insert(static_cast<int32_t>(k));
}
void Input::KeyUp(KeyCode k) {
    st().keysQueuedUp.insert(static_cast<int32_t>(k));
}
void Input::TextTyped(const std::string& utf8) {
    st().typedQueued += utf8;
}
void Input::Hover(Vector2 p) {
    if (st().pointers.empty()) st().mouse = p;
}

void Input::BeginFrame() {
    State& s = st();
    dropEndedPointers(s);
    applyPointerEvents(s);
    makeTouches(s);
    updateMouse(s);
    updateKeys(s);
    takeTypedInput(s);
}

void Input::Reset() {
    st() = State{};
}

}  // namespace zb
