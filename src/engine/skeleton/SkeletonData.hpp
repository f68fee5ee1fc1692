#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

// The rig format (assets/rigs/README.md describes the JSON): bones with parents, slots that
// carry images or shapes in a draw order, and animations made of keyed timelines.

struct BoneData {
    std::string name;
    int parent = -1;  // index into bones; parents come before children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
    float maxScale = 1;  // largest local scale (either axis) its setup and its animations give it
};

struct AttachmentData {
    enum class Kind { Image, Shape };
    std::string name;
    Kind kind = Kind::Image;
    // Placement in the bone's space.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Image: the SVG drawn over width × height world units around the pivot (0..1 of the image).
    std::string imagePath;
    ImageHandle image;
    float width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    // Shape: a polygon in attachment space, with fill and outline.
    std::vector<Vec2> points;
    std::vector<int> triangles;
    Color fill = Color::White();
    Color fillBottom = Color::White();  // = fill unless a gradient is given
    float outlineWidth = 0;
    Color outline = Color::Black();
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    int setupAttachment = -1;  // index into attachments, -1 for none
    std::vector<AttachmentData> attachments;
    int FindAttachment(const std::string& name) const;
};

// How values move between two keys.
struct Curve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    float Apply(float t) const;  // 0..1 -> 0..1
};

struct FloatKey {
    float time;
    float value;
    Curve curve;
};
struct Vec2Key {
    float time;
    Vec2 value;
    Curve curve;
};
struct ColorKey {
    float time;
    Color value;
    Curve curve;
};
struct AttachmentKey {
    float time;
    int attachment;  // -1: none
};
struct EventKey {
    float time;
    std::string name;
};

struct BoneTimelines {
    int bone = 0;
    std::vector<FloatKey> rotate;     // degrees, added to the setup rotation
    std::vector<Vec2Key> translate;   // added to the setup position
    std::vector<Vec2Key> scale;       // multiplies the setup scale
};
struct SlotTimelines {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<EventKey> events;
    std::vector<uint8_t> keysBone;  // per bone of the rig: 1 when this animation moves it
};

class SkeletonData {
public:
    // Loads a rig. Images are loaded through the render system (or only checked when none runs).
    // On failure returns null with `error` = "<file>: <what is wrong>".
    static std::shared_ptr<SkeletonData> Load(const std::string& path, std::string& error);
    // The same, from JSON text (`name` is used in messages and as the path).
    static std::shared_ptr<SkeletonData> Parse(const std::string& name, const std::string& json, std::string& error);
    // Rigs still held by someone (the cache keeps no rig alive on its own).
    static size_t liveCount();

    const std::string& path() const { return path_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<AnimationData>& animations() const { return animations_; }
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const AnimationData* FindAnimation(const std::string& name) const;
    // Mix (cross-fade) seconds from one animation to another.
    float GetMix(const AnimationData* from, const AnimationData* to) const;
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float defaultMix = 0.1f;

    SkeletonData();
    ~SkeletonData();

private:
    std::string path_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AnimationData> animations_;
    // Looked up by views, so that finding a mix builds no strings.
    struct MixLess {
        using is_transparent = void;
        using View = std::pair<std::string_view, std::string_view>;
        static View AsView(const std::pair<std::string, std::string>& k) { return {k.first, k.second}; }
        static const View& AsView(const View& k) { return k; }
        template <class A, class B> bool operator()(const A& a, const B& b) const { return AsView(a) < AsView(b); }
    };
    std::map<std::pair<std::string, std::string>, float, MixLess> mixes_;
};
using SkeletonDataHandle = std::shared_ptr<SkeletonData>;
