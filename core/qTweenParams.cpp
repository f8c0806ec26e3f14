#include "core/qTweenParams.h"

namespace zb {

using VT = qTweenParams::ValueType;

qTweenParams::Ptr qTweenParams::Make(ValueType type, float time, EaseType ease, bool inverse) {
    auto p = std::make_shared<qTweenParams>();
    p->qType = type;
    p->qTime = time;
    p->qEase = ease;
    p->qEaseInverse = inverse;
    return p;
}

qTweenParams::Ptr qTweenParams::BuildI(int32_t from, int32_t to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    auto p = Make(VT::Int, time, ease, inverse);
    p->qFromInt = from;
    p->qToInt = to;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildF(float from, float to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    auto p = Make(VT::Float, time, ease, inverse);
    p->qFromFloat = from;
    p->qToFloat = to;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildFm(float from, float to, float time, EaseType ease, std::string update,
                                        Complete complete, bool inverse) {
    auto p = Make(VT::Float, time, ease, inverse);
    p->qFromFloat = from;
    p->qToFloat = to;
    p->qUpdate = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildF(float from, float to, float time, EaseType ease, UpdateF update,
                                       Complete complete, bool inverse) {
    auto p = Make(VT::Float, time, ease, inverse);
    p->qFromFloat = from;
    p->qToFloat = to;
    p->qUpdateF = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build2(Vector2 from, Vector2 to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    auto p = Make(VT::Vect2, time, ease, inverse);
    p->qFromVect2 = from;
    p->qToVect2 = to;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build2(Vector2 from, Vector2 to, float time, EaseType ease, Update2 update,
                                       Complete complete, bool inverse) {
    auto p = Make(VT::Vect2, time, ease, inverse);
    p->qFromVect2 = from;
    p->qToVect2 = to;
    p->qUpdate2 = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build3(Vector3 from, Vector3 to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    auto p = Make(VT::Vect3, time, ease, inverse);
    p->qFromVect3 = from;
    p->qToVect3 = to;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build3m(Vector3 from, Vector3 to, float time, EaseType ease, std::string update,
                                        Complete complete, bool inverse) {
    auto p = Make(VT::Vect3, time, ease, inverse);
    p->qFromVect3 = from;
    p->qToVect3 = to;
    p->qUpdate = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build3(Vector3 from, Vector3 to, float time, EaseType ease, Update3 update,
                                       Complete complete, bool inverse) {
    auto p = Make(VT::Vect3, time, ease, inverse);
    p->qFromVect3 = from;
    p->qToVect3 = to;
    p->qUpdate3 = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build(Quaternion from, Quaternion to, float time, EaseType ease, std::string update,
                                      std::string complete, bool inverse) {
    auto p = Make(VT::Quat, time, ease, inverse);
    p->qFromQuat = from;
    p->qToQuat = to;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildC(Color from, Color to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    auto p = Make(VT::Color, time, ease, inverse);
    p->qFromColor = from;
    p->qToColor = to;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                      std::string update, std::string complete, bool inverse) {
    auto p = Make(VT::Bspline3, time, ease, inverse);
    p->qFromBspline3 = std::move(nodes);
    p->qToBspline3 = pointsPerSegment;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Buildm(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                       std::string update, Complete complete, bool inverse) {
    auto p = Make(VT::Bspline3, time, ease, inverse);
    p->qFromBspline3 = std::move(nodes);
    p->qToBspline3 = pointsPerSegment;
    p->qUpdate = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                      Update3 update, Complete complete, bool inverse) {
    auto p = Make(VT::Bspline3, time, ease, inverse);
    p->qFromBspline3 = std::move(nodes);
    p->qToBspline3 = pointsPerSegment;
    p->qUpdate3 = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildT(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                       Update3 update, Update3 tangent, Complete complete, bool inverse) {
    auto p = Make(VT::Bspline3, time, ease, inverse);
    p->qFromBspline3 = std::move(nodes);
    p->qToBspline3 = pointsPerSegment;
    p->qUpdate3 = std::move(update);
    p->qUpdate3v2 = std::move(tangent);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::Build(std::shared_ptr<BSplineAccess> path, float time, EaseType ease, Update3 update,
                                      Complete complete, bool inverse) {
    auto p = Make(VT::Bspline3Access, time, ease, inverse);
    p->qBsplineAccess = std::move(path);
    p->qUpdate3 = std::move(update);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildT(std::shared_ptr<BSplineAccess> path, float time, EaseType ease, Update3 update,
                                       Update3 tangent, Complete complete, bool inverse) {
    auto p = Make(VT::Bspline3Access, time, ease, inverse);
    p->qBsplineAccess = std::move(path);
    p->qUpdate3 = std::move(update);
    p->qUpdate3v2 = std::move(tangent);
    p->qCompleteA = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildB(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                       std::string update, std::string complete, bool inverse) {
    auto p = Make(VT::Bezier, time, ease, inverse);
    p->qFromBspline3 = std::move(nodes);
    p->qToBspline3 = pointsPerSegment;
    p->qUpdate = std::move(update);
    p->qComplete = std::move(complete);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildBT(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                        Update3 update, Update3 tangent, Complete complete, bool inverse) {
    auto p = Make(VT::Bezier, time, ease, inverse);
    p->qFromBspline3 = std::move(nodes);
    p->qToBspline3 = pointsPerSegment;
    p->qUpdate3 = std::move(update);
    p->qUpdate3v2 = std::move(tangent);
    p->qCompleteA = std::move(complete);
    return p;
}

void qTweenParams::initParams(float time, EaseType ease, std::string update, std::string complete, bool inverse) {
    qTime = time;
    qEase = ease;
    qEaseInverse = inverse;
    qUpdate = std::move(update);
    qComplete = std::move(complete);
}

void qTweenParams::initParams(float time, EaseType ease, Complete complete, bool inverse) {
    qTime = time;
    qEase = ease;
    qEaseInverse = inverse;
    qCompleteA = std::move(complete);
}

void qTweenParams::initParams(float time, EaseType ease, std::string complete, bool inverse) {
    qTime = time;
    qEase = ease;
    qEaseInverse = inverse;
    qComplete = std::move(complete);
}

}  // namespace zb
