/*
 * Drives a small connection badge from bus events and the frame clock. HandleEvent passes a state
 * event to onConnecting or onConnected, which act only when isConnected really changes, and Update
 * times the repeated showing while the connection is lost. Show and Hide move the whole object
 * between two stored positions and scale the body inside it, while SpinOn and SpinOff treat the
 * ring separately. A delayed hide waits on a queue of the badge's own object, so stopping that
 * queue cancels it. Build goes through a template because Awake already needs the linked parts.
 */
#include "level/ConnectionStateScript.h"

#include "core/ConnectionStateEvent.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "gui/GUIBuilder.h"

namespace zb {
namespace {

// A hidden badge is moved this far out on x and y and is not deactivated, so Update can go on
// counting the time until it shows again.
constexpr float kHiddenAt = 10000.0f;
// Over the bars of the map and of the level, under the windows, their dimming and the tutorials' (which dim it
// with the rest of the screen).
constexpr float kDepth = -60.0f;
constexpr float kBody = 124.0f;
// The body's centre from the bottom-left corner: between the level's board and its bottom bar (where no
// tutorial bubble goes), clear of the map's buttons.
constexpr Vector3 kBodyOffset{96.0f, 380.0f, 0.0f};

}  // namespace

// =========================================================================================================
// Showing and hiding
// =========================================================================================================

void ConnectionStateScript::Awake() {
    GameObject* go = gameObject();
    const float z = go->localPosition().z;
    go->setLocalPosition({kHiddenAt, kHiddenAt, z});
    originalPositionShow = go->localPosition();
    // Worked out once, on waking: changing position afterwards does not move finalPosition.
    finalPosition = GUIPosition::GetPosition(go, position);
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "ConnectionStateEvent");
    // isShown starts as true, so this first hide also brings the flag into line. With the body at
    // scale 0 and the flag false, the first animated Show takes its growing branch.
    Hide(false);
}

void ConnectionStateScript::OnEnable() {
    // Disabling and enabling the badge again does not repeat the question; later changes arrive as
    // events.
    if (askedForState_) return;
    askedForState_ = true;
    // The connection manager, when there is one, answers with its state.
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ConnectionStateEvent(ConnectionStateEvent::GET_STATE));
}

// Safe to call repeatedly: an animated call on a badge that is already shown leaves the body's
// tween alone, so the bounce does not start over. The flag, not the scale, decides this.
void ConnectionStateScript::Show(bool animate) {
    GameObject* body = cont.get();
    qTween::Stop(gameObject());
    gameObject()->setLocalPosition(finalPosition);
    if (body) {
        if (!animate) {
            qTween::Stop(body);
            body->setLocalScale(Vector3::one());
        } else if (!isShown) {
            // The shrink started by Hide ends by moving the badge away, so it has to be stopped
            // before growing. The new tween starts from the current scale: a hide interrupted at
            // 0.4 grows from 0.4 to 1 without a jump.
            qTween::Stop(body);
            qTween::AddTween(body, qTweenParams::BuildF(body->localScale().x, 1.0f, ANIM_TIME_IN,
                                                        EaseType::easeOutBounce5, "qtuLocalScale"));
        }
        // Already up (or on its way up): the running tween, if any, finishes as it is.
    }
    isShown = true;
}

// Without animation the badge is reset whatever its state. With animation only a shown badge
// reacts, so a second call lets a running shrink finish and do its move.
void ConnectionStateScript::Hide(bool animate) {
    GameObject* body = cont.get();
    qTween::Stop(gameObject());
    if (!animate) {
        if (body) {
            qTween::Stop(body);
            body->setLocalScale(Vector3::zero());
        }
        gameObject()->setLocalPosition(originalPositionShow);
    } else if (isShown) {
        if (body) {
            qTween::Stop(body);
            // The tween's end may come after the component is gone; the handle then gives null and
            // nothing is moved.
            Handle<ConnectionStateScript> self(this);
            qTween::AddTween(body,
                             qTweenParams::BuildFm(body->localScale().x, 0.0f, ANIM_TIME_OUT, EaseType::easeOutSine,
                                                   "qtuLocalScale", [self] {
                                                       if (ConnectionStateScript* s = self.get())
                                                           s->gameObject()->setLocalPosition(s->originalPositionShow);
                                                   }));
        } else {
            gameObject()->setLocalPosition(originalPositionShow);
        }
    }
    // Cleared as the shrink starts, not when it ends. A Show or a returning connection in that
    // half second therefore treats the badge as hidden and grows it again.
    isShown = false;
}

// The holder carries the scale and the ring inside it the rotation, so the pop-in and the turning
// run as separate tweens on separate objects.
void ConnectionStateScript::SpinOn() {
    GameObject* holder = iconObj.get();
    GameObject* ring = iconInnerObj.get();
    if (holder) {
        qQueue::Stop(holder);
        qTween::Stop(holder);
        qTween::AddTween(holder, qTweenParams::BuildF(holder->localScale().x, 1.0f, ICON_TIME, EaseType::easeOutBounce5,
                                                      "qtuLocalScale"));
    }
    if (ring) {
        qQueue::Stop(ring);
        qTween::Stop(ring);
        qQueue* spin = qQueue::AddQueue(ring, true);
        // One linear turn in 2 s, or 180 degrees a second. It ends at the angle where it began, so
        // one turn can follow another without a visible step.
        spin->AddTween(ring, qTweenParams::BuildF(0.0f, -360.0f, SPIN_TIME, EaseType::linear, "qtuLocalRotationZ"),
                       SPIN_TIME);
    }
}

void ConnectionStateScript::SpinOff() {
    GameObject* holder = iconObj.get();
    // The ring halts at its present angle while its holder shrinks; the next SpinOn starts the
    // turn from 0 again.
    if (GameObject* ring = iconInnerObj.get()) {
        qQueue::Stop(ring);
        qTween::Stop(ring);
    }
    if (holder) {
        qQueue::Stop(holder);
        qTween::Stop(holder);
        qTween::AddTween(holder, qTweenParams::BuildF(holder->localScale().x, 0.0f, ICON_TIME, EaseType::easeOutBounce5,
                                                      "qtuLocalScale"));
    }
}

void ConnectionStateScript::setIcon(const char* frame) {
    if (Sprite* s = stateIcon.get()) s->SetSprite(kCollection, frame);
}

// The wait sits on the badge's own object, apart from the queues of the ring. That lets
// onConnecting drop a pending hide without touching the spinner.
void ConnectionStateScript::hideLater(float seconds) {
    Handle<ConnectionStateScript> self(this);
    qQueue* q = qQueue::AddQueue(gameObject(), false);
    q->AddDelay(seconds);
    q->AddFunction([self] {
        if (ConnectionStateScript* s = self.get()) s->Hide(true);
    });
}

// =========================================================================================================
// The connection's state
// =========================================================================================================

void ConnectionStateScript::HandleEvent(const IEvent& evt) {
    const auto* e = dynamic_cast<const ConnectionStateEvent*>(&evt);
    if (e == nullptr || gameObject() == nullptr) return;
    // Other types fall through, among them the GET_STATE request that OnEnable itself puts on the
    // bus.
    if (e->type == ConnectionStateEvent::STATE_CONNECTING) onConnecting();
    if (e->type == ConnectionStateEvent::STATE_CONNECTED) onConnected();
}

void ConnectionStateScript::onConnecting() {
    // A repeated "connecting" during the same loss is ignored, so it neither restarts the 20 s nor
    // brings back a badge that Update has hidden.
    if (!isConnected) return;
    Utils::DebugLog("ShowConnecting");
    // A return that had just been shown must not hide the badge of the new loss.
    qQueue::Stop(gameObject());
    SpinOn();
    setIcon(kIconOff);
    Show(true);
    isConnected = false;
    // connectingRetryTimeLeft needs no reset here: Update reads it only once this time has run
    // out, and sets it at that moment.
    connectingTimeLeft = CONNECTING_HIDE_TIME;
}

void ConnectionStateScript::onConnected() {
    // isConnected starts as true, so a first answer of "connected" shows no badge; only a return
    // after a loss does.
    if (isConnected) return;
    SpinOff();
    setIcon(kIconOn);
    qQueue::Stop(gameObject());
    if (isShown) {
        hideLater(CONNECTED_HIDE_SHOWN);
    } else {
        Show(true);
        // This wait includes the 0.5 s of growing, which leaves about 2 s at full size. A badge
        // already up needs no such allowance and gets 1.5 s. The hidden case arises when the
        // connection returns between two showings.
        hideLater(CONNECTED_HIDE_HIDDEN);
    }
    isConnected = true;
}

// Two countdowns take turns while the connection is lost. Lost at 0 s, the badge hides at about 20
// s, shows at 320 s and hides at 340 s. What a frame overshoots is dropped: 0.01 s left and a
// frame of 0.03 s give -0.02, and the next countdown still starts from its full length.
void ConnectionStateScript::Update() {
    if (isConnected) return;
    const float dt = Time::deltaTime();
    if (connectingTimeLeft > 0.0f) {
        connectingTimeLeft -= dt;
        if (connectingTimeLeft <= 0.0f) {
            Hide(true);
            connectingRetryTimeLeft = CONNECTING_RETRY_TIME;
        }
    } else if (connectingRetryTimeLeft > 0.0f) {
        connectingRetryTimeLeft -= dt;
        if (connectingRetryTimeLeft <= 0.0f) {
            // The icon and the ring need no new call: Hide touches neither, so the ring has kept
            // turning and the "connection_off" frame is still set.
            Show(true);
            connectingTimeLeft = CONNECTING_HIDE_TIME;
        }
    }
}

// =========================================================================================================
// Art and building
// =========================================================================================================

void ConnectionStateScript::RegisterArt() {
    if (ProceduralArt::HasRecipes(kCollection)) return;
    const Color white = Color::white();
    // A green disc with a white tick.
    FrameRecipe on = FrameRecipe::Square(FrameShape::Circle, 96, {0.25f, 0.72f, 0.3f, 1.0f});
    on.layers.push_back({FrameShape::Rect, {-0.2f, -0.08f}, {0.09f, 0.26f}, 45.0f, white});
    on.layers.push_back({FrameShape::Rect, {0.14f, 0.04f}, {0.09f, 0.46f}, -35.0f, white});
    // A red disc with a white cross: no connection.
    FrameRecipe off = FrameRecipe::Square(FrameShape::Circle, 96, {0.85f, 0.3f, 0.22f, 1.0f});
    off.layers.push_back({FrameShape::Rect, {0.0f, 0.0f}, {0.1f, 0.5f}, 45.0f, white});
    off.layers.push_back({FrameShape::Rect, {0.0f, 0.0f}, {0.1f, 0.5f}, -45.0f, white});
    // A pale ring with one bright bead, so that its turning shows.
    FrameRecipe ring = FrameRecipe::Square(FrameShape::Ring, 128, {0.85f, 0.9f, 1.0f, 0.8f});
    ring.shine = false;
    ring.outlineWidth = 0.0f;
    ring.layers.push_back({FrameShape::Circle,
                           {0.0f, 0.84f},
                           {0.16f, 0.16f},
                           0.0f,
                           {1.0f, 0.85f, 0.3f, 1.0f},
                           {0.3f, 0.2f, 0.05f, 1.0f},
                           2.0f});
    ProceduralArt::RegisterFrames(kCollection, {{kIconOn, on}, {kIconOff, off}, {kSpinner, ring}});
}

ConnectionStateScript* ConnectionStateScript::Build(GameObject* parent) {
    RegisterArt();
    GUIBuilder::RegisterArt();
    // A template, so that the component wakes with its parts in place.
    if (Template::Find(kName) == nullptr) {
        Template::Register(kName, [](GameObject& root) {
            // Awake replaces x and y but keeps this z, so the depth set here holds both while
            // hidden and while shown.
            root.setLocalPosition({0, 0, kDepth});
            GameObject* body = GameObject::Create("Cont", &root);
            body->setLocalPosition(kBodyOffset);
            GUIBuilder::Panel("Bg", body, {0, 0, 1}, {kBody, kBody}, {0.97f, 0.92f, 0.8f, 1.0f});
            GameObject* icon = GameObject::Create("StateIcon", body);
            icon->setLocalPosition({0, 0, -1});
            auto* sprite = icon->AddComponent<Sprite>();
            sprite->SetSprite(kCollection, kIconOff);
            sprite->setScale({0.8f, 0.8f, 1.0f});
            GameObject* holder = GameObject::Create("Icon", body);
            holder->setLocalPosition({0, 0, -2});
            GameObject* inner = GameObject::Create("IconInner", holder);
            inner->AddComponent<Sprite>()->SetSprite(kCollection, kSpinner);
            // The ring stays invisible until SpinOn, which grows the holder from whatever scale it
            // finds.
            holder->setLocalScale(Vector3::zero());

            auto* badge = root.AddComponent<ConnectionStateScript>();
            badge->width = kBody;
            badge->height = kBody;
            // Awake's Hide(false) scales the body through this handle. Were it still empty then,
            // the body would keep scale 1 and the first Show would have nothing to grow from.
            badge->cont = Handle<GameObject>(body);
            badge->iconObj = Handle<GameObject>(holder);
            badge->iconInnerObj = Handle<GameObject>(inner);
            badge->stateIcon = Handle<Sprite>(sprite);
        });
    }
    GameObject* go = Instantiate(kName, parent);
    return go ? go->GetComponent<ConnectionStateScript>() : nullptr;
}

}  // namespace zb
