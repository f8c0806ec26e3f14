// The request record of the tween system: what a tween animates, from where to where, for how long, along which
// ease, and whom it tells. Built by the static builders and handed to qTween::AddTween or a queue's AddTween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BSplineAccess.h"
#include "core/BezierAccess.h"
#include "core/qEasing.h"
#include "engine/base/Math.h"

namespace zb {

// What a tween runs between: one from/to pair per kind of value, of which the tween's kind picks one. The request
// record carries them and the tween keeps its own copy.
struct qTweenValues {
    int32_t qFromInt = 0;
    int32_t qToInt = 0;
    float qFromFloat = 0;
    float qToFloat = 0;
    Vector2 qFromVect2;
    Vector2 qToVect2;
    Vector3 qFromVect3;
    Vector3 qToVect3;
    Quaternion qFromQuat{0, 0, 0, 0};
    Quaternion qToQuat{0, 0, 0, 0};
    NodeList qFromBspline3;   // shared with the caller
    int32_t qToBspline3 = 0;  // points per path segment
    Color qFromColor{0, 0, 0, 0};
    Color qToColor{0, 0, 0, 0};
};

class qTweenParams : public qTweenValues {
  public:
    enum class ValueType : int32_t {
        Int = 0,
        Float = 1,
        Vect2 = 2,
        Vect3 = 3,
        Bspline3 = 4,
        Bezier = 5,
        Color = 6,
        Quat = 7,
        Bspline3Access = 8,
    };

    using Ptr = std::shared_ptr<qTweenParams>;
    using Update2 = std::function<void(Vector2)>;
    using Update3 = std::function<void(Vector3)>;
    using UpdateF = std::function<void(float)>;
    using Complete = std::function<void()>;

    // The fields after the values, in the record's order. An empty receiver name means none.
    float qTime = 1;
    EaseType qEase = EaseType::linear;
    bool qEaseInverse = false;
    std::string qUpdate;
    std::string qComplete;
    Update2 qUpdate2;
    Update3 qUpdate3;
    Update3 qUpdate3v2;
    UpdateF qUpdateF;
    Complete qCompleteA;
    ValueType qType = ValueType::Int;
    std::shared_ptr<BSplineAccess> qBsplineAccess;  // shared with the caller

    // ---- builders: value arguments, duration, ease, update, then completion and the inverse flag
    static Ptr BuildI(int32_t from, int32_t to, float time, EaseType ease, std::string update,
                      std::string complete = {}, bool inverse = false);
    static Ptr BuildF(float from, float to, float time, EaseType ease, std::string update, std::string complete = {},
                      bool inverse = false);
    static Ptr BuildFm(float from, float to, float time, EaseType ease, std::string update, Complete complete = {},
                       bool inverse = false);
    static Ptr BuildF(float from, float to, float time, EaseType ease, UpdateF update, Complete complete = {},
                      bool inverse = false);
    static Ptr Build2(Vector2 from, Vector2 to, float time, EaseType ease, std::string update,
                      std::string complete = {}, bool inverse = false);
    static Ptr Build2(Vector2 from, Vector2 to, float time, EaseType ease, Update2 update, Complete complete = {},
                      bool inverse = false);
    static Ptr Build3(Vector3 from, Vector3 to, float time, EaseType ease, std::string update,
                      std::string complete = {}, bool inverse = false);
    static Ptr Build3m(Vector3 from, Vector3 to, float time, EaseType ease, std::string update, Complete complete = {},
                       bool inverse = false);
    static Ptr Build3(Vector3 from, Vector3 to, float time, EaseType ease, Update3 update, Complete complete = {},
                      bool inverse = false);
    static Ptr Build(Quaternion from, Quaternion to, float time, EaseType ease, std::string update,
                     std::string complete = {}, bool inverse = false);
    static Ptr BuildC(Color from, Color to, float time, EaseType ease, std::string update, std::string complete = {},
                      bool inverse = false);
    static Ptr Build(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease, std::string update,
                     std::string complete = {}, bool inverse = false);
    static Ptr Buildm(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease, std::string update,
                      Complete complete = {}, bool inverse = false);
    static Ptr Build(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease, Update3 update,
                     Complete complete = {}, bool inverse = false);
    static Ptr BuildT(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease, Update3 update,
                      Update3 tangent, Complete complete = {}, bool inverse = false);
    static Ptr Build(std::shared_ptr<BSplineAccess> path, float time, EaseType ease, Update3 update,
                     Complete complete = {}, bool inverse = false);
    static Ptr BuildT(std::shared_ptr<BSplineAccess> path, float time, EaseType ease, Update3 update, Update3 tangent,
                      Complete complete = {}, bool inverse = false);
    static Ptr BuildB(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease, std::string update,
                      std::string complete = {}, bool inverse = false);
    static Ptr BuildBT(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease, Update3 update,
                       Update3 tangent, Complete complete = {}, bool inverse = false);

    // ---- refill the common part (never the values or the kind)
    void initParams(float time, EaseType ease, std::string update, std::string complete, bool inverse);
    void initParams(float time, EaseType ease, Complete complete, bool inverse);
    void initParams(float time, EaseType ease, std::string complete, bool inverse);
    // Two names without the flag would otherwise read the second name as the flag.
    void initParams(float time, EaseType ease, std::string update, const char* complete) = delete;

  private:
    // A record of one kind with its values and the common part; the receivers go where their type says.
    template <class Update, class Done>
    static Ptr Make(ValueType type, qTweenValues values, float time, EaseType ease, bool inverse, Update update,
                    Done complete);
    void setUpdate(std::string name) { qUpdate = std::move(name); }
    void setUpdate(Update2 fn) { qUpdate2 = std::move(fn); }
    void setUpdate(Update3 fn) { qUpdate3 = std::move(fn); }
    void setUpdate(UpdateF fn) { qUpdateF = std::move(fn); }
    void setComplete(std::string name) { qComplete = std::move(name); }
    void setComplete(Complete fn) { qCompleteA = std::move(fn); }
};

}  // namespace zb
