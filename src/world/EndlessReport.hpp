#pragma once
#include <cstdint>
#include <vector>

// What the run report shows of the endless course. The course generator implements it; the
// report looks for it in the running scene (the best score it reads from the save itself).
class EndlessReport {
public:
    struct Status {
        int32_t phase = 0;
        std::vector<int32_t> placed;  // indices of the segments placed, in order
        float currentMaxX = 0;
    };
    virtual ~EndlessReport() = default;
    virtual Status ReportEndless() const = 0;
};
