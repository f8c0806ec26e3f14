// The static holder of the game's configuration: the named numbers shared with the tables and the server, and the
// record classes of the tables (each defined in its own header). The numbers are part of the data formats and of the
// wire protocol, not only names.
//
// This is also the records' forward-declaration header: a file that only names a record (a pointer, a reference,
// a shared_ptr in a signature) includes this, not the record's header with the table machinery behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/TableDictionary.h"

namespace zb {

class Constants {
  public:
    Constants() = default;

    // [SECTION] Table records (defined in config/<Record>.h)
    struct Level;
    struct LevelSet;
    struct LevelSetMap;
    struct LevelUpdate;
    struct GoalParam;
    struct DifficultyGoal;
    struct GenerateItemsInfo;
    struct GenerateItemsInfoItem;
    struct TileObject;
    struct TileObjectParam;
    struct TeleporterItem;
    struct Conveyor;
    struct ConveyorItem;
    struct Zone;
    struct ZoneItem;
    struct MainTileObject;
    struct IdNameItem;
    struct DifficultyItem;
    struct Game;
    struct PetInfo;
    struct PetAccessoryInfo;
    struct PetsProgInfo;
    struct PetsProgCollectInfo;
    struct PowerupItem;
    struct ExportTranslation;
    struct ExportTranslationItem;

    // [SECTION] Numeric constants

    // Result codes of the server's replies
    static constexpr int32_t RESULT_OK = 1;
    static constexpr int32_t RESULT_ERROR = 2;
    static constexpr int32_t RESULT_RESYNCHRONIZE = 3;
    static constexpr int32_t RESULT_NOT_REGISTERED = 4;
    static constexpr int32_t RESULT_UPDATE_USER = 5;
    static constexpr int32_t RESULT_DUPLICATE_ACTION = 6;

    // Pacing of a level's generated items (GenerateItemsInfo::type)
    static constexpr int32_t GENERATE_ITEMS_TYPE_NONE = 0;
    static constexpr int32_t GENERATE_ITEMS_TYPE_CUSTOM_DELAY = 1;
    static constexpr int32_t GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN = 2;

    // Where generated items enter the board (GenerateItemsInfo::generateType)
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_GENERATORS = 0;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_RANDOM_ON_SCREEN = 1;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM = 2;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM_RANGE = 3;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP = 4;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP_RANGE = 5;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_BOTTOM = 6;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_MARKED = 7;

    // Decisions of the dynamic difficulty for a level
    static constexpr int32_t DYNAMIC_DIFFICULTY_NOP = 1;
    static constexpr int32_t DYNAMIC_DIFFICULTY_HELP_WIN = 2;
    static constexpr int32_t DYNAMIC_DIFFICULTY_HELP_LOSE = 3;

    // Help directions
    static constexpr int32_t HELP_DIRECTION_NONE = 0;
    static constexpr int32_t HELP_DIRECTION_HORIZONTAL = 1;
    static constexpr int32_t HELP_DIRECTION_VERTICAL = 2;

    // Levels and maps
    static constexpr int32_t LEVEL_NONE = 0;
    static constexpr int32_t MAP_MAIN = 1;

    // Difficulty classes
    static constexpr int32_t DIFFICULTY_TUTORIAL = 0;
    static constexpr int32_t DIFFICULTY_VERY_EASY1 = 1;
    static constexpr int32_t DIFFICULTY_VERY_EASY2 = 2;
    static constexpr int32_t DIFFICULTY_EASY1 = 3;
    static constexpr int32_t DIFFICULTY_EASY2 = 4;
    static constexpr int32_t DIFFICULTY_EASY3 = 5;
    static constexpr int32_t DIFFICULTY_MEDIUM1 = 6;
    static constexpr int32_t DIFFICULTY_MEDIUM2 = 7;
    static constexpr int32_t DIFFICULTY_MEDIUM3 = 8;
    static constexpr int32_t DIFFICULTY_HARD1 = 9;
    static constexpr int32_t DIFFICULTY_HARD2 = 10;
    static constexpr int32_t DIFFICULTY_HARD3 = 11;
    static constexpr int32_t DIFFICULTY_VERY_HARD1 = 12;
    static constexpr int32_t DIFFICULTY_VERY_HARD2 = 13;
    static constexpr int32_t DIFFICULTY_VERY_HARD3 = 14;
    static constexpr int32_t DIFFICULTY_INSANE1 = 15;

    // Kinds of level goal (Level::goalType)
    static constexpr int32_t GOAL_COLLECT = 1;
    static constexpr int32_t GOAL_ON_SCREEN = 2;
    static constexpr int32_t GOAL_BOSS = 3;

    // Languages
    static constexpr int32_t LANGUAGE_ENGLISH = 1;
    static constexpr int32_t LANGUAGE_GERMAN = 2;
    static constexpr int32_t LANGUAGE_RUSSIAN = 3;
    static constexpr int32_t LANGUAGE_FRENCH = 4;
    static constexpr int32_t LANGUAGE_SPANISH = 5;

    // Directions on the board (conveyor pieces)
    static constexpr int32_t DIRECTION_TOP = 0;
    static constexpr int32_t DIRECTION_RIGHT = 1;
    static constexpr int32_t DIRECTION_BOT = 2;
    static constexpr int32_t DIRECTION_LEFT = 3;

    // Board types (LevelSet::boardType)
    static constexpr int32_t BOARD_TYPE_MOVE_NEXT = 1;
    static constexpr int32_t BOARD_TYPE_MOVE_FAR = 2;
    static constexpr int32_t BOARD_TYPE_CONNECT = 3;
    static constexpr int32_t BOARD_TYPE_RECTANGLE = 4;

    // Effect sets (LevelSet::effectsType)
    static constexpr int32_t EFFECTS_TYPE_STANDALONE_LINES_BOMBS = 1;
    static constexpr int32_t EFFECTS_TYPE_STANDALONE_BOMBS = 2;
    static constexpr int32_t EFFECTS_TYPE_STANDALONE_LINES_CROSS_X = 3;
    static constexpr int32_t EFFECTS_TYPE_LINES_BOMBS = 101;
    static constexpr int32_t EFFECTS_TYPE_BOMBS = 102;
    static constexpr int32_t EFFECTS_TYPE_LINES_CROSS_X = 103;

    // Effects of special pieces and power-ups
    static constexpr int32_t TILE_EFFECT_NONE = 0;
    static constexpr int32_t TILE_EFFECT_DIRECTION = 1;
    static constexpr int32_t TILE_EFFECT_HORIZONTAL = 2;
    static constexpr int32_t TILE_EFFECT_VERTICAL = 3;
    static constexpr int32_t TILE_EFFECT_CROSS = 4;
    static constexpr int32_t TILE_EFFECT_X = 5;
    static constexpr int32_t TILE_EFFECT_3DIRECTION = 6;
    static constexpr int32_t TILE_EFFECT_3HORIZONTAL = 7;
    static constexpr int32_t TILE_EFFECT_3VERTICAL = 8;
    static constexpr int32_t TILE_EFFECT_DESTROY_ALL_TYPE = 9;
    static constexpr int32_t TILE_EFFECT_BOMB_SMALL = 10;
    static constexpr int32_t TILE_EFFECT_BOMB_MEDIUM = 11;
    static constexpr int32_t TILE_EFFECT_BOMB_LARGE = 12;
    static constexpr int32_t TILE_EFFECT_BOMB_HUGE = 13;

    // Layers of a level: its tile lists cover 0 to 4; 5 to 7 are the layers of conveyors, teleporters and zones
    static constexpr int32_t LAYER_START = 0;
    static constexpr int32_t LAYER_BACKGROUND2 = 0;
    static constexpr int32_t LAYER_BACKGROUND = 1;
    static constexpr int32_t LAYER_MAIN = 2;
    static constexpr int32_t LAYER_FOREGROUND = 3;
    static constexpr int32_t LAYER_META = 4;
    static constexpr int32_t NUM_LAYERS = 8;
    static constexpr int32_t VIRTUAL_LAYER_CONVEYOR = 5;
    static constexpr int32_t VIRTUAL_LAYER_TELEPORTERS = 6;
    static constexpr int32_t VIRTUAL_LAYER_ZONES = 7;

    // Flag bits of a board tile; a catalogue entry's tileType is a set of them
    static constexpr int32_t TILE_SPECIAL_NONE = 0;
    static constexpr int32_t TILE_SPECIAL_EMPTY = 1;
    static constexpr int32_t TILE_SPECIAL_EMPTY_FALL_THROUGH = 2;
    static constexpr int32_t TILE_SPECIAL_NULL = 4;
    static constexpr int32_t TILE_SPECIAL_MATCHABLE = 8;
    static constexpr int32_t TILE_SPECIAL_PREVENT_MATCH = 16;
    static constexpr int32_t TILE_SPECIAL_PREVENT_MOVE = 32;
    static constexpr int32_t TILE_SPECIAL_EFFECT = 64;
    static constexpr int32_t TILE_SPECIAL_EFFECT_STANDALONE = 128;
    static constexpr int32_t TILE_SPECIAL_STATIC = 256;
    static constexpr int32_t TILE_SPECIAL_GENERATED = 512;
    static constexpr int32_t TILE_SPECIAL_MOVE_FOREGROUND = 1024;
    static constexpr int32_t TILE_SPECIAL_CONNECTED_MAIN = 2048;
    static constexpr int32_t TILE_SPECIAL_PREVENT_START_MOVING = 4096;
    static constexpr int32_t TILE_SPECIAL_PREVENT_ON_SCREEN = 8192;
    static constexpr int32_t TILE_SPECIAL_DO_NOT_MOVE_DOWN = 16384;
    static constexpr int32_t TILE_SPECIAL_CAPTURE_EFFECT = 32768;
    static constexpr int32_t TILE_SPECIAL_PREVENT_SHUFFLE = 65536;

    // Any kind of matchable piece
    static constexpr int32_t TILE_PARAM_MATCHABLE_ANY = 0;

    // Default tile object of each layer
    static constexpr int32_t DEFAULT_BACKGROUND2_TILE_OBJECT = 2;
    static constexpr int32_t DEFAULT_BACKGROUND_TILE_OBJECT = 2;
    static constexpr int32_t DEFAULT_MAIN_TILE_OBJECT = 10;
    static constexpr int32_t DEFAULT_FOREGROUND_TILE_OBJECT = 2;
    static constexpr int32_t DEFAULT_META_TILE_OBJECT = 5000;

    // Tile-object ids that the code treats specially; 0, 1 and 2 are placeholders
    static constexpr int32_t TILE_OBJECT_EMPTY = 0;
    static constexpr int32_t TILE_OBJECT_EMPTY_FALL_THROUGH = 1;
    static constexpr int32_t TILE_OBJECT_NULL = 2;
    static constexpr int32_t TILE_OBJECT_MATCHABLE = 10;
    static constexpr int32_t TILE_OBJECT_MATCHABLE_BIG = 11;
    static constexpr int32_t TILE_OBJECT_MATCHABLE_MODIFIED = 12;
    static constexpr int32_t TILE_OBJECT_EFFECT_STANDALONE = 15;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC = 20;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_CAN_MATCH = 25;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC = 30;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1 = 35;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2 = 36;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_SPREAD = 37;
    static constexpr int32_t TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3 = 38;
    static constexpr int32_t TILE_OBJECT_BG_REMOVE1 = 40;
    static constexpr int32_t TILE_OBJECT_BG_REMOVE2 = 41;
    static constexpr int32_t TILE_OBJECT_BG_SPREAD = 45;
    static constexpr int32_t TILE_OBJECT_BG_GROUND = 47;
    static constexpr int32_t TILE_OBJECT_BG_SWITCH = 46;
    static constexpr int32_t TILE_OBJECT_BRING_DOWN1 = 50;
    static constexpr int32_t TILE_OBJECT_BRING_DOWN2 = 51;
    static constexpr int32_t TILE_OBJECT_MATCH_NEXT_GENERATE = 60;
    static constexpr int32_t TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT = 61;
    static constexpr int32_t TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM = 62;
    static constexpr int32_t TILE_OBJECT_MATCH_NEXT_GENERATE_MOVE = 65;
    static constexpr int32_t TILE_OBJECT_MATCH_MOVES_LIVES_DROP_ON_DEATH = 66;
    static constexpr int32_t TILE_OBJECT_BLOCKER_STATIC1 = 70;
    static constexpr int32_t TILE_OBJECT_BLOCKER_STATIC2 = 71;
    static constexpr int32_t TILE_OBJECT_BLOCKER1 = 75;
    static constexpr int32_t TILE_OBJECT_BLOCKER2 = 76;
    static constexpr int32_t TILE_OBJECT_PLUS_MOVES = 80;
    static constexpr int32_t TILE_OBJECT_BLOCKER_SPREAD = 85;
    static constexpr int32_t TILE_OBJECT_BLOCKER_HELP_SPREAD = 86;
    static constexpr int32_t TILE_OBJECT_DUPLICATE_MATCHABLE = 90;
    static constexpr int32_t TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD = 95;
    static constexpr int32_t TILE_OBJECT_MOVE_UP_LIVES = 120;
    static constexpr int32_t TILE_OBJECT_MOVE_DOWN_LIVES = 121;
    static constexpr int32_t TILE_OBJECT_CONSUME_OBJECT_TYPE_AROUND = 130;
    static constexpr int32_t TILE_OBJECT_CAPTURED_MATCHABLE_STATIC = 140;
    static constexpr int32_t TILE_OBJECT_CAPTURED_MATCHABLE_MOVES = 141;
    static constexpr int32_t TILE_OBJECT_MATCH_ANY_MOVES = 145;
    // The nine background collectables, named by their size in squares (the list ALL_BG2_COLLECTS)
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT1x1 = 150;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT2x1 = 151;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT1x2 = 152;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT3x1 = 153;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT1x3 = 154;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT4x2 = 155;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT2x4 = 156;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT6x3 = 157;
    static constexpr int32_t TILE_OBJECT_BG2_COLLECT3x6 = 158;
    static constexpr int32_t TILE_OBJECT_MOB_STATIC = 1000;
    static constexpr int32_t TILE_OBJECT_MOB_MOBILE = 1001;
    static constexpr int32_t TILE_OBJECT_MOB_MOVES_ON_BG = 1002;
    static constexpr int32_t TILE_OBJECT_MOB_THROWS_BLOCKER_FG = 1003;
    static constexpr int32_t TILE_OBJECT_MOB_THROWS_BLOCKER_MAIN = 1004;
    static constexpr int32_t TILE_OBJECT_MOB_DESTROY_USING_EFFECT = 1005;

    // Kinds of matchable piece with a behaviour of their own
    static constexpr int32_t MATCHABLE_TYPE_TOLLIK2 = 7;
    static constexpr int32_t MATCHABLE_TYPE_TOLLIK = 8;
    static constexpr int32_t MATCHABLE_TYPE_TRANSFORM1 = 9;
    static constexpr int32_t MATCHABLE_TYPE_TRANSFORM2 = 10;

    // Meta codes of a square (Level::metaTiles)
    static constexpr int32_t META_TILE_OBJECT_NONE = 5000;
    static constexpr int32_t META_TILE_OBJECT_TOP = 5001;
    static constexpr int32_t META_TILE_OBJECT_BOTTOM = 5002;
    static constexpr int32_t META_TILE_OBJECT_MARK = 5003;
    static constexpr int32_t META_TILE_OBJECT_TOP_REMOVE = 5004;

    // Ids of the board's virtual objects
    static constexpr int32_t VIRTUAL_TILE_OBJECT_BOARD_BG = 10000;
    static constexpr int32_t VIRTUAL_TILE_CONVEYOR = 10001;
    static constexpr int32_t VIRTUAL_TILE_TELEPORTER_FROM = 10002;
    static constexpr int32_t VIRTUAL_TILE_TELEPORTER_TO = 10003;
    static constexpr int32_t VIRTUAL_TILE_ZONE = 10004;

    // Game types (Game::gameType)
    static constexpr int32_t GAME_TYPE_PETS = 1;
    static constexpr int32_t GAME_TYPE_FARM = 2;

    // Action codes of the server protocol
    static constexpr int32_t ACTION_NONE = 0;
    static constexpr int32_t ACTION_LEVEL_STARTED = 1;
    static constexpr int32_t ACTION_LEVEL_COMPLETED = 2;
    static constexpr int32_t ACTION_POWERUP_USED = 3;
    static constexpr int32_t ACTION_POWERUP_BOUGHT = 4;
    static constexpr int32_t ACTION_TUTORIAL_DONE = 5;
    static constexpr int32_t ACTION_ADD_PUSH_TOKEN_IOS = 6;
    static constexpr int32_t ACTION_ADD_PUSH_TOKEN_ANDROID = 7;
    static constexpr int32_t ACTION_UPDATE_STATS = 8;
    static constexpr int32_t ACTION_INCREMENT_TRIES = 9;
    static constexpr int32_t ACTION_GET_WHEEL = 10;
    static constexpr int32_t ACTION_PET_COLLECTED = 11;
    static constexpr int32_t ACTION_CRACKERS_BOUGHT = 12;
    static constexpr int32_t ACTION_PLUS5_MOVES = 13;
    static constexpr int32_t ACTION_ALL_PETS_COLLECTED = 15;
    static constexpr int32_t ACTION_LIVES_BOUGHT = 16;
    static constexpr int32_t ACTION_ACCESSORY_BOUGHT = 17;
    static constexpr int32_t ACTION_ACCESSORIES_ACTIVE = 18;
    static constexpr int32_t ACTION_PET_HAPPINESS_ACTION = 19;
    static constexpr int32_t ACTION_NOP = 20;
    static constexpr int32_t ACTION_TUTORIAL_ACTION = 21;
    static constexpr int32_t ACTION_ANALYTICS_EVENT = 80;
    static constexpr int32_t ACTION_FACEBOOK_UPDATE = 91;
    static constexpr int32_t ACTION_SETTINGS_UPDATE = 92;
    static constexpr int32_t ACTION_FACEBOOK_LOG_OUT = 93;

    // Queued actions at which the server connection sends them at once
    static constexpr int32_t MAX_ACTIONS_QUEUE = 10;

    // Economy, lives and time spans (seconds; amounts in units of the currency)
    static constexpr int32_t CRACKERS_STAR1 = 10;
    static constexpr int32_t CRACKERS_STAR2 = 15;
    static constexpr int32_t CRACKERS_STAR3 = 20;
    static constexpr int32_t WHEEL_DURATION = 86400;
    static constexpr int32_t MORE_MOVES_COST = 900;
    static constexpr int32_t MAX_FUTURE = 10800;
    static constexpr int32_t MAX_FUTURE_SAFE = 14400;
    static constexpr int32_t MAX_LIVES = 5;
    static constexpr int32_t BUY_LIVES_COST = 900;
    static constexpr int32_t LIVES_RECHARGE_TIME = 1200;
    static constexpr int32_t CURRENCY_COINS = 1;
    static constexpr int32_t CURRENCY_CRACKERS = 2;
    static constexpr int32_t PLUS5_MOVES_COIN_COST = 900;
    static constexpr int32_t PLUS_CRACKERS_AMOUNT = 100;
    static constexpr int32_t PLUS_CRACKERS_COIN_COST = 290;
    static constexpr int32_t PET_COLLECT_NOW = 40;
    static constexpr int32_t PET_COLLECT_CRACKERS = 40;
    static constexpr int32_t ALL_PETS_COLLECT_CRACKERS = 50;
    static constexpr int32_t ALL_PETS_COLLECT_DELAY = 28800;
    static constexpr int32_t ANALYTICS_SESSION_MAX_TIME = 900;
    static constexpr int32_t FIRST_LEVEL = 1;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t STARTING_COINS = 1000;
    static constexpr int32_t STARTING_CRACKERS = 100;
    static constexpr int32_t MAX_REGISTRATION_CRACKERS = 500;
    static constexpr int32_t MAX_REGISTRATION_POWERUPS = 3;
    static constexpr int32_t MIN_STARS = 0;
    static constexpr int32_t MIN_STARS_CLEARED = 1;
    static constexpr int32_t MAX_STARS = 3;
    static constexpr int32_t FACEBOOK_WINDOW_FROM_LEVEL = 12;
    static constexpr int32_t RATE_WINDOW_FROM_LEVEL = 20;
    static constexpr int32_t TURNS_WHEEL_AMOUNT = 3;

    // Platform codes (the "platform" parameter of server requests); store editions of the phone build
    static constexpr int32_t PLATFORM_IOS = 1;
    static constexpr int32_t PLATFORM_GOOGLE = 2;
    static constexpr int32_t PLATFORM_AMAZON = 3;
    static constexpr int32_t PLATFORM_FACEBOOK = 4;
    static constexpr int32_t ANDROID_VERSION_GOOGLE = 0;
    static constexpr int32_t ANDROID_VERSION_AMAZON = 1;

    // User kinds
    static constexpr int32_t USER_NONE = 0;
    static constexpr int32_t USER_UNKNOWN = 1;
    static constexpr int32_t USER_RANDOM1 = 2;
    static constexpr int32_t USER_RANDOM2 = 3;
    static constexpr int32_t USER_RANDOM3 = 4;
    static constexpr int32_t USER_TUTORIAL = 5;

    // Difficulty history: a running value per player, clamped and weighted as below
    static constexpr int32_t DIFFICULTY_HISTORY_MAX_DIFF = 3;
    static constexpr float DIFFICULTY_HISTORY_MAX = 2.0f;
    static constexpr float DIFFICULTY_HISTORY_COEF = 2.0f;
    static constexpr float DIFFICULTY_HISTORY_WEIGHT = 0.1f;  // the single-precision value nearest to 0.1

    // Kinds of reward (wheel, pet rewards)
    static constexpr int32_t REWARD_NONE = 0;
    static constexpr int32_t REWARD_COINS = 1;
    static constexpr int32_t REWARD_CRACKERS = 2;
    static constexpr int32_t REWARD_POWERUPS = 3;
    static constexpr int32_t REWARD_MOVES = 4;
    static constexpr int32_t REWARD_LIVES = 5;

    // Power-ups (ids of the power-up table)
    static constexpr int32_t POWERUP_NONE = 0;
    static constexpr int32_t POWERUP_BOOSTER1 = 1;
    static constexpr int32_t POWERUP_BOOSTER2 = 2;
    static constexpr int32_t POWERUP_BOOSTER3 = 3;
    static constexpr int32_t POWERUP_POWERUP1 = 4;
    static constexpr int32_t POWERUP_POWERUP2 = 5;
    static constexpr int32_t POWERUP_POWERUP3 = 6;
    static constexpr int32_t POWERUP_POWERUP4 = 7;
    static constexpr int32_t POWERUP_PLUS5_MOVES = 10;
    static constexpr int32_t POWERUP_INITIAL_AMOUNT = 2;
    static constexpr int32_t POWERUP_BUY_AMOUNT = 3;

    // Pet actions
    static constexpr int32_t PET_FREE_ACTION_FRISBEE = 1;
    static constexpr int32_t PET_FREE_ACTION_BRUSH = 2;
    static constexpr int32_t PET_FREE_ACTION_FETCH_BALL = 3;
    static constexpr int32_t PET_FREE_ACTION_BONE = 4;
    static constexpr int32_t PET_FREE_ACTION_BALL_NOSE = 5;
    static constexpr int32_t PET_CRACKERS_ACTION_FEED = 11;
    static constexpr int32_t PET_CRACKERS_ACTION_WASH = 12;
    static constexpr int32_t PET_CRACKERS_ACTION_PLAY = 13;
    static constexpr int32_t PET_ACTION_VIRTUAL_WASH_FINAL = 101;
    static constexpr int32_t PET_ACTION_VIRTUAL_BRUSH_FINAL = 102;
    static constexpr int32_t PET_ACTION_VIRTUAL_WASH_CANCEL = 103;
    static constexpr int32_t PET_ACTION_VIRTUAL_BRUSH_CANCEL = 104;

    // Pet happiness and states
    static constexpr int32_t PET_HAPPINESS_UNIT_RECHARGE_TIME = 43;
    static constexpr int32_t MAX_PET_HAPPINESS = 1000;
    static constexpr int32_t PET_STATE_NONE = 0;
    static constexpr int32_t PET_STATE_HUNGRY = 1;
    static constexpr int32_t PET_STATE_DIRTY = 2;
    static constexpr int32_t PET_STATE_UNHAPPY = 4;
    static constexpr int32_t MAX_PET_STATES = 3;
    static constexpr int32_t INITIAL_HAPPINESS = 1000;

    // Ids of the cafe tutorials
    static constexpr int32_t TUTORIAL_PET_UNLOCK = 10002;
    static constexpr int32_t TUTORIAL_PET_PLAY = 10005;
    static constexpr int32_t TUTORIAL_RESET_HAPPINESS = 10006;

    // [SECTION] Tables (the registry, config/ConstantsTables.cpp)
    // Each table loads on its first request from the resource "Constants_<NAME>" (or is built from fixed values)
    // and is kept for the run; callers get the registry's own containers, shared, not copies. A load that fails
    // raises the reader's BJDeserializerError and leaves the table unloaded, so the next request tries again; its
    // log line is written once, not at every request that fails the same way.
    // The sorted lists hold the dictionary's records ordered by their id; clear...Cache drops the table only.
    template <class R>
    using TableOf = std::shared_ptr<TableDictionary<std::shared_ptr<R>>>;
    template <class R>
    using ListOf = std::shared_ptr<std::vector<std::shared_ptr<R>>>;
    using IntList = std::shared_ptr<std::vector<int32_t>>;

    static TableOf<IdNameItem> getGENERATE_ITEMS_TYPE();
    static ListOf<IdNameItem> getGENERATE_ITEMS_TYPEList();
    static void clearGENERATE_ITEMS_TYPECache();
    static TableOf<IdNameItem> getGENERATE_ITEMS_GENERATE_TYPE();
    static ListOf<IdNameItem> getGENERATE_ITEMS_GENERATE_TYPEList();
    static void clearGENERATE_ITEMS_GENERATE_TYPECache();
    static TableOf<IdNameItem> getHELP_DIRECTIONS();
    static ListOf<IdNameItem> getHELP_DIRECTIONSList();
    static void clearHELP_DIRECTIONSCache();
    static TableOf<DifficultyItem> getDIFFICULTIES();
    static ListOf<DifficultyItem> getDIFFICULTIESList();
    static void clearDIFFICULTIESCache();
    static TableOf<IdNameItem> getGOALS();
    static ListOf<IdNameItem> getGOALSList();
    static void clearGOALSCache();
    static TableOf<IdNameItem> getBOARD_TYPES();
    static ListOf<IdNameItem> getBOARD_TYPESList();
    static void clearBOARD_TYPESCache();
    static TableOf<IdNameItem> getEFFECT_TYPES();
    static ListOf<IdNameItem> getEFFECT_TYPESList();
    static void clearEFFECT_TYPESCache();
    static TableOf<MainTileObject> getMAIN_TILE_OBJECTS();
    static ListOf<MainTileObject> getMAIN_TILE_OBJECTSList();
    static void clearMAIN_TILE_OBJECTSCache();
    static TableOf<IdNameItem> getGAME_TYPES();
    static ListOf<IdNameItem> getGAME_TYPESList();
    static void clearGAME_TYPESCache();
    // After the read, every level of a map's levelsList is also in its levels dictionary under its id.
    static TableOf<LevelSetMap> getMAPS();
    static ListOf<LevelSetMap> getMAPSList();
    static void clearMAPSCache();
    static TableOf<PowerupItem> getPOWERUPS();
    static ListOf<PowerupItem> getPOWERUPSList();
    static void clearPOWERUPSCache();
    // The two progression tables are lists in table order, not sorted.
    static ListOf<PetsProgInfo> getPET_PROGRESSION();
    static void clearPET_PROGRESSIONCache();
    static ListOf<PetsProgCollectInfo> getPET_PROGRESSION_COLLECT();
    static void clearPET_PROGRESSION_COLLECTCache();
    static TableOf<PetInfo> getPETS();
    static ListOf<PetInfo> getPETSList();
    static void clearPETSCache();
    static TableOf<ExportTranslation> getTRANSLATIONS();
    static ListOf<ExportTranslation> getTRANSLATIONSList();
    static void clearTRANSLATIONSCache();

    // Built from fixed values; they cannot fail.
    static std::shared_ptr<Game> getGAME();
    static void clearGAMECache();
    static std::shared_ptr<LevelSet> getLEVEL_SET();
    static void clearLEVEL_SETCache();
    static IntList getDEFAULT_GAME_MATCHABLES();
    static void clearDEFAULT_GAME_MATCHABLESCache();
    static IntList getLAYER_ORDER();
    static void clearLAYER_ORDERCache();
    static IntList getALL_BG2_COLLECTS();
    static void clearALL_BG2_COLLECTSCache();
    static IntList getFACEBOOK_WINDOW_DELAYS();
    static void clearFACEBOOK_WINDOW_DELAYSCache();
    static IntList getRATE_WINDOW_DELAYS();
    static void clearRATE_WINDOW_DELAYSCache();
    static IntList getPET_STATES();
    static void clearPET_STATESCache();
    // Drops every table read from a resource (not the fixed ones), so that the next requests read them anew.
    static void clearResourceTableCaches();
    // Reads every resource table whole, in the order of ResourceTableNames, and keeps each as its request would;
    // empty when all read, else "the table <NAME> cannot be read: <why>" for the first that does not (not logged:
    // the caller says it). The start-up check (config/TableManifest.h) runs it.
    static std::string ReadResourceTables();
    // The tables read from resources, by name, in the order above; the game cannot run without them.
    static const std::vector<std::string_view>& ResourceTableNames();
    // The resource a table is read from: "Constants_" followed by the table's name (the build's table step
    // writes it as <resource>.bytes).
    static std::string ResourceName(std::string_view table);
};

}  // namespace zb
