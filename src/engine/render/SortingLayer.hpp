#pragma once
#include <string>
#include <vector>

// Named sorting layers, drawn in the order they are defined; "Default" always exists.
// Layers are identified by their index in the list (0 = the first defined).
class SortingLayer {
public:
    // Replaces the list (the game sets it once at start-up). "Default" is added if missing.
    static void Define(const std::vector<std::string>& namesBackToFront);
    // Index of `name`; the "Default" layer's index for unknown names.
    static int IdOf(const std::string& name);
    static bool Exists(const std::string& name);
    static const std::string& NameOf(int id);
    static int DefaultId() { return IdOf("Default"); }
    static int count();

private:
    static std::vector<std::string>& Names();
};
