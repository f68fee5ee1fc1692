#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A clip's samples read straight from its cache file mapped into memory: nothing is copied, and
// only the parts that are played take up memory (which the system may take back and read again).
// The cache is only ever replaced by renaming a new file over it, so a mapped file never changes.
class MappedSamples {
public:
    // The first `samples` 16-bit samples of the file; null where it cannot be mapped (then the
    // caller reads a copy as before).
    static std::unique_ptr<MappedSamples> Map(const std::string& path, size_t samples);
    ~MappedSamples();
    MappedSamples(const MappedSamples&) = delete;
    MappedSamples& operator=(const MappedSamples&) = delete;

    const int16_t* data() const { return static_cast<const int16_t*>(base_); }
    size_t size() const { return samples_; }

private:
    MappedSamples(void* base, size_t bytes, size_t samples) : base_(base), bytes_(bytes), samples_(samples) {}
    void* base_;
    size_t bytes_;
    size_t samples_;
};
