/*
 * Fills the records from which tweens are started. The builders lead to Make, directly or through
 * another builder, which stores the values, the kind and the common part and sorts the receivers
 * into named and typed fields; tangent callbacks are added to the finished record afterwards.
 * Nothing is checked here: a zero time or missing nodes are accepted and only turned down by
 * qTween::Init. Init copies what it needs from a const record, so one record can start several
 * tweens, and refilling it with initParams affects only tweens started later.
 */
#include "core/qTweenParams.h"

namespace zb {

using VT = qTweenParams::ValueType;

// The types of the two receivers choose the setUpdate and setComplete overloads at compile time: a
// string lands in qUpdate, an UpdateF in qUpdateF, and so on. Make therefore needs no branches,
// and the receiver fields not chosen stay empty. A builder must pass an update type that deliver
// serves for its kind, since a callback in another field would not be called.
template <class Update, class Done>
qTweenParams::Ptr qTweenParams::Make(ValueType type, qTweenValues values, float time, EaseType ease, bool inverse,
                                     Update update, Done complete) {
    auto p = std::make_shared<qTweenParams>();
    // Assigns only the qTweenValues part; the members that qTweenParams adds keep their defaults
    // until the lines below set them.
    static_cast<qTweenValues&>(*p) = std::move(values);
    p->qType = type;
    p->qTime = time;
    p->qEase = ease;
    p->qEaseInverse = inverse;
    p->setUpdate(std::move(update));
    p->setComplete(std::move(complete));
    return p;
}

qTweenParams::Ptr qTweenParams::BuildI(int32_t from, int32_t to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    // Only the pair for the chosen kind is named; the other pairs keep their defaults and are not
    // read for this kind. Designated initialisers must follow the order in which qTweenValues
    // declares its fields.
    return Make(VT::Int, {.qFromInt = from, .qToInt = to}, time, ease, inverse, std::move(update), std::move(complete));
}

qTweenParams::Ptr qTweenParams::BuildF(float from, float to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    return Make(VT::Float, {.qFromFloat = from, .qToFloat = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

// A named update with a typed completion. Under the name BuildF, a call that leaves out the
// completion would fit both this and the all-string form and be ambiguous; Build3m and Buildm
// differ from their string forms in the same way.
qTweenParams::Ptr qTweenParams::BuildFm(float from, float to, float time, EaseType ease, std::string update,
                                        Complete complete, bool inverse) {
    return Make(VT::Float, {.qFromFloat = from, .qToFloat = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

// With typed receivers no name is stored, so qTween::Stop with an update name passes over such a
// tween; Stop without a name still removes it.
qTweenParams::Ptr qTweenParams::BuildF(float from, float to, float time, EaseType ease, UpdateF update,
                                       Complete complete, bool inverse) {
    return Make(VT::Float, {.qFromFloat = from, .qToFloat = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

qTweenParams::Ptr qTweenParams::Build2(Vector2 from, Vector2 to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    return Make(VT::Vect2, {.qFromVect2 = from, .qToVect2 = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

// The callback gets both axes in one Vector2 per step. From (0, 0) to (10, 20) on a linear ease it
// receives (5, 10) at half time.
qTweenParams::Ptr qTweenParams::Build2(Vector2 from, Vector2 to, float time, EaseType ease, Update2 update,
                                       Complete complete, bool inverse) {
    return Make(VT::Vect2, {.qFromVect2 = from, .qToVect2 = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

qTweenParams::Ptr qTweenParams::Build3(Vector3 from, Vector3 to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    return Make(VT::Vect3, {.qFromVect3 = from, .qToVect3 = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

qTweenParams::Ptr qTweenParams::Build3m(Vector3 from, Vector3 to, float time, EaseType ease, std::string update,
                                        Complete complete, bool inverse) {
    return Make(VT::Vect3, {.qFromVect3 = from, .qToVect3 = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

qTweenParams::Ptr qTweenParams::Build3(Vector3 from, Vector3 to, float time, EaseType ease, Update3 update,
                                       Complete complete, bool inverse) {
    return Make(VT::Vect3, {.qFromVect3 = from, .qToVect3 = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

// Rotations, like colours and whole numbers, are built with named updates only, because deliver
// has no typed callback for these kinds.
qTweenParams::Ptr qTweenParams::Build(Quaternion from, Quaternion to, float time, EaseType ease, std::string update,
                                      std::string complete, bool inverse) {
    return Make(VT::Quat, {.qFromQuat = from, .qToQuat = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

qTweenParams::Ptr qTweenParams::BuildC(Color from, Color to, float time, EaseType ease, std::string update,
                                       std::string complete, bool inverse) {
    return Make(VT::Color, {.qFromColor = from, .qToColor = to}, time, ease, inverse, std::move(update),
                std::move(complete));
}

// The second argument is not an end value: qToBspline3 carries the number of points per segment,
// and the nodes alone define the path. The path is built from both when a tween starts, once for
// each tween.
qTweenParams::Ptr qTweenParams::Build(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                      std::string update, std::string complete, bool inverse) {
    return Make(VT::Bspline3, {.qFromBspline3 = std::move(nodes), .qToBspline3 = pointsPerSegment}, time, ease, inverse,
                std::move(update), std::move(complete));
}

qTweenParams::Ptr qTweenParams::Buildm(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                       std::string update, Complete complete, bool inverse) {
    return Make(VT::Bspline3, {.qFromBspline3 = std::move(nodes), .qToBspline3 = pointsPerSegment}, time, ease, inverse,
                std::move(update), std::move(complete));
}

qTweenParams::Ptr qTweenParams::Build(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                      Update3 update, Complete complete, bool inverse) {
    return Make(VT::Bspline3, {.qFromBspline3 = std::move(nodes), .qToBspline3 = pointsPerSegment}, time, ease, inverse,
                std::move(update), std::move(complete));
}

// Make places a single update receiver, so the tangent callback is set afterwards. At each step it
// runs after the point callback, for the same eased position, and is skipped if the point callback
// has stopped the tween.
qTweenParams::Ptr qTweenParams::BuildT(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                       Update3 update, Update3 tangent, Complete complete, bool inverse) {
    auto p = Build(std::move(nodes), pointsPerSegment, time, ease, std::move(update), std::move(complete), inverse);
    p->qUpdate3v2 = std::move(tangent);
    return p;
}

// Takes a path that is already built, so several tweens can run along it without building it
// again. The from/to values stay at their defaults, and a null path is rejected when the tween
// starts.
qTweenParams::Ptr qTweenParams::Build(std::shared_ptr<BSplineAccess> path, float time, EaseType ease, Update3 update,
                                      Complete complete, bool inverse) {
    auto p = Make(VT::Bspline3Access, {}, time, ease, inverse, std::move(update), std::move(complete));
    p->qBsplineAccess = std::move(path);
    return p;
}

qTweenParams::Ptr qTweenParams::BuildT(std::shared_ptr<BSplineAccess> path, float time, EaseType ease, Update3 update,
                                       Update3 tangent, Complete complete, bool inverse) {
    auto p = Build(std::move(path), time, ease, std::move(update), std::move(complete), inverse);
    p->qUpdate3v2 = std::move(tangent);
    return p;
}

// Takes the same arguments as the spline builder; only the kind differs, which makes Init build a
// BezierAccess from the nodes.
qTweenParams::Ptr qTweenParams::BuildB(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                       std::string update, std::string complete, bool inverse) {
    return Make(VT::Bezier, {.qFromBspline3 = std::move(nodes), .qToBspline3 = pointsPerSegment}, time, ease, inverse,
                std::move(update), std::move(complete));
}

// Calls Make itself, as no other Bezier builder takes a typed update that it could start from.
qTweenParams::Ptr qTweenParams::BuildBT(NodeList nodes, int32_t pointsPerSegment, float time, EaseType ease,
                                        Update3 update, Update3 tangent, Complete complete, bool inverse) {
    auto p = Make(VT::Bezier, {.qFromBspline3 = std::move(nodes), .qToBspline3 = pointsPerSegment}, time, ease, inverse,
                  std::move(update), std::move(complete));
    p->qUpdate3v2 = std::move(tangent);
    return p;
}

// Overwrites both names, so an empty string removes an earlier receiver. Typed callbacks already
// in the record stay and run beside the new names.
void qTweenParams::initParams(float time, EaseType ease, std::string update, std::string complete, bool inverse) {
    qTime = time;
    qEase = ease;
    qEaseInverse = inverse;
    qUpdate = std::move(update);
    qComplete = std::move(complete);
}

// Replaces the typed completion only. A completion name set earlier remains, and finish then sends
// that message first and calls this one second.
void qTweenParams::initParams(float time, EaseType ease, Complete complete, bool inverse) {
    qTime = time;
    qEase = ease;
    qEaseInverse = inverse;
    qCompleteA = std::move(complete);
}

// The single name is the completion; the update receiver is kept. A record built with update
// "qtuLocalScale" goes on scaling after this call, with a new time, ease and ending.
void qTweenParams::initParams(float time, EaseType ease, std::string complete, bool inverse) {
    qTime = time;
    qEase = ease;
    qEaseInverse = inverse;
    qComplete = std::move(complete);
}

}  // namespace zb
