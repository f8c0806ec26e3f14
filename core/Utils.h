// The game's one class of static shared helpers. Sections:
//   [SECTION] Debug log            diagnostics, written only in debug builds
//   [SECTION] Parsing              lenient number and flag parsing that never fails
//   [SECTION] Numbers and texts    rounding, grouping, hex and escaping
//   [SECTION] Unix clock           whole seconds since 1970 UTC (32-bit, as stored and sent)
//   [SECTION] Random draws         quick draws from the engine's one shared generator
//   [SECTION] Picks from a list    random, weighted and shuffled picks
//   [SECTION] Lists and dictionaries of numbers
//   [SECTION] Debug dumps
// Scene-object, asset and platform helpers join as further sections.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/BuildInfo.h"
#include "core/Pair.h"
#include "core/Point.h"
#include "core/Sprintf.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace zb {

class GameObject;

class Utils {
  public:
    Utils() = default;

    // =====================================================================================================
    // [SECTION] Debug log
    // =====================================================================================================
    // Written only while `debugLogEnabled` is on (debug builds); otherwise every operation returns at once.
    // Parameters fill the comment's placeholders through Sprintf::s; without parameters the comment is written
    // unchanged, per-cent signs included. A null comment or a null parameter array writes nothing.

    // A comment that may be null (a null const char*), as the callers of the log may hand one on.
    class LogText {
      public:
        LogText(const char* text)
            : text_(text != nullptr ? std::string_view(text) : std::string_view()), null_(text == nullptr) {}
        LogText(std::string_view text) : text_(text) {}
        LogText(const std::string& text) : text_(text) {}
        bool IsNull() const { return null_; }
        std::string_view View() const { return text_; }

      private:
        std::string_view text_;
        bool null_ = false;
    };

    // The time mark of DebugTime in seconds of real time since start-up; -1 when no mark is set.
    static inline float lastDebugTimestamp = -1.0f;
    // Whether the debug log writes: on in debug builds, off in release builds. Tests that read its lines switch
    // it on for themselves, so they pass in every build type.
    static inline bool debugLogEnabled = BuildInfo::IS_DEBUG;

    static void DebugLog(LogText comment) { DebugLog(comment, std::span<const SprintfArg>()); }
    static void DebugLog(LogText comment, std::span<const SprintfArg> Parameters);
    static void DebugLog(LogText comment, std::initializer_list<SprintfArg> Parameters) {
        DebugLog(comment, std::span<const SprintfArg>(Parameters.begin(), Parameters.size()));
    }
    // A parameter array that may be null: a null one writes nothing.
    template <typename P>
    requires std::same_as<P, std::vector<SprintfArg>>
    static void DebugLog(LogText comment, const P* Parameters) {
        if (Parameters != nullptr) DebugLog(comment, std::span<const SprintfArg>(*Parameters));
    }
    template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<SprintfArg, const A&> &&
                                  ...)) static void DebugLog(LogText comment, const A&... Parameters) {
        if (debugLogEnabled) {
            const SprintfArg args[] = {SprintfArg(Parameters)...};
            DebugLog(comment, std::span<const SprintfArg>(args, sizeof...(A)));
        }
    }

    // The message, "\r\n" and the stack trace, written unchanged.
    static void DebugException(std::string_view message, std::string_view stackTrace);
    // A caught error: its message, with the call stack of the catch site as the trace.
    static void DebugException(const std::exception& e);
    // "Stack: " and the current call stack.
    static void DebugCallStack();

    // The line with a prefix of the seconds since the time mark ("#[1.500] "); the first line after the mark was
    // cleared carries "#[    ] " and sets the mark.
    static void DebugTime(LogText comment) { DebugTime(comment, std::span<const SprintfArg>()); }
    static void DebugTime(LogText comment, std::span<const SprintfArg> Parameters);
    static void DebugTime(LogText comment, std::initializer_list<SprintfArg> Parameters) {
        DebugTime(comment, std::span<const SprintfArg>(Parameters.begin(), Parameters.size()));
    }
    template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<SprintfArg, const A&> &&
                                  ...)) static void DebugTime(LogText comment, const A&... Parameters) {
        const SprintfArg args[] = {SprintfArg(Parameters)...};
        DebugTime(comment, std::span<const SprintfArg>(args, sizeof...(A)));
    }
    // Clears the time mark, then DebugTime.
    static void DebugTimeStart(LogText comment) { DebugTimeStart(comment, std::span<const SprintfArg>()); }
    static void DebugTimeStart(LogText comment, std::span<const SprintfArg> Parameters);
    static void DebugTimeStart(LogText comment, std::initializer_list<SprintfArg> Parameters) {
        DebugTimeStart(comment, std::span<const SprintfArg>(Parameters.begin(), Parameters.size()));
    }
    template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<SprintfArg, const A&> &&
                                  ...)) static void DebugTimeStart(LogText comment, const A&... Parameters) {
        const SprintfArg args[] = {SprintfArg(Parameters)...};
        DebugTimeStart(comment, std::span<const SprintfArg>(args, sizeof...(A)));
    }

    // =====================================================================================================
    // [SECTION] Parsing
    // =====================================================================================================

    // Collects every digit into a wrapping 32-bit value; a "-" anywhere negates; everything else is skipped.
    // A null text gives 0.
    static int32_t ParseInt(std::string_view text);
    static int32_t ParseInt(const char* text);
    // The same walk in 64 bits.
    static int64_t ParseLong(std::string_view text);
    static int64_t ParseLong(const char* text);
    // A plain decimal number ("." as the point, optional sign and exponent, blanks around); anything else,
    // or a value beyond the float range, gives 0.
    static float ParseFloat(std::string_view text);
    static float ParseFloat(const char* text);
    // True exactly for "True" and "true".
    static bool ParseBool(std::string_view text);
    static bool ParseBool(const char* text);
    static int32_t ParseInt(const std::string& text) { return ParseInt(std::string_view(text)); }
    static int64_t ParseLong(const std::string& text) { return ParseLong(std::string_view(text)); }
    static float ParseFloat(const std::string& text) { return ParseFloat(std::string_view(text)); }
    static bool ParseBool(const std::string& text) { return ParseBool(std::string_view(text)); }

    // Loosely typed values (JSON values, numbers, flags, other objects) are parsed through their text form:
    // 2.5 gives the int 25, true gives the flag true and the int 0. An absent value gives 0 or false.
    static int32_t ParseInt(const SprintfArg& obj) { return obj.isNone() ? 0 : ParseInt(obj.ToString()); }
    static int64_t ParseLong(const SprintfArg& obj) { return obj.isNone() ? 0 : ParseLong(obj.ToString()); }
    static float ParseFloat(const SprintfArg& obj) { return obj.isNone() ? 0.0f : ParseFloat(obj.ToString()); }
    static bool ParseBool(const SprintfArg& obj) { return !obj.isNone() && ParseBool(obj.ToString()); }
    // The value's text form ("" for an absent value).
    static std::string ParseString(const SprintfArg& obj) { return obj.ToString(); }
    // The character's code minus that of "0", unchecked.
    static int32_t CharToNumber(char32_t ch) { return static_cast<int32_t>(ch) - 48; }

    // =====================================================================================================
    // [SECTION] Numbers and texts
    // =====================================================================================================

    // val rounded to a multiple of 10^digits, halves to the even neighbour.
    static int32_t RoundToDigits(int32_t val, int32_t digits);
    // Decimal text with a blank between groups of three digits ("1 000 000", "-1 000").
    static std::string FormatNumber(int32_t val);
    // Lower-case hex, two characters a byte, high half first.
    static std::string BinToHex(std::span<const uint8_t> bin);
    // "0".."9", "a".."f" for 0..15; "0" for anything else.
    static char HalfByteToHex(int32_t val);
    // Wrapping 32-bit hex value; a character that is no hex digit counts as 0.
    static int32_t HexToInt(std::string_view hex);
    // "RRGGBB" to an opaque colour; any other length gives opaque white.
    static Color HexColorToFloatSolidColor(std::string_view hex);
    // The text in double quotes, with backslashes doubled and double quotes escaped.
    static std::string EscapeString(std::string_view str);
    // The bytes as printable text, for messages that echo outside input: printable ASCII as itself, any other byte
    // as "\xNN".
    static std::string Printable(std::string_view bytes);

    // =====================================================================================================
    // [SECTION] Unix clock
    // =====================================================================================================

    // Whole seconds since 1970-01-01 UTC, truncated to 32 bits as the stored and sent form has it.
    // This form runs out on 2038-01-19; it is kept because the server and the stored records use it.
    static int32_t GetUnixTimestamp();
    static int64_t GetUnixTimestampMilli();
    static int32_t HelperGetRealUnixTimestamp();
    static int64_t HelperGetRealUnixTimestampMilli();
    // Absolute time to seconds from now (negative in the past), and back.
    static int32_t TsToRelative(int32_t ts);
    static int32_t TsToAbsolute(int32_t ts);

    // =====================================================================================================
    // [SECTION] Random draws
    // =====================================================================================================

    static bool GetRandomBool() { return Random::Range(0, 2) == 0; }
    static int32_t GetRandomSign() { return Random::Range(0, 2) == 1 ? 1 : -1; }
    // Integer on [min, max).
    static int32_t GetRandomInt(int32_t min, int32_t max) { return Random::Range(min, max); }
    // Float on [min, max], both ends included.
    static float GetRandomFloat(float min, float max) { return Random::Range(min, max); }
    static bool GetProbabilityOutcome(float probability) { return Random::Range(0.0f, 1.0f) < probability; }
    // False without a draw for N <= 0.
    static bool IsEveryN(int32_t N) { return N > 0 && Random::Range(0, N) == 0; }
    static Vector3 GetVectorFromAngle(float angle, float size) {
        return {std::cos(angle) * size, std::sin(angle) * size, 0.0f};
    }
    static Vector3 GetVectorFromRandom(float size) { return GetVectorFromAngle(Random::Range(0.0f, 6.2831855f), size); }

    // =====================================================================================================
    // [SECTION] Picks from a list
    // =====================================================================================================
    // An empty list is a caller error; the picks then give a value-initialised T rather than crash.

    struct WeightedInfo {
        float from = 0;
        float to = 0;
        int32_t value = 0;
        WeightedInfo(float from, float to, int32_t value) : from(from), to(to), value(value) {}
    };

    template <typename T>
    static T GetRandomItem(const std::vector<T>& arr) {
        if (arr.empty()) return T{};
        return arr[static_cast<size_t>(Random::Range(0, Count(arr)))];
    }

    template <typename T>
    static T GetRandomItemAndRemove(std::vector<T>& arr) {
        if (arr.empty()) return T{};
        const auto it = arr.begin() + Random::Range(0, Count(arr));
        T item = std::move(*it);
        arr.erase(it);
        return item;
    }

    template <typename T>
    static T GetFirstItemAndRemove(std::vector<T>& arr) {
        if (arr.empty()) return T{};
        T item = std::move(arr.front());
        arr.erase(arr.begin());
        return item;
    }

    template <typename T>
    static std::vector<T> RandomizeList(const std::vector<T>& arr) {
        std::vector<T> work = arr;
        std::vector<T> result;
        result.reserve(work.size());
        while (!work.empty()) result.push_back(GetRandomItemAndRemove(work));
        return result;
    }

    // The key of a pick by weight; 0 for an empty list, without a draw.
    static int32_t GetWeightedKey(const std::vector<Pair<int32_t, float>>& dict);
    // The same pick for a given draw on [0, total weight]: a draw on a boundary goes to the earlier entry.
    static int32_t GetWeightedKeyForDraw(const std::vector<Pair<int32_t, float>>& dict, float draw);

    // The element of arr whose running sum of probabilities first reaches a draw on [0, 1]; when the sums fall
    // short of the draw, a uniform pick from the whole list.
    template <typename T>
    static T GetWeightedListValue(const std::vector<float>& probabilities, const std::vector<T>& arr) {
        const int32_t i = WeightedListIndexForDraw(probabilities, GetRandomFloat(0.0f, 1.0f));
        if (i < 0) return GetRandomItem(arr);
        return static_cast<size_t>(i) < arr.size() ? arr[static_cast<size_t>(i)] : T{};
    }
    // The index that the running sums give for a draw, or -1 when no sum reaches it.
    static int32_t WeightedListIndexForDraw(const std::vector<float>& probabilities, float draw);

    // =====================================================================================================
    // [SECTION] Lists and dictionaries of numbers
    // =====================================================================================================
    // The dictionary helpers take any map type (std::map, std::unordered_map) of keys to 32-bit integers.

    template <typename T>
    using ForeachIndexedDelegate = std::function<void(T, int32_t)>;

    template <typename Map, typename K>
    static int32_t SafeGetDictValue(const Map& dict, const K& key, int32_t amount) {
        const auto it = dict.find(key);
        return it != dict.end() ? static_cast<int32_t>(it->second) : amount;
    }

    template <typename Map, typename K>
    static void SafeIncrementDictKey(Map& dict, const K& key, int32_t amount) {
        auto& value = dict[key];
        value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
    }

    template <typename Map>
    static float GetDictValuesAverage(const Map& dict) {
        if (dict.empty()) return 0.0f;
        float sum = 0.0f;
        for (const auto& entry : dict) sum += static_cast<float>(entry.second);
        return sum / static_cast<float>(dict.size());
    }

    // Keys by value, largest value first (the order among equal values is not fixed).
    template <typename Map>
    static std::vector<int32_t> GetDictKeysListSortedByValues(const Map& dict) {
        std::vector<int32_t> keys;
        keys.reserve(dict.size());
        for (const auto& pair : GetDictListSortedByValues(dict)) keys.push_back(pair.key);
        return keys;
    }

    template <typename Map>
    static std::vector<Pair<int32_t, float>> GetDictListSortedByValues(const Map& dict) {
        std::vector<std::pair<int32_t, int32_t>> entries(dict.begin(), dict.end());
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<Pair<int32_t, float>> result;
        result.reserve(entries.size());
        for (const auto& [key, value] : entries) result.emplace_back(key, static_cast<float>(value));
        return result;
    }

    // Adds val to the first pair with the key; later pairs with that key are left alone.
    template <typename T>
    static void AddListValue(std::vector<Pair<T, float>>& list, const T& key, float val) {
        for (auto& pair : list) {
            if (pair.key == key) {
                pair.val += val;
                return;
            }
        }
    }

    template <typename T>
    static void MultiplyListValueBy(std::vector<Pair<T, float>>& list, const T& key, float mul) {
        for (auto& pair : list) {
            if (pair.key == key) {
                pair.val *= mul;
                return;
            }
        }
    }

    // Lowers every value above smallest * maxCoef to that product.
    template <typename T>
    static void CapMaxListValue(std::vector<Pair<T, float>>& list, float maxCoef) {
        float smallest = FLT_MAX;
        for (const auto& pair : list) {
            if (pair.val < smallest) smallest = pair.val;
        }
        const float cap = smallest * maxCoef;
        for (auto& pair : list) {
            if (pair.val > cap) pair.val = cap;
        }
    }

    static int32_t SumList(const std::vector<int32_t>& list);

    // Calls del(list[i], i) while i is below the list's current count, so the callback may grow or shrink it.
    template <typename T>
    static void ForeachIndexed(std::vector<T>& list, std::type_identity_t<ForeachIndexedDelegate<T>> del) {
        for (size_t i = 0; i < list.size(); ++i) {
            T item = list[i];  // a copy: the callback may reallocate the list
            del(std::move(item), static_cast<int32_t>(i));
        }
    }

    // =====================================================================================================
    // [SECTION] Debug dumps
    // =====================================================================================================

    // "[name]: [1, 0.50], [2, 2.25]" on one line.
    static void DebugList(std::string_view name, const std::vector<Pair<int32_t, float>>& list);
    // "name: [1,2], [3,4], " on one line; the name is part of the format.
    static void DebugPointList(std::string_view name, const std::vector<Point>& points);

    // =====================================================================================================
    // [SECTION] Scene objects, assets and platform
    // =====================================================================================================
    // Definitions in core/UtilsScene.cpp. The scene operations expect live objects; a null one does nothing.

    // The bytes (or text) of the shipped resource of that name; empty when there is none.
    static std::vector<uint8_t> GetBinaryAsset(std::string_view name);
    static std::string GetTextAsset(std::string_view name);
    // Sets the active flag of go and of every object below it.
    static void ObjectActive(GameObject* go, bool val);
    // Destroys every direct child: at the end of the frame, or at once when immediate.
    static void DestroyChildren(GameObject* go) { DestroyChildren(go, false); }
    static void DestroyChildren(GameObject* go, bool immediate);
    static std::vector<GameObject*> GetDirectChildren(GameObject* go);
    // Everything below go, breadth first; go itself is not in it.
    static std::vector<GameObject*> GetAllChildren(GameObject* go);
    // The first object below go, breadth first, named exactly `name`; never go itself.
    static GameObject* GetObjectByName(GameObject* go, std::string_view name);
    // Among the active objects with a renderer, go and everything below it depth first, the first whose name
    // contains `name`.
    static GameObject* GetObjectByNameFragment(GameObject* go, std::string_view name);
    static void SetObjectLocalX(GameObject* obj, float x);
    // y = 0 when val, y = -30000 (off screen) otherwise; x and z stay.
    static void ObjectOnscreen(GameObject* go, bool val);
    static bool IsEditor();
    static bool IsMobile();

    // =====================================================================================================
    // [SECTION] Animated objects
    // =====================================================================================================
    // Definitions in core/UtilsAnim.cpp; they animate through the tween library.

    // Replaces every queue and tween on obj by an endless turn about its local y axis, one turn per animRotation
    // seconds, starting from 0 degrees.
    static void AddRotationY(GameObject* obj, float animRotation);
    // Shrinks the objects one after another (over animTime seconds each) and destroys them. The starts spread over
    // one second by position in the list, the first during the call; `time` has no effect. Each step holds its
    // object weakly from the call on: one destroyed before its turn is skipped.
    static void AnimateRemoveObjects(std::vector<GameObject*>& list, float time, float animTime);

  private:
    template <typename T>
    static int32_t Count(const std::vector<T>& arr) {
        return static_cast<int32_t>(arr.size());
    }
};

}  // namespace zb
