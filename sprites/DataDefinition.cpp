/*
 * Grows a tree of shared records through chained calls. A container keeps a list of its named
 * children plus a pointer to the current one, and adding a child replaces that pointer and returns
 * the new record for the next call in the chain. Children hold raw pointers back to their
 * container, so Add on a sprite, clip or frame climbs to the container, which makes the sibling.
 * Constructors seed an unlisted empty child, so the current pointers can be followed before
 * anything is declared. Triggers live in one map on the definition and have to be defined before a
 * frame refers to them.
 */
#include "sprites/DataDefinition.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <typeinfo>
#include <utility>

namespace zb {
namespace {

// Folds only ASCII A to Z and leaves other bytes alone, so the result does not depend on the
// locale. Trigger keys and enumeration names both go through here.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && lower(a) == lower(b);
}

template <class E, size_t N>
E parseEnum(std::string_view typeName, const std::array<std::pair<const char*, E>, N>& values, std::string_view text) {
    for (const auto& [name, value] : values)
        if (equalsIgnoringCase(name, text)) return value;
    // Reached only when no row matched. The type's full name is the fallback, so a bad wrap mode
    // reads "WrapMode" in the message while a bad anchor reads "zb::DDLNS::Anchor", which has no
    // entry in friendlyNames.
    const auto& names = DDLNS::Helper::friendlyNames();
    auto it = names.find(std::string(typeName));
    std::string message = "Error parsing ";
    message.append(it != names.end() ? it->second : std::string(typeName)).append(": '");
    message.append(text).append("'");
    throw DataDefinitionError(message);
}

constexpr const char* kWrapModeType = "zb::DDLNS::WrapMode";
constexpr const char* kAnchorType = "zb::DDLNS::Anchor";

// The array size has to equal the number of rows: with too few rows the rest would hold null
// names, which parseEnum would turn into string views.
constexpr std::array<std::pair<const char*, DDLNS::WrapMode>, 7> kWrapModes{{
    {"Loop", DDLNS::WrapMode::Loop},
    {"LoopSection", DDLNS::WrapMode::LoopSection},
    {"Once", DDLNS::WrapMode::Once},
    {"PingPong", DDLNS::WrapMode::PingPong},
    {"RandomFrame", DDLNS::WrapMode::RandomFrame},
    {"RandomLoop", DDLNS::WrapMode::RandomLoop},
    {"Single", DDLNS::WrapMode::Single},
}};

constexpr std::array<std::pair<const char*, DDLNS::Anchor>, 10> kAnchors{{
    {"LowerLeft", DDLNS::Anchor::LowerLeft},
    {"LowerCenter", DDLNS::Anchor::LowerCenter},
    {"LowerRight", DDLNS::Anchor::LowerRight},
    {"MiddleLeft", DDLNS::Anchor::MiddleLeft},
    {"MiddleCenter", DDLNS::Anchor::MiddleCenter},
    {"MiddleRight", DDLNS::Anchor::MiddleRight},
    {"UpperLeft", DDLNS::Anchor::UpperLeft},
    {"UpperCenter", DDLNS::Anchor::UpperCenter},
    {"UpperRight", DDLNS::Anchor::UpperRight},
    {"Custom", DDLNS::Anchor::Custom},
}};

}  // namespace

namespace DDLNS {

// [SECTION] enumerations

const std::map<std::string, std::string>& Helper::friendlyNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<std::string, std::string> names{{kWrapModeType, "WrapMode"}};
    return names;
}

WrapMode Helper::ParseWrapMode(std::string_view text) {
    return parseEnum(kWrapModeType, kWrapModes, text);
}

DDLNS::Anchor Helper::ParseAnchor(std::string_view text) {
    return parseEnum(kAnchorType, kAnchors, text);
}

// [SECTION] sprite collections

SpriteCollection::SpriteCollection(DataDefinition* owner, std::string name)
    : _name(std::move(name)), _dataDefinition(owner) {
    AddSprite({});
}

SpriteCollection& SpriteCollection::Add(std::string_view name, float pixelsPerMeter) {
    // Worked out before the new collection is made: AddSpriteCollection replaces the definition's
    // current pointer, which may be the last owner of this collection when it is the unlisted "-".
    // After that call only locals are used.
    const float ppm = pixelsPerMeter == -1.0f ? _dataDefinition->Settings().PixelsPerMeter : pixelsPerMeter;
    DDLNS::SpriteCollection& c = _dataDefinition->AddSpriteCollection(name);
    c._pixelsPerMeter = ppm;
    return c;
}

SpriteCollection& SpriteCollection::Platforms(std::vector<std::string> platforms) {
    _platforms = std::move(platforms);
    return *this;
}

// An empty path yields a current sprite that is not in _sprites. Nothing but _sprite owns it here,
// so a reference to it lasts only until the next AddSprite unless someone else shares it.
Sprite& SpriteCollection::AddSprite(std::string_view path) {
    auto s = std::make_shared<Sprite>();
    s->_path = std::string(path);
    s->_spriteCollection = this;
    if (!path.empty()) _sprites.push_back(s);
    _sprite = std::move(s);
    return *_sprite;
}

Sprite& Sprite::Add(std::string_view path) {
    return _spriteCollection->AddSprite(path);
}

Sprite& Sprite::Anchor(std::string_view name) {
    // Held in a local so that a refused Custom leaves the previous anchor in place. The enum is
    // written with its namespace because the member function Anchor hides it inside this class.
    const DDLNS::Anchor a = Helper::ParseAnchor(name);
    if (a == DDLNS::Anchor::Custom) throw DataDefinitionError("Custom anchor requires coordinates");
    _anchor = a;
    return *this;
}

// Accepts every anchor name, not just Custom, and stores the coordinates either way.
Sprite& Sprite::Anchor(std::string_view name, int32_t x, int32_t y) {
    _anchor = Helper::ParseAnchor(name);
    _anchorX = x;
    _anchorY = y;
    return *this;
}

// [SECTION] animations

AnimationCollection::AnimationCollection(DataDefinition* owner, std::string name)
    : _dataDefinition(owner), _name(std::move(name)) {
    AddClip({});
}

// The new collection starts with its own defaults; DefaultFps and OutputPath are not carried over
// from this one.
AnimationCollection& AnimationCollection::Add(std::string_view name) {
    return _dataDefinition->AddAnimationCollection(name);
}

Clip& AnimationCollection::AddClip(std::string_view name) {
    auto c = std::make_shared<Clip>(_dataDefinition, this, std::string(name));
    // Copied at creation, so changing DefaultFps later affects only clips added afterwards.
    c->_fps = DefaultFps;
    if (!name.empty()) _clips.push_back(c);
    _clip = std::move(c);
    return *_clip;
}

Clip::Clip(DataDefinition* owner, AnimationCollection* collection, std::string name)
    : _name(std::move(name)), _dataDefinition(owner), _animationCollection(collection) {
    AddFrame({});
}

Clip& Clip::Add(std::string_view name, std::string_view wrapMode, float fps) {
    const WrapMode mode = Helper::ParseWrapMode(wrapMode);  // before the clip exists: a bad name adds nothing
    // May release this clip if it was the unlisted one, so the lines below touch only the new clip
    // and the arguments.
    DDLNS::Clip& c = _animationCollection->AddClip(name);
    c._wrapMode = mode;
    if (fps != -1.0f) c._fps = fps;
    return c;
}

// The wrap mode has to be set first, which Clip::Add does; a clip still on the default Once is
// refused.
Clip& Clip::LoopStart(int32_t start) {
    if (_wrapMode != WrapMode::LoopSection)
        throw DataDefinitionError("Clip: Only allowed to set LoopStart when wrapmode is LoopSection");
    _loopStart = start;
    return *this;
}

Frame& Clip::AddFrame(std::string_view name) {
    auto f = std::make_shared<DDLNS::Frame>();
    f->_dataDefinition = _dataDefinition;
    f->_clip = this;
    // Splits at the first colon only: "hero:run:1" gives collection "hero" and sprite "run:1".
    // Without a colon _collectionName stays unset, which differs from the empty string that ":run"
    // gives.
    if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
        f->_collectionName = std::string(name.substr(0, colon));
        f->_name = std::string(name.substr(colon + 1));
    } else {
        f->_name = std::string(name);
    }
    if (!name.empty()) _frames.push_back(f);
    _frame = std::move(f);
    return *_frame;
}

Frame& Frame::Add(std::string_view name) {
    return _clip->AddFrame(name);
}

Frame& Frame::Reverse() {
    _reverse = !_reverse;
    return *this;
}

// Sets the direction outright, so a Reverse() called earlier is overridden, while one called
// afterwards flips it. Range(7, 3) stores 3 and 7 with _reverse true; equal bounds play forwards.
Frame& Frame::Range(int32_t min, int32_t max) {
    _rangeMin = std::min(min, max);
    _rangeMax = std::max(min, max);
    _reverse = max < min;
    return *this;
}

Frame& Frame::Trigger(std::string_view name) {
    // Frames naming the same trigger share one record, so a later change to it shows in all of
    // them. An unknown name throws before the assignment, and the frame keeps its earlier trigger.
    _triggerDefinition = _dataDefinition->FindTrigger(name);
    return *this;
}

}  // namespace DDLNS

// [SECTION] the definition

std::string DataDefinition::Name() const {
    // typeid on the object gives the most derived type, so a subclass zb::Foo reports "Foo". If
    // demangling fails, the raw name is used.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // `full`; freeing null does nothing.
    std::free(demangled);
    const size_t sep = full.rfind("::");
    return sep == std::string::npos ? full : full.substr(sep + 2);
}

DDLNS::SpriteCollection& DataDefinition::SpriteCollection() {
    if (!_collection) _collection = std::make_shared<DDLNS::SpriteCollection>(this, "-");
    return *_collection;
}

DDLNS::AnimationCollection& DataDefinition::AnimationCollection() {
    if (!_animation) _animation = std::make_shared<DDLNS::AnimationCollection>(this, "-");
    return *_animation;
}

void DataDefinition::DefineTrigger(std::string_view name, std::string stringValue, int32_t intValue, float floatValue) {
    // The lower-cased key is what makes "Hit" and "HIT" collide, and it is also the spelling shown
    // in the message.
    std::string key = lower(name);
    if (_allTriggers.count(key)) {
        std::string message = "Duplicate trigger definition: ";
        message.append(key).append(". Trigger names are not case sensitive.");
        throw DataDefinitionError(message);
    }
    auto t = std::make_shared<DDLNS::TriggerDefinition>();
    t->_stringValue = std::move(stringValue);
    t->_intValue = intValue;
    t->_floatValue = floatValue;
    _allTriggers.emplace(std::move(key), std::move(t));
}

std::shared_ptr<DDLNS::TriggerDefinition> DataDefinition::FindTrigger(std::string_view name) const {
    auto it = _allTriggers.find(lower(name));
    if (it == _allTriggers.end()) {
        std::string message = "Unable to find trigger named ";
        message.append(name).append(". Did you forget to DefineTrigger?");
        throw DataDefinitionError(message);
    }
    return it->second;
}

// Makes the new collection both current and listed. Names are not compared, so repeating one adds
// a second entry.
DDLNS::SpriteCollection& DataDefinition::AddSpriteCollection(std::string_view name) {
    _collection = std::make_shared<DDLNS::SpriteCollection>(this, std::string(name));
    _allCollections.push_back(_collection);
    return *_collection;
}

DDLNS::AnimationCollection& DataDefinition::AddAnimationCollection(std::string_view name) {
    _animation = std::make_shared<DDLNS::AnimationCollection>(this, std::string(name));
    _allAnimations.push_back(_animation);
    return *_animation;
}

}  // namespace zb
