// The board engine's own static helpers: the parsing, clock and random helpers of Utils with the same rules,
// plus a pick that avoids given values, and the scene-tree helpers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Utils.h"

namespace zb {

// Gives board code one stateless entry point: most methods hand their arguments straight to Utils,
// so a change of rule there changes the result here as well. Its own logic is the pick that avoids
// values. GetRandomItemExcluding and GetRandomItemExcludingOrNone both build the reduced list with
// withoutExcluded and draw from it with GetRandomItem; they differ only in what they return when
// that list is empty.
class BoardUtils {
  public:
    // =====================================================================================================
    // [SECTION] Parsing
    // =====================================================================================================

    static int32_t CharToNumber(char32_t ch) { return Utils::CharToNumber(ch); }
    static int32_t ParseInt(std::string_view text) { return Utils::ParseInt(text); }
    // Needed for string literals: the string_view and std::string overloads would each require a
    // conversion, and without this exact match the call would be ambiguous. The other parsers have
    // the same set of overloads for the same reason.
    static int32_t ParseInt(const char* text) { return Utils::ParseInt(text); }
    static int64_t ParseLong(std::string_view text) { return Utils::ParseLong(text); }
    static int64_t ParseLong(const char* text) { return Utils::ParseLong(text); }
    static float ParseFloat(std::string_view text) { return Utils::ParseFloat(text); }
    static float ParseFloat(const char* text) { return Utils::ParseFloat(text); }
    static bool ParseBool(std::string_view text) { return Utils::ParseBool(text); }
    static bool ParseBool(const char* text) { return Utils::ParseBool(text); }
    // A std::string binds here directly, ahead of the string_view overload, which would need a
    // conversion.
    static int32_t ParseInt(const std::string& text) { return Utils::ParseInt(text); }
    static int64_t ParseLong(const std::string& text) { return Utils::ParseLong(text); }
    static float ParseFloat(const std::string& text) { return Utils::ParseFloat(text); }
    static bool ParseBool(const std::string& text) { return Utils::ParseBool(text); }
    // Loosely typed values go through their text form, as in Utils.
    static int32_t ParseInt(const SprintfArg& obj) { return Utils::ParseInt(obj); }
    static int64_t ParseLong(const SprintfArg& obj) { return Utils::ParseLong(obj); }
    static float ParseFloat(const SprintfArg& obj) { return Utils::ParseFloat(obj); }
    static bool ParseBool(const SprintfArg& obj) { return Utils::ParseBool(obj); }
    static std::string ParseString(const SprintfArg& obj) { return Utils::ParseString(obj); }
    static int32_t RoundToDigits(int32_t val, int32_t digits) { return Utils::RoundToDigits(val, digits); }

    // =====================================================================================================
    // [SECTION] Unix clock
    // =====================================================================================================

    static int32_t GetUnixTimestamp() { return Utils::GetUnixTimestamp(); }
    static int64_t GetUnixTimestampMilli() { return Utils::GetUnixTimestampMilli(); }
    static int32_t HelperGetRealUnixTimestamp() { return Utils::HelperGetRealUnixTimestamp(); }
    static int64_t HelperGetRealUnixTimestampMilli() { return Utils::HelperGetRealUnixTimestampMilli(); }

    // =====================================================================================================
    // [SECTION] Random draws and picks
    // =====================================================================================================

    template <typename T>
    using ForeachIndexedDelegate = std::function<void(T, int32_t)>;

    static bool GetRandomBool() { return Utils::GetRandomBool(); }
    static int32_t GetRandomSign() { return Utils::GetRandomSign(); }
    static int32_t GetRandomInt(int32_t min, int32_t max) { return Utils::GetRandomInt(min, max); }
    static float GetRandomFloat(float min, float max) { return Utils::GetRandomFloat(min, max); }
    static bool GetProbabilityOutcome(float probability) { return Utils::GetProbabilityOutcome(probability); }
    static Vector3 GetVectorFromAngle(float angle, float size) { return Utils::GetVectorFromAngle(angle, size); }
    static Vector3 GetVectorFromRandom(float size) { return Utils::GetVectorFromRandom(size); }

    // Returns a copy of the element, so changing the result leaves arr as it was, unless T is
    // itself a pointer or handle.
    template <typename T>
    static T GetRandomItem(const std::vector<T>& arr) {
        return Utils::GetRandomItem(arr);
    }
    // Takes the list by non-const reference because the picked element is taken out of the
    // caller's own list.
    template <typename T>
    static T GetRandomItemAndRemove(std::vector<T>& arr) {
        return Utils::GetRandomItemAndRemove(arr);
    }
    template <typename T>
    static T GetFirstItemAndRemove(std::vector<T>& arr) {
        return Utils::GetFirstItemAndRemove(arr);
    }
    // The argument is const and the result is a separate list, so the caller's list keeps its
    // order and the return value must be used.
    template <typename T>
    static std::vector<T> RandomizeList(const std::vector<T>& arr) {
        return Utils::RandomizeList(arr);
    }
    // type_identity_t keeps del out of template deduction: T comes from the list alone, so a plain
    // lambda can be passed. The delegate takes T by value, so the callback works on a copy of each
    // element.
    template <typename T>
    static void ForeachIndexed(std::vector<T>& list, std::type_identity_t<ForeachIndexedDelegate<T>> del) {
        Utils::ForeachIndexed(list, std::move(del));
    }

    // =====================================================================================================
    // [SECTION] Scene tree
    // =====================================================================================================

    static void ObjectActive(GameObject* go, bool val) { Utils::ObjectActive(go, val); }
    static void DestroyChildren(GameObject* go) { Utils::DestroyChildren(go); }
    static void DestroyChildren(GameObject* go, bool immediate) { Utils::DestroyChildren(go, immediate); }
    static GameObject* GetObjectByName(GameObject* go, std::string_view name) {
        return Utils::GetObjectByName(go, name);
    }
    // The list holds plain pointers to the objects, not copies of them; an entry must not be used
    // once its object is destroyed.
    static std::vector<GameObject*> GetAllChildren(GameObject* go) { return Utils::GetAllChildren(go); }
    static std::vector<GameObject*> GetDirectChildren(GameObject* go) { return Utils::GetDirectChildren(go); }
    static GameObject* GetObjectByNameFragment(GameObject* go, std::string_view name) {
        return Utils::GetObjectByNameFragment(go, name);
    }

    // A random element of arr other than those in excl (each exclusion removes one occurrence); when nothing
    // is left, a pick from the whole list.
    template <typename T>
    static T GetRandomItemExcluding(const std::vector<T>& arr, const std::vector<T>& excl) {
        const std::vector<T> work = withoutExcluded(arr, excl);
        // Here the result can be an excluded value. An empty arr also ends up here, and the answer
        // is then whatever Utils::GetRandomItem gives for an empty list.
        if (work.empty()) return GetRandomItem(arr);
        return GetRandomItem(work);
    }
    // The same pick for a caller that must never get an excluded element back (a piece kind that would make the
    // very line the caller avoids): the type's zero value, without a draw, when nothing is left.
    template <typename T>
    static T GetRandomItemExcludingOrNone(const std::vector<T>& arr, const std::vector<T>& excl) {
        const std::vector<T> work = withoutExcluded(arr, excl);
        // T{} is 0 for a number and null for a pointer. The caller has to test for it, and can
        // tell it from a real pick only if arr never holds that value.
        if (work.empty()) return T{};
        return GetRandomItem(work);
    }

  private:
    // Copies arr, so the caller's list is untouched, and keeps the remaining elements in order. T
    // needs an operator==. Each exclusion searches the list again, so the cost grows with the
    // product of the two sizes.
    template <typename T>
    static std::vector<T> withoutExcluded(const std::vector<T>& arr, const std::vector<T>& excl) {
        std::vector<T> work = arr;
        // Works by occurrence, not by value: {1, 2, 2, 3} without {2} leaves {1, 2, 3}, where 2
        // can still be drawn, while {2, 2} leaves {1, 3}.
        for (const T& e : excl) {
            const auto it = std::find(work.begin(), work.end(), e);
            // An excluded value that arr does not hold, or no longer holds, is passed over;
            // erasing end() would be undefined.
            if (it != work.end()) work.erase(it);
        }
        return work;
    }
};

}  // namespace zb
