/*
 * Reads rig files into shared data that skeletons and animations refer to by index. Load returns a
 * live rig from its cache or reads the file and hands the text to Parse, which builds bones,
 * slots, animations and mixes in that order because each part looks up names from earlier ones.
 * The small readers at the top check one value each and throw through Fail; Parse catches this and
 * returns null with a one-line error. Curve evaluation and the lookups by name are here too.
 */
#include "engine/skeleton/SkeletonData.hpp"

#include "engine/core/JsonLimits.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/Geometry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SvgDocument.hpp"

using nlohmann::json;

namespace {
// Raised by the SkeletonData constructor and lowered by its destructor, so it also counts a rig
// that Parse is still filling.
size_t liveRigs = 0;

// Every fault found while reading a rig, as one line.
struct RigError {
    std::string message;
};

// Being noreturn, it lets readers such as ParseCurve end in a call to it without returning a
// value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw RigError{where.empty() ? what : where + ": " + what};
}

// Rig numbers are positions, angles, times and scales: anything past this is garbage, and
// converting it to float would be undefined.
constexpr double kMaxRigNumber = 1e6;
constexpr size_t kMaxShapePoints = 1024;
// 8 shifted by 20 is 8,388,608 bytes. Load passes the limit to the file reader; Parse does not
// check the length of its text.
constexpr size_t kMaxRigBytes = size_t{8} << 20;

// The range is tested on the double, before narrowing. The isfinite test is needed as well,
// because a NaN compares false with the limit and would pass: 1e6 is accepted, 1000001 is not.
float Finite(const json& n, const std::string& where, const std::string& what) {
    const double v = n.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxRigNumber) Fail(where, what + " is out of range (at most 1e6 either way)");
    return float(v);
}

// Only a missing key gives the fallback. A key that is present with null or a string is an error.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("'") + key + "' must be a number");
    return Finite(*it, where, std::string("'") + key + "'");
}

// A missing optional key and an empty string look the same to the caller. Required asks only that
// the key is present, so an empty string still passes.
std::string String(const json& obj, const char* key, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(where, std::string("'") + key + "' is missing");
        return {};
    }
    if (!it->is_string()) Fail(where, std::string("'") + key + "' must be a string");
    return it->get<std::string>();
}

Color ParseColor(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "a colour must be a string like \"ff8800ff\"");
    const std::string s = v.get<std::string>();
    if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail(where, "'" + s + "' is not a colour (RRGGBB or RRGGBBAA in hex)");
    // At most eight hex digits reach this point, so stoul cannot throw and the value fits 32 bits.
    uint32_t rgba = uint32_t(std::stoul(s, nullptr, 16));
    // Six digits mean opaque: ff8800 becomes ff8800ff.
    if (s.size() == 6) rgba = (rgba << 8) | 0xFFu;
    return Color::FromHex(rgba);
}

// A key without a curve gets the same default Curve as one that says linear.
Curve ParseCurve(const json& key, const std::string& where) {
    Curve c;
    auto it = key.find("curve");
    if (it == key.end()) return c;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "linear") return c;
        if (s == "stepped") c.kind = Curve::Kind::Stepped;
        else if (s == "smooth") c = Curve{Curve::Kind::Bezier, 0.42f, 0.f, 0.58f, 1.f};
        else if (s == "in") c = Curve{Curve::Kind::Bezier, 0.42f, 0.f, 1.f, 1.f};
        else if (s == "out") c = Curve{Curve::Kind::Bezier, 0.f, 0.f, 0.58f, 1.f};
        else Fail(where, "unknown curve '" + s + "' (linear, stepped, smooth, in, out or [cx1, cy1, cx2, cy2])");
        return c;
    }
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const json& n) { return n.is_number(); })) {
        c.kind = Curve::Kind::Bezier;
        // The x values are clamped because Curve::Apply needs x to rise steadily with s. The y
        // values may leave 0..1, which lets a curve overshoot.
        c.cx1 = Mathf::Clamp01(Finite((*it)[0], where, "a curve point"));
        c.cy1 = Finite((*it)[1], where, "a curve point");
        c.cx2 = Mathf::Clamp01(Finite((*it)[2], where, "a curve point"));
        c.cy2 = Finite((*it)[3], where, "a curve point");
        return c;
    }
    Fail(where, "a curve is a name or an array of four numbers");
}

// Works for any key type with a time. Equal times pass, so 0, 0.5, 0.5 is accepted and 0.5, 0.4 is
// not. Parse relies on this order when it takes the last key's time as the end of a timeline.
template <class Key>
void CheckTimes(const std::vector<Key>& keys, const std::string& where) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time < 0) Fail(where, "a key has a negative time");
        if (i > 0 && keys[i].time < keys[i - 1].time) Fail(where, "key times must not go backwards");
    }
}

// A missing key gives a shared empty array, so callers can loop without a test. Otherwise the
// reference points into obj and is good only as long as obj is.
const json& Array(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) Fail(where, std::string("'") + key + "' must be an array");
    return *it;
}

// Same contract as Array, for objects.
const json& ObjectAt(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::object();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_object()) Fail(where, std::string("'") + key + "' must be an object");
    return *it;
}
}  // namespace

// In a slot -1 also means that nothing is shown, so a caller has to tell an unknown name from a
// hidden slot itself, as SetAttachment does.
int SlotData::FindAttachment(const std::string& n) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == n) return int(i);
    return -1;
}

float Curve::Apply(float t) const {
    switch (kind) {
    case Kind::Linear: return t;
    // Holds the start value for the whole stretch and jumps at its end: 0.99 gives 0, 1 gives 1.
    case Kind::Stepped: return t >= 1.f ? 1.f : 0.f;
    case Kind::Bezier: break;
    }
    // Solve x(s) = t for s by bisection on the cubic (x is monotonic for cx in 0..1).
    float lo = 0, hi = 1, s = t;
    // Each round halves the interval, so after twelve s is within 1/4096 of the solution. The
    // fixed count also bounds the cost of a call.
    for (int i = 0; i < 12; ++i) {
        s = (lo + hi) * 0.5f;
        const float u = 1 - s;
        const float x = 3 * u * u * s * cx1 + 3 * u * s * s * cx2 + s * s * s;
        if (x < t) lo = s;
        else hi = s;
    }
    const float u = 1 - s;
    // The y cubic at the s just found, with its ends fixed at 0 and 1. For the smooth curve, t =
    // 0.5 leads to s near 0.5 and a result near 0.5.
    return 3 * u * u * s * cy1 + 3 * u * s * s * cy2 + s * s * s;
}

SkeletonData::SkeletonData() { ++liveRigs; }
SkeletonData::~SkeletonData() { --liveRigs; }
size_t SkeletonData::liveCount() { return liveRigs; }

// While Parse runs this sees only the bones added so far, which is how it detects duplicates and
// parents that come too late.
int SkeletonData::FindBone(const std::string& n) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == n) return int(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& n) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == n) return int(i);
    return -1;
}

// The pointer leads into the rig's own list, so it is valid only while the rig lives and the list
// is not changed.
const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
    for (const AnimationData& a : animations_)
        if (a.name == n) return &a;
    return nullptr;
}

// Falls back to defaultMix when either animation is null or the pair has no entry of its own.
float SkeletonData::GetMix(const AnimationData* from, const AnimationData* to) const {
    if (from && to) {
        auto it = mixes_.find(MixLess::View{from->name, to->name});
        if (it != mixes_.end()) return it->second;
    }
    return defaultMix;
}

// A later call for the same pair replaces the earlier time, and negative times become 0.
void SkeletonData::SetMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = std::max(0.f, seconds);
}

// The cache is keyed by the path as given, before ResolvePath. On failure the result is null and
// error starts with that path.
std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path, std::string& error) {
    // Rigs are shared while anyone holds them; the cache itself keeps none alive.
    static std::map<std::string, std::weak_ptr<SkeletonData>> cache;
    // lock either yields an owning pointer or null in one step, so the rig cannot vanish between
    // the test and the return.
    if (auto it = cache.find(path); it != cache.end())
        if (auto live = it->second.lock()) return live;
    std::string text;
    RenderSystem* rs = RenderSystem::Instance();
    const std::string full = rs ? rs->ResolvePath(path) : path;
    if (!ReadAssetFile(full, text, error, kMaxRigBytes)) {
        // The reader leaves its reason in error, and the path is put in front of it.
        error = path + ": " + error;
        return nullptr;
    }
    auto data = Parse(path, text, error);
    // Failures are not stored, so the next Load of the path reads the file again.
    if (data) cache[path] = data;
    // Drops the entries of rigs that have died, so the map does not grow with every path ever
    // loaded. The new entry stays because data still holds its rig.
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.expired()) it = cache.erase(it);
        else ++it;
    }
    return data;
}

// Names are resolved to indices while reading, so users of the rig need no further checks on them.
// A fault abandons the half-built rig, which is freed when data goes out of scope.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& name, const std::string& text, std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    data->path_ = name;
    try {
        json root;
        // Measured on the raw text, so input that is too deep is refused before a tree is built
        // from it.
        if (JsonLimits::NestingDepth(text) > JsonLimits::kMaxDepth)
            Fail("", "nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels");
        try {
            root = json::parse(text);
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> the useful part.
            if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
            Fail("", "not valid JSON (" + what + ")");
        }
        if (!root.is_object()) Fail("", "the rig must be a JSON object");
        data->defaultMix = std::max(0.f, Number(root, "defaultMix", data->defaultMix, ""));

        // Bones: parents first.
        const json& bones = Array(root, "bones", "");
        if (bones.empty()) Fail("", "the rig has no bones");
        for (size_t i = 0; i < bones.size(); ++i) {
            const json& b = bones[i];
            const std::string at = "bone #" + std::to_string(i + 1);
            if (!b.is_object()) Fail(at, "must be an object");
            BoneData bd;
            bd.name = String(b, "name", at, true);
            const std::string where = "bone '" + bd.name + "'";
            // Lookups return the first match, so a second bone of the same name could not be
            // reached.
            if (data->FindBone(bd.name) >= 0) Fail(where, "is defined twice");
            const std::string parent = String(b, "parent", where, false);
            if (!parent.empty()) {
                // The bone itself is not in the list yet, so it cannot be its own parent and a
                // parent's index is lower than its child's. Skeleton::UpdateWorldTransform depends
                // on that for its single pass.
                bd.parent = data->FindBone(parent);
                if (bd.parent < 0) Fail(where, "has unknown parent '" + parent + "' (parents must come first)");
            } else if (i > 0) {
                Fail(where, "has no parent; only the first bone is the root");
            }
            bd.x = Number(b, "x", 0, where);
            bd.y = Number(b, "y", 0, where);
            bd.rotation = Number(b, "rotation", 0, where);
            bd.scaleX = Number(b, "scaleX", 1, where);
            bd.scaleY = Number(b, "scaleY", 1, where);
            bd.length = Number(b, "length", 0, where);
            // Starts at the setup scale; the scale keys of the animations below can only raise it.
            bd.maxScale = std::max(std::fabs(bd.scaleX), std::fabs(bd.scaleY));
            data->bones_.push_back(std::move(bd));
        }

        // Slots, in draw order (first drawn first, at the back).
        RenderSystem* rs = RenderSystem::Instance();
        const json& slots = Array(root, "slots", "");
        for (size_t i = 0; i < slots.size(); ++i) {
            const json& s = slots[i];
            const std::string at = "slot #" + std::to_string(i + 1);
            if (!s.is_object()) Fail(at, "must be an object");
            SlotData sd;
            sd.name = String(s, "name", at, true);
            const std::string where = "slot '" + sd.name + "'";
            if (data->FindSlot(sd.name) >= 0) Fail(where, "is defined twice");
            const std::string bone = String(s, "bone", where, true);
            sd.bone = data->FindBone(bone);
            if (sd.bone < 0) Fail(where, "is on unknown bone '" + bone + "'");
            // The contains test is required, since operator[] on a const json must not be given a
            // missing key.
            if (s.contains("color")) sd.color = ParseColor(s["color"], where);
            // The json type keeps object members sorted by key, so attachment indices follow the
            // names, not the order in the file.
            for (const auto& [aname, a] : ObjectAt(s, "attachments", where).items()) {
                const std::string aw = where + " attachment '" + aname + "'";
                if (!a.is_object()) Fail(aw, "must be an object");
                AttachmentData ad;
                ad.name = aname;
                ad.x = Number(a, "x", 0, aw);
                ad.y = Number(a, "y", 0, aw);
                ad.rotation = Number(a, "rotation", 0, aw);
                ad.scaleX = Number(a, "scaleX", 1, aw);
                ad.scaleY = Number(a, "scaleY", 1, aw);
                const std::string type = String(a, "type", aw, false);
                if (type.empty() || type == "image") {
                    ad.kind = AttachmentData::Kind::Image;
                    ad.imagePath = String(a, "image", aw, true);
                    ad.pivot = Vec2{Number(a, "pivotX", 0.5f, aw), Number(a, "pivotY", 0.5f, aw)};
                    std::string err;
                    Vec2 natural;
                    // With a renderer the image is loaded and kept. Without one only the SVG's
                    // size is read, so the rig still gets its measurements, but image stays null
                    // and Skeleton::Draw skips the attachment.
                    if (rs && rs->renderer()) {
                        ad.image = rs->renderer()->LoadImage(ad.imagePath, err);
                        if (!ad.image) Fail(aw, err);
                        natural = ad.image->size();
                    } else {
                        SvgDocument doc;
                        if (!SvgDocument::Load(rs ? rs->ResolvePath(ad.imagePath) : ad.imagePath, doc, err))
                            Fail(aw, ad.imagePath + ": " + err);
                        natural = doc.size;
                    }
                    // Without a size the image keeps its natural size at 100 SVG units per world unit.
                    const float ppu = Number(a, "pixelsPerUnit", 100.f, aw);
                    if (ppu <= 0) Fail(aw, "'pixelsPerUnit' must be positive");
                    ad.width = Number(a, "width", 0, aw);
                    ad.height = Number(a, "height", 0, aw);
                    // An SVG of 200 by 100 with neither side given becomes 2 by 1 at ppu 100. With
                    // only width 3 the height follows as 1.5, and ppu plays no part. Two given
                    // sides are used as they are, even if that stretches the picture. Zero or
                    // negative counts as not given.
                    if (ad.width <= 0 && ad.height <= 0) ad.width = natural.x / ppu, ad.height = natural.y / ppu;
                    else if (ad.width <= 0) ad.width = ad.height * natural.x / natural.y;
                    else if (ad.height <= 0) ad.height = ad.width * natural.y / natural.x;
                } else if (type == "shape") {
                    ad.kind = AttachmentData::Kind::Shape;
                    const json& pts = Array(a, "points", aw);
                    // The list is flat, two numbers per point, so a triangle needs six and an odd
                    // count is an error.
                    if (pts.size() < 6 || pts.size() % 2) Fail(aw, "'points' needs at least three x, y pairs");
                    if (pts.size() > 2 * kMaxShapePoints) Fail(aw, "'points' holds more than 1024 points");
                    for (size_t k = 0; k < pts.size(); k += 2) {
                        if (!pts[k].is_number() || !pts[k + 1].is_number()) Fail(aw, "'points' must hold numbers");
                        ad.points.push_back({Finite(pts[k], aw, "a point"), Finite(pts[k + 1], aw, "a point")});
                    }
                    // The resulting indices refer to ad.points, and Skeleton::Draw reuses them for
                    // every frame without triangulating again.
                    if (!Geometry::Triangulate(ad.points, ad.triangles)) Fail(aw, "the outline crosses itself");
                    // A fill alone sets both ends and gives a plain colour. fillBottom has to be
                    // read after it, or fill would overwrite the gradient's lower end.
                    if (a.contains("fill")) ad.fill = ad.fillBottom = ParseColor(a["fill"], aw);
                    if (a.contains("fillBottom")) ad.fillBottom = ParseColor(a["fillBottom"], aw);
                    if (a.contains("outline")) ad.outline = ParseColor(a["outline"], aw);
                    ad.outlineWidth = Number(a, "outlineWidth", 0, aw);
                } else {
                    Fail(aw, "unknown type '" + type + "' (image or shape)");
                }
                sd.attachments.push_back(std::move(ad));
            }
            // Looked up only now because all attachments of the slot must be known first.
            const std::string setup = String(s, "attachment", where, false);
            if (!setup.empty()) {
                sd.setupAttachment = sd.FindAttachment(setup);
                if (sd.setupAttachment < 0) Fail(where, "shows unknown attachment '" + setup + "'");
            }
            data->slots_.push_back(std::move(sd));
        }

        // Animations.
        for (const auto& [aname, a] : ObjectAt(root, "animations", "").items()) {
            const std::string where = "animation '" + aname + "'";
            if (!a.is_object()) Fail(where, "must be an object");
            AnimationData ad;
            ad.name = aname;
            // One flag per bone of the rig, by bone index, set to 1 below for the bones this
            // animation has an entry for.
            ad.keysBone.assign(data->bones_.size(), 0);
            // Collects the latest key or event time, which becomes the duration if the file gives
            // none.
            float end = 0;
            for (const auto& [bname, tl] : ObjectAt(a, "bones", where).items()) {
                const std::string bw = where + " bone '" + bname + "'";
                BoneTimelines bt;
                bt.bone = data->FindBone(bname);
                if (bt.bone < 0) Fail(bw, "is not a bone of the rig");
                if (!tl.is_object()) Fail(bw, "must be an object");
                for (const json& k : Array(tl, "rotate", bw)) {
                    if (!k.is_object()) Fail(bw, "a key must be an object");
                    bt.rotate.push_back({Number(k, "time", 0, bw), Number(k, "value", 0, bw), ParseCurve(k, bw)});
                }
                for (const json& k : Array(tl, "translate", bw)) {
                    if (!k.is_object()) Fail(bw, "a key must be an object");
                    bt.translate.push_back({Number(k, "time", 0, bw), {Number(k, "x", 0, bw), Number(k, "y", 0, bw)}, ParseCurve(k, bw)});
                }
                for (const json& k : Array(tl, "scale", bw)) {
                    if (!k.is_object()) Fail(bw, "a key must be an object");
                    // Missing scale values default to 1, not 0, because keys multiply the setup
                    // scale and 1 leaves it unchanged.
                    bt.scale.push_back({Number(k, "time", 0, bw), {Number(k, "x", 1, bw), Number(k, "y", 1, bw)}, ParseCurve(k, bw)});
                }
                // The order is checked before back() is read below, since the last key is the
                // latest only in a sorted list.
                CheckTimes(bt.rotate, bw + " rotate");
                CheckTimes(bt.translate, bw + " translate");
                CheckTimes(bt.scale, bw + " scale");
                if (!bt.rotate.empty()) end = std::max(end, bt.rotate.back().time);
                if (!bt.translate.empty()) end = std::max(end, bt.translate.back().time);
                if (!bt.scale.empty()) end = std::max(end, bt.scale.back().time);
                ad.keysBone[size_t(bt.bone)] = 1;
                BoneData& keyed = data->bones_[size_t(bt.bone)];
                // A key is a factor on the setup scale: setup 0.5 with a key of 3 gives 1.5.
                // Taking the larger axis of both gives an upper limit, whichever axis grows. The
                // maximum runs over all animations of the rig.
                for (const Vec2Key& k : bt.scale)
                    keyed.maxScale = std::max(keyed.maxScale, std::max(std::fabs(k.value.x), std::fabs(k.value.y)) *
                                                                  std::max(std::fabs(keyed.scaleX), std::fabs(keyed.scaleY)));
                ad.bones.push_back(std::move(bt));
            }
            for (const auto& [sname, tl] : ObjectAt(a, "slots", where).items()) {
                const std::string sw = where + " slot '" + sname + "'";
                SlotTimelines st;
                st.slot = data->FindSlot(sname);
                if (st.slot < 0) Fail(sw, "is not a slot of the rig");
                if (!tl.is_object()) Fail(sw, "must be an object");
                const SlotData& slot = data->slots_[size_t(st.slot)];
                for (const json& k : Array(tl, "color", sw)) {
                    if (!k.is_object() || !k.contains("color")) Fail(sw, "a colour key needs 'color'");
                    st.color.push_back({Number(k, "time", 0, sw), ParseColor(k["color"], sw), ParseCurve(k, sw)});
                }
                for (const json& k : Array(tl, "attachment", sw)) {
                    if (!k.is_object()) Fail(sw, "a key must be an object");
                    int index = -1;
                    // A missing or null name keeps -1, so the key hides the slot. Any string must
                    // name an attachment of this slot.
                    if (auto n = k.find("name"); n != k.end() && !n->is_null()) {
                        if (!n->is_string()) Fail(sw, "'name' must be a string or null");
                        index = slot.FindAttachment(n->get<std::string>());
                        if (index < 0) Fail(sw, "shows unknown attachment '" + n->get<std::string>() + "'");
                    }
                    // No curve is read here, since an attachment index switches and has no values
                    // in between.
                    st.attachment.push_back({Number(k, "time", 0, sw), index});
                }
                CheckTimes(st.color, sw + " color");
                CheckTimes(st.attachment, sw + " attachment");
                if (!st.color.empty()) end = std::max(end, st.color.back().time);
                if (!st.attachment.empty()) end = std::max(end, st.attachment.back().time);
                ad.slots.push_back(std::move(st));
            }
            for (const json& e : Array(a, "events", where)) {
                if (!e.is_object()) Fail(where, "an event must be an object");
                ad.events.push_back({Number(e, "time", 0, where), String(e, "name", where + " event", true)});
                end = std::max(end, ad.events.back().time);
            }
            CheckTimes(ad.events, where + " events");
            // An explicit duration wins over the last key: keys ending at 1.2 with a duration of 2
            // give 2. It may also be shorter than the keys.
            ad.duration = Number(a, "duration", end, where);
            if (ad.duration < 0) Fail(where, "'duration' must not be negative");
            data->animations_.push_back(std::move(ad));
        }
        // Sorting moves the entries, so it has to come before anyone keeps a pointer from
        // FindAnimation.
        std::sort(data->animations_.begin(), data->animations_.end(),
                  [](const AnimationData& x, const AnimationData& y) { return x.name < y.name; });
        // Mixes come last because both names must belong to animations already read. An entry
        // without a duration gets the rig's defaultMix.
        for (const json& m : Array(root, "mixes", "")) {
            if (!m.is_object()) Fail("mixes", "an entry must be an object");
            const std::string from = String(m, "from", "mixes", true), to = String(m, "to", "mixes", true);
            if (!data->FindAnimation(from)) Fail("mixes", "unknown animation '" + from + "'");
            if (!data->FindAnimation(to)) Fail("mixes", "unknown animation '" + to + "'");
            data->SetMix(from, to, Number(m, "duration", data->defaultMix, "mixes"));
        }
    } catch (const RigError& e) {
        // The parts join into one line, such as "hero: bone 'arm': is defined twice" for a rig
        // named hero.
        error = name + ": " + e.message;
        return nullptr;
    } catch (const json::exception& e) {
        // Other errors of the json library end here, so they too reach the caller as null and a
        // message and not as an exception.
        error = name + ": " + e.what();
        return nullptr;
    }
    return data;
}
