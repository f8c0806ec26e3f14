// [SECTION] background fetch and open check; [SECTION] the content; [SECTION] sending; [SECTION] the layout.
#include "level/SupportWindow.h"

#include <algorithm>
#include <cmath>

#include "config/Config.h"
#include "config/Constants.h"
#include "config/Game.h"
#include "core/Callback.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIScrollableArea.h"
#include "engine/ui/UITextInput.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "level/SupportMessageScript.h"
#include "net/QuorvaneSupport.h"
#include "platform/AndroidUtils.h"

namespace zb {
namespace {

// True for an empty string as well, since all_of holds over no characters. One test thus covers a
// field left empty and one holding nothing but spaces or line breaks.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

void queue(const char* name, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(name, action, 0.0f));
}

void setText(const Handle<TextMesh>& t, const std::string& text) {
    if (TextMesh* m = t.get()) m->setText(text);
}

// A missing input reads as empty text, which the blank checks then treat like a field left empty.
std::string textOf(const Handle<UITextInput>& input) {
    const UITextInput* i = input.get();
    return i ? i->Text() : std::string();
}

void clear(const Handle<UITextInput>& input) {
    if (UITextInput* i = input.get()) i->setText("");
}

void setActive(const Handle<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

}  // namespace

// ============================================================================================================
// [SECTION] background fetch and open check
// ============================================================================================================

bool SupportWindow::IdentifyPlayer() {
    // Needs a registered player, an id above 0 and an auth hash. On false nobody was identified:
    // Fetch and both send methods stop there, while BuildContent goes on and shows what is cached.
    const MobilePrefs& prefs = MobilePrefs::Instance();
    const int64_t userId = GameManager::Instance()->UserId();
    if (!prefs.IsUserRegistered() || userId <= 0 || prefs.AuthHash().empty()) return false;
    QuorvaneSupport* support = QuorvaneSupport::Instance();
    if (!support) return false;
    // Identified at every use: after an account switch the desk sees the player now on the device.
    support->Identify(std::string(Config::SUPPORT_GAME_ID), std::to_string(userId), prefs.AuthHash(),
                      support->parameters);
    return true;
}

void SupportWindow::Start() {
    for (const auto& t : titles) setText(t, "Support");
    for (const auto& t : sendTexts) setText(t, "Send");
    // The desk is asked once right away. After that two repeats share the work: the slow one asks
    // for news, and the one that runs every second decides whether the window may open. A reply
    // that arrives during a level can so wait until the player is free.
    Fetch();
    ThreadsafeTimer* timer = ThreadsafeTimer::Add(gameObject());
    timer->destroyOnEmpty = false;
    // Both callbacks hold a handle and look the window up at each run, so a run after the window
    // is gone does nothing.
    timer->Repeat(kFetchSeconds, Callback([self = Handle<SupportWindow>(this)] {
                      if (SupportWindow* w = self.get()) w->Fetch();
                  }));
    timer->Repeat(1.0f, Callback([self = Handle<SupportWindow>(this)] {
                      if (SupportWindow* w = self.get()) w->OpenCheck();
                  }));
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void SupportWindow::Fetch() {
    if (!IdentifyPlayer()) return;
    // The answer does not open the window itself; it raises shouldShow and leaves the moment to
    // OpenCheck. No conversation, or one with nothing unread, leaves the flag as it is, so a
    // request still waiting is not lost.
    QuorvaneSupport::Instance()->GetConversation(
        [self = Handle<SupportWindow>(this)](std::shared_ptr<SupportConversation> conversation) {
            SupportWindow* w = self.get();
            if (w && conversation && conversation->HasUnread()) w->shouldShow = true;
        });
}

void SupportWindow::OpenCheck() {
    // The flag is lowered only past this line. While a level is active or another window is open
    // it stays up, and the check a second later tries again.
    if (!shouldShow || GameUtils::GameActive() || GUIWindow::WINDOWS_OPEN > 0) return;
    shouldShow = false;
    QuorvaneSupport* support = QuorvaneSupport::Instance();
    if (const auto cached = support ? support->GetCached() : nullptr; cached && cached->HasUnread()) {
        // The desk and the cached conversation are both told, so that the messages are not taken
        // for unread a second time when the window shows them.
        support->MarkAsRead();
        cached->MarkAsRead();
    }
    queue(kName, "Show");
}

void SupportWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    // A hide needs no work here: the inputs keep their draft, and the next show builds the
    // conversation anew.
    if (e != nullptr && e->action == "Show") BuildContent();
}

// ============================================================================================================
// [SECTION] the content
// ============================================================================================================

void SupportWindow::BuildContent() {
    QuorvaneSupport* support = QuorvaneSupport::Instance();
    if (!support) return;
    GameManager* gm = GameManager::Instance();
    const auto game = GameUtils::ReadableTable(&Constants::getGAME);
    // The record keeps no count of coins bought with money (the game sells none): the desk is told 0.
    support->UpdateMetaData({{"level", std::to_string(gm->GetHighestUnlockedLevelId(Constants::MAP_MAIN))},
                             {"coins_bought", "0"},
                             {"platform", GameUtils::GetPlatformHumanReadable()},
                             {"version", game && game->version ? *game->version : std::string()}});
    // The result is left aside on purpose: a player who cannot be identified still gets the cached
    // conversation or the first pane, and the send methods ask again before anything goes out.
    IdentifyPlayer();
    ShowConversation(support->GetCached());
}

void SupportWindow::showFirstPane() {
    setActive(conversationCont, false);
    setActive(firstCont, true);
    // A draft the player typed stays: only a confirmed send empties the inputs.
    setText(firstContMessage, "");
    // Follows sending_, so a window opened again while a message is on its way shows the spinner
    // and not a button that would do nothing.
    setLoading(true, sending_);
}

// The button and the spinner of a pane stand at the same place and take turns: one is switched on
// as the other goes off. The flag picks the pane, true for the first contact and false for the
// conversation.
void SupportWindow::setLoading(bool firstPane, bool loading) {
    setActive(firstPane ? firstContButton : convoButton, !loading);
    if (SupportLoadingScript* s = (firstPane ? firstContLoading : convoLoading).get())
        s->gameObject()->SetActive(loading);
}

void SupportWindow::ShowConversation(const std::shared_ptr<SupportConversation>& conversation) {
    UIScrollableArea* area = scrollableArea.get();
    if (area) area->setValue(0.0f);
    // Removed at once and not at the end of the frame, so the old bubbles never stand in the pane
    // together with the new ones.
    if (GameObject* old = contInner_.get()) DestroyImmediate(old);
    // Emptied because the early returns below may leave no new content; Bubbles then answers an
    // empty list.
    contInner_ = nullptr;
    if (!conversation || conversation->messages.empty()) {
        showFirstPane();
        return;
    }
    setActive(firstCont, false);
    setActive(conversationCont, true);
    setLoading(false, sending_);
    // Covers messages that were not marked by OpenCheck, such as those in a fresh answer to a
    // reply or in a window the player opened.
    if (conversation->HasUnread()) {
        if (QuorvaneSupport* support = QuorvaneSupport::Instance()) support->MarkAsRead();
        conversation->MarkAsRead();
    }
    if (!area || !area->contentContainer) return;
    SupportMessageScript::RegisterTemplates();
    GameObject* inner = GameObject::Create("ContInner", area->contentContainer.get());
    contInner_ = Handle<GameObject>(inner);
    // Runs downward from 0. If the spacing were 20, bubbles 230 and 180 high would stand at 0 and
    // -250 and leave y at -450, so the content would be 450 long.
    float y = 0.0f;
    for (const SupportMessage& m : conversation->messages) {
        GameObject* bubble =
            Instantiate(m.isUser ? SupportMessageScript::kUserTemplate : SupportMessageScript::kSupportTemplate, inner);
        if (!bubble) continue;
        // The two templates grow from opposite top corners, so leftX and rightX are the fixed
        // outer edges of the two sides, whatever the width of a bubble.
        bubble->setLocalPosition({m.isUser ? leftX : rightX, y, 0});
        bubble->setLocalScale({1, 1, 1});
        auto* script = bubble->GetComponent<SupportMessageScript>();
        if (!script) continue;
        script->Setup(m.isUser ? "You" : m.name, m.message + " ");
        // Uses the height Setup has just worked out, so Setup must come first; otherwise the
        // bubbles below would overlap or drift apart.
        y -= spacing + script->dimensions.y;
    }
    const float length = std::fabs(y);
    area->setContentLength(length);
    area->setValue(1.0f);
    // Suppose offsetY is 500 and the view 1000 high. Content 400 long is then placed at 500 - 600
    // = -100 and ends at -500, the lower edge of the view; content 1200 long is placed at 500, the
    // upper edge.
    const float visible = area->VisibleAreaLength();
    // Short content hangs at the bottom of the view, as a chat does; long content starts at the top.
    inner->setLocalPosition({0, length >= visible ? offsetY : offsetY - (visible - length), 0});
}

std::vector<GameObject*> SupportWindow::Bubbles() const {
    const GameObject* inner = contInner_.get();
    return inner ? inner->children() : std::vector<GameObject*>{};
}

// ============================================================================================================
// [SECTION] sending
// ============================================================================================================

void SupportWindow::SendFirst() {
    // One flag serves both panes, so a reply cannot go out while a first message is still under
    // way, nor the other way round.
    if (sending_) return;
    const std::string name = textOf(nameInput), email = textOf(emailInput), message = textOf(messageInput);
    // Tested in the order name, message, identity, and the first that fails is the one named in
    // the hint. The e-mail is optional, so it is sent as typed, even when empty.
    if (blank(name)) return setText(firstContMessage, "Please enter your name");
    if (blank(message)) return setText(firstContMessage, "Please enter your message");
    if (!IdentifyPlayer())
        return setText(firstContMessage, "Your game isn't synced with our server yet. Please try again later.");
    setText(firstContMessage, "");
    // Set before the request goes out. Should the answer arrive within the call itself, it would
    // clear the flag first, and setting it afterwards would leave the pane loading for good.
    sending_ = true;
    setLoading(true, true);
    QuorvaneSupport::Instance()->SendSupportMessage(
        name, email, message, [self = Handle<SupportWindow>(this)](std::shared_ptr<SupportConversation> reply) {
            SupportWindow* w = self.get();
            if (!w) return;
            // Comes before the reply is looked at, so success and failure both give the button
            // back.
            w->sending_ = false;
            w->setLoading(true, false);
            if (!reply) {
                // The window stays open with the text as typed, so the player can send it again.
                AndroidUtils::OkDialog(kSendFailed, "OK");
                setText(w->firstContMessage, kSendFailed);
                return;
            }
            clear(w->nameInput);
            clear(w->emailInput);
            clear(w->messageInput);
            AndroidUtils::OkDialog(kThanks, "OK");
            // The reply is not drawn here: the window closes, and its next show takes the
            // conversation from the cache.
            queue(kName, "Hide");
        });
}

void SupportWindow::SendConvo() {
    if (sending_) return;
    const std::string message = textOf(messageInputConvo);
    // Ends quietly in both cases, as this pane has no hint line; the text stays in the box.
    if (blank(message) || !IdentifyPlayer()) return;
    sending_ = true;
    setLoading(false, true);
    // Name and e-mail go out empty because this pane has no fields for them.
    QuorvaneSupport::Instance()->SendSupportMessage(
        "", "", message, [self = Handle<SupportWindow>(this)](std::shared_ptr<SupportConversation> reply) {
            SupportWindow* w = self.get();
            if (!w) return;
            w->sending_ = false;
            w->setLoading(false, false);
            if (reply) {
                clear(w->messageInputConvo);
                // The answer holds the whole conversation, not just the new message, since all
                // bubbles are rebuilt from it.
                w->ShowConversation(reply);
                return;
            }
            // The failure shows as a note in the conversation (a copy: the cache keeps what the desk sent); the
            // reply box keeps the text.
            const QuorvaneSupport* support = QuorvaneSupport::Existing();
            const auto cached = support ? support->GetCached() : nullptr;
            auto shown =
                cached ? std::make_shared<SupportConversation>(*cached) : std::make_shared<SupportConversation>();
            // With nothing cached the note becomes the one message of an empty conversation, which
            // is enough for ShowConversation to keep to this pane and not fall back to the first.
            shown->AddMessage({0, false, "System", kSendFailed});
            // Marked on the copy, so that ShowConversation finds nothing unread and does not tell
            // the desk that its messages were read on account of a local note.
            shown->MarkAsRead();
            w->ShowConversation(shown);
        });
}

// ============================================================================================================
// [SECTION] the layout
// ============================================================================================================

namespace {

const Color kDark{0.45f, 0.25f, 0.1f, 1.0f};

// A text input on a light panel: a tap focuses it, the text shows from its top-left corner, broken into lines
// at the panel's width.
UITextInput* input(const char* name, GameObject* parent, Vector3 pos, Vector2 size, const char* placeholder,
                   int32_t maxChars) {
    SlicedSprite* panel = GUIBuilder::Panel(name, parent, pos, size, Color::white());
    GameObject* g = panel->gameObject();
    g->AddComponent<BoxCollider>()->size = {size.x, size.y, 10};
    g->AddComponent<UIItem>();
    // The label starts 24 in from the left edge and 22 below the top, and breaks 24 before the
    // right edge. A panel of 940 by 100 puts it at (-446, 28) with lines up to 892 wide.
    TextMesh* label = GUIBuilder::Text("Label", "", g, {-size.x / 2 + 24, size.y / 2 - 22, -1}, 40.0f,
                                       {0.25f, 0.2f, 0.15f, 1.0f}, size.x - 48);
    label->anchor = TextAnchor::UpperLeft;
    label->alignment = TextAlignment::Left;
    auto* in = g->AddComponent<UITextInput>();
    in->inputLabel = Handle<TextMesh>(label);
    in->emptyDisplayText = placeholder;
    in->maxCharacterLength = maxChars;
    return in;
}

TextMesh* fieldLabel(const char* name, const char* text, GameObject* parent, Vector3 pos) {
    TextMesh* t = GUIBuilder::Text(name, text, parent, pos, 40.0f, kDark);
    // Anchored at the left, so the position is where the text begins: x = -470 lines it up with
    // the left edge of an input 940 wide and centred on 0.
    t->anchor = TextAnchor::MiddleLeft;
    t->alignment = TextAlignment::Left;
    return t;
}

}  // namespace

SupportWindow* SupportWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {1040, 1720};
    spec.z = -330.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    auto* win = root->AddComponent<SupportWindow>();
    if (GameObject* title = cont->Find("Title")) win->titles.emplace_back(title->GetComponent<TextMesh>());
    const Color send{0.3f, 0.75f, 0.35f, 1.0f};

    // The first-contact pane.
    GameObject* first = GameObject::Create("FirstCont", cont);
    win->firstCont = Handle<GameObject>(first);
    GUIBuilder::Text("Intro", "Tell us what happened and we will write back here.", first, {0, 680, -2}, 40.0f, kDark,
                     900.0f);
    fieldLabel("NameLabel", "Name", first, {-470, 590, -2});
    win->nameInput = Handle<UITextInput>(input("NameInput", first, {0, 510, -3}, {940, 100}, "Your name", 40));
    fieldLabel("EmailLabel", "E-mail (optional)", first, {-470, 410, -2});
    win->emailInput = Handle<UITextInput>(input("EmailInput", first, {0, 330, -3}, {940, 100}, "you@example.com", 80));
    fieldLabel("MessageLabel", "Message", first, {-470, 230, -2});
    win->messageInput =
        Handle<UITextInput>(input("MessageInput", first, {0, -70, -3}, {940, 560}, "How can we help?", 1000));
    win->firstContMessage =
        Handle<TextMesh>(GUIBuilder::Text("Hint", "", first, {0, -420, -2}, 40.0f, {0.8f, 0.2f, 0.15f, 1.0f}, 900.0f));
    // The press is sent to the root by name, and the root carries this component, so renaming
    // SendFirst means changing this text too. The same holds for SendConvo below.
    UIItem* firstSend = GUIBuilder::Button("SendButton", "", first, {0, -610, -3}, {420, 130}, root, "SendFirst", send);
    win->firstContButton = Handle<GameObject>(firstSend->gameObject());
    win->sendTexts.emplace_back(GUIBuilder::LabelOf(firstSend));
    // Same place as the button and one step nearer in z, ready for setLoading to swap the two.
    win->firstContLoading =
        Handle<SupportLoadingScript>(SupportLoadingScript::Build("Loading", first, {0, -610, -4}, 96));

    // The conversation pane: the scrolling bubbles over the reply box.
    GameObject* convo = GameObject::Create("ConversationCont", cont);
    win->conversationCont = Handle<GameObject>(convo);
    // The view is centred on its own origin and twice offsetY high, which makes offsetY its upper
    // edge. ShowConversation counts on this when it places the content, so the two must change
    // together.
    const float visible = 2.0f * win->offsetY;
    SlicedSprite* view = GUIBuilder::Panel("Scroll", convo, {0, 60, -2}, {960, visible}, {0.93f, 0.88f, 0.76f, 1.0f});
    GameObject* viewObj = view->gameObject();
    viewObj->AddComponent<BoxCollider>()->size = {960, visible, 1};
    viewObj->AddComponent<UIItem>();
    // This container stays for the life of the window; the bubbles hang under a child of it that
    // ShowConversation replaces at each rebuild.
    GameObject* content = GameObject::Create("Content", viewObj);
    content->setLocalPosition({0, 0, -1});
    auto* area = viewObj->AddComponent<UIScrollableArea>();
    area->contentContainer = Handle<GameObject>(content);
    area->setVisibleAreaLength(visible);
    win->scrollableArea = Handle<UIScrollableArea>(area);
    win->messageInputConvo =
        Handle<UITextInput>(input("ReplyInput", convo, {-120, -700, -3}, {720, 180}, "Write a reply", 1000));
    UIItem* convoSend =
        GUIBuilder::Button("SendButton", "", convo, {365, -700, -3}, {230, 130}, root, "SendConvo", send);
    win->convoButton = Handle<GameObject>(convoSend->gameObject());
    win->sendTexts.emplace_back(GUIBuilder::LabelOf(convoSend));
    win->convoLoading =
        Handle<SupportLoadingScript>(SupportLoadingScript::Build("Loading", convo, {365, -700, -4}, 96));

    // Start sets the same texts again; here they are filled in so that the window already reads
    // right before Start has run.
    for (const auto& t : win->titles) setText(t, "Support");
    for (const auto& t : win->sendTexts) setText(t, "Send");
    // Both panes begin idle, with the button shown and the spinner hidden. The conversation pane
    // is then switched off, leaving the first-contact pane until ShowConversation chooses between
    // them.
    win->setLoading(true, false);
    win->setLoading(false, false);
    convo->SetActive(false);
    return win;
}

}  // namespace zb
