/*
 * Supplies the skeleton tests with one small, valid rig, both as JSON text that a test can alter
 * and as parsed data ready to pose.
 */
#pragma once
#include <string>

#include "engine/skeleton/SkeletonData.hpp"

// A small rig: root, a hip with a thigh that swings, two slots, three animations.
inline std::string TestRig() {
    return R"({
  "defaultMix": 0.2,
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1},
    {"name": "thigh", "parent": "hip", "x": 0.5, "rotation": 10}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "box",
     "attachments": {"box": {"type": "shape", "points": [-0.5,0, 0.5,0, 0.5,1, -0.5,1], "fill": "ff0000"},
                     "alt": {"type": "shape", "points": [-0.2,0, 0.2,0, 0,0.4], "fill": "00ff00"}}},
    {"name": "leg", "bone": "thigh",
     "attachments": {"leg": {"type": "shape", "points": [0,0, 0.2,0, 0.1,-0.8], "fill": "0000ff"}}}
  ],
  "animations": {
    "Swing": {"bones": {"thigh": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}},
              "events": [{"time": 0.5, "name": "mid"}]},
    "Lift": {"duration": 0.5, "bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 2}]}},
             "slots": {"body": {"attachment": [{"time": 0, "name": "box"}, {"time": 0.25, "name": "alt"}],
                                "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.5, "color": "ffffff00"}]}}},
    "Still": {"duration": 2}
  },
  "mixes": [{"from": "Swing", "to": "Lift", "duration": 0.4}]
})";
}

// The error text is dropped; a failed parse shows as a null handle.
inline SkeletonDataHandle LoadTestRig() {
    std::string error;
    return SkeletonData::Parse("test.json", TestRig(), error);
}
