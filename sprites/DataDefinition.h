// Sprite collections and animation clips declared in code: a subclass overrides Define() and declares, with chains
// of fluent calls, collections with their sprites, animation collections with their clips and frames, and the named
// triggers that frames fire. The records of DDLNS hold what was declared; nothing builds atlases from them.
//
// Every refused call throws DataDefinitionError with its message before it changes anything, so a failed Define()
// leaves the records as they were before the failing call.
//
// Names that would begin with an underscore and a capital letter (reserved in C++) drop the underscore:
// Name(), FindTrigger, AddSpriteCollection, AddAnimationCollection, AddSprite, AddClip, AddFrame, Copy.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class DataDefinition;

// A declaration the definition refuses: a duplicate or unknown trigger, a name that is no value of its enumeration,
// a custom anchor without coordinates, a loop start outside a loop-section clip.
class DataDefinitionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace DDLNS {

// Where a sprite's origin sits; Custom takes its coordinates from the sprite.
enum class Anchor : int32_t {
    LowerLeft = 0,
    LowerCenter = 1,
    LowerRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    UpperLeft = 6,
    UpperCenter = 7,
    UpperRight = 8,
    Custom = 9,
};

// How a clip plays past its last frame.
enum class WrapMode : int32_t {
    Loop = 0,
    LoopSection = 1,
    Once = 2,
    PingPong = 3,
    RandomFrame = 4,
    RandomLoop = 5,
    Single = 6,
};

class SpriteCollection;
class AnimationCollection;
class Clip;

struct Settings {
    std::string InputPath;
    std::string OutputPath;
    float PixelsPerMeter = 100.0f;
};

struct TriggerDefinition {
    std::string _stringValue;
    float _floatValue = 0.0f;
    int32_t _intValue = 0;
};

class Sprite {
  public:
    std::string _path;
    std::string _spriteName;
    DDLNS::Anchor _anchor = DDLNS::Anchor::MiddleCenter;
    int32_t _anchorX = 0;
    int32_t _anchorY = 0;
    SpriteCollection* _spriteCollection = nullptr;

    // A new sprite of the same collection (listed when `path` is not empty).
    Sprite& Add(std::string_view path);
    // By name in any letter case; the custom anchor needs the three-argument form.
    Sprite& Anchor(std::string_view name);
    Sprite& Anchor(std::string_view name, int32_t x, int32_t y);
    std::shared_ptr<Sprite> Copy() const { return std::make_shared<Sprite>(*this); }
};

class SpriteCollection {
  public:
    SpriteCollection(DataDefinition* owner, std::string name);

    std::string _name;
    std::string _textureFormat = "TrueColor";
    std::string _targetPath;
    std::vector<std::string> _platforms;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    std::shared_ptr<Sprite> _sprite;  // current; starts as an unlisted empty sprite
    DataDefinition* _dataDefinition = nullptr;
    float _pixelsPerMeter = 100.0f;
    std::string InputPath;
    std::string OutputPath;
    std::function<void(SpriteCollection&)> OnPreBuildCollection;
    std::function<void(SpriteCollection&, Sprite&)> OnPreBuildSprite;

    // A new collection of the definition; -1 takes the settings' pixels per metre.
    SpriteCollection& Add(std::string_view name) { return Add(name, -1.0f); }
    SpriteCollection& Add(std::string_view name, float pixelsPerMeter);
    SpriteCollection& Platforms(std::vector<std::string> platforms);
    Sprite& AddSprite(std::string_view path);
};

class Frame {
  public:
    std::optional<std::string> _collectionName;
    std::string _name;
    bool _reverse = false;
    int32_t _rangeMin = -1;  // -1: no range
    int32_t _rangeMax = -1;
    std::shared_ptr<TriggerDefinition> _triggerDefinition;
    DataDefinition* _dataDefinition = nullptr;
    Clip* _clip = nullptr;

    // A new frame of the same clip; "collection:sprite" names a sprite of another collection.
    Frame& Add(std::string_view name);
    Frame& Reverse();
    // The smaller value first; a range given downwards plays reversed.
    Frame& Range(int32_t min, int32_t max);
    Frame& Trigger(std::string_view name);
    std::shared_ptr<Frame> Copy() const { return std::make_shared<Frame>(*this); }
};

class Clip {
  public:
    Clip(DataDefinition* owner, AnimationCollection* collection, std::string name);

    std::string _name;
    WrapMode _wrapMode = WrapMode::Once;
    float _fps = -1.0f;  // -1 until set
    int32_t _loopStart = 0;
    std::vector<std::shared_ptr<Frame>> _frames;
    std::shared_ptr<Frame> _frame;  // current; starts as an unlisted frame
    DataDefinition* _dataDefinition = nullptr;
    AnimationCollection* _animationCollection = nullptr;

    // A new clip of the same collection; the wrap mode by name in any letter case; fps -1 keeps the default.
    Clip& Add(std::string_view name, std::string_view wrapMode) { return Add(name, wrapMode, -1.0f); }
    Clip& Add(std::string_view name, std::string_view wrapMode, float fps);
    Clip& LoopStart(int32_t start);
    Frame& AddFrame(std::string_view name);
};

class AnimationCollection {
  public:
    AnimationCollection(DataDefinition* owner, std::string name);

    DataDefinition* _dataDefinition = nullptr;
    std::string _name;
    std::shared_ptr<Clip> _clip;  // current; starts as an unlisted clip
    std::vector<std::shared_ptr<Clip>> _clips;
    std::string OutputPath;
    float DefaultFps = 30.0f;

    AnimationCollection& Add(std::string_view name);
    Clip& AddClip(std::string_view name);
};

// Enumeration names for the definitions' texts.
struct Helper {
    // The display name of an enumeration in error messages; types missing here show their full name.
    static const std::map<std::string, std::string>& friendlyNames();
    // The value named `text` in any letter case; anything else fails with "Error parsing {type}: '{text}'".
    static DDLNS::WrapMode ParseWrapMode(std::string_view text);
    static DDLNS::Anchor ParseAnchor(std::string_view text);
};

}  // namespace DDLNS

class DataDefinition {
  public:
    virtual ~DataDefinition() = default;
    virtual void Define() = 0;

    // The concrete definition's type name, without its namespace.
    std::string Name() const;
    DDLNS::Settings& Settings() { return _settings; }
    // The current records; a definition without a collection yet gets one named "-" that is not listed.
    DDLNS::SpriteCollection& SpriteCollection();
    DDLNS::AnimationCollection& AnimationCollection();
    DDLNS::Sprite& Sprite() { return *SpriteCollection()._sprite; }
    DDLNS::Clip& Clip() { return *AnimationCollection()._clip; }
    DDLNS::Frame& Frame() { return *Clip()._frame; }

    // Stored under the lower-cased name; a name already stored (in any letter case) is refused.
    void DefineTrigger(std::string_view name, std::string stringValue = {}, int32_t intValue = 0,
                       float floatValue = 0.0f);
    std::shared_ptr<DDLNS::TriggerDefinition> FindTrigger(std::string_view name) const;
    DDLNS::SpriteCollection& AddSpriteCollection(std::string_view name);
    DDLNS::AnimationCollection& AddAnimationCollection(std::string_view name);

    std::vector<std::shared_ptr<DDLNS::SpriteCollection>> _allCollections;
    std::vector<std::shared_ptr<DDLNS::AnimationCollection>> _allAnimations;
    std::map<std::string, std::shared_ptr<DDLNS::TriggerDefinition>> _allTriggers;

  private:
    std::shared_ptr<DDLNS::SpriteCollection> _collection;
    std::shared_ptr<DDLNS::AnimationCollection> _animation;
    DDLNS::Settings _settings;
};

}  // namespace zb
