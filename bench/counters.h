// Frame counts from the renderer itself, which repeat exactly on any machine: fragments generated and
// fragments passing the depth test, vertices submitted, and draw calls.
#pragma once

#include <cstdint>

struct FrameCounts {
    uint64_t fragments;   // fragment shader invocations: every fragment rasterized, before the depth test
    uint64_t passed;      // samples that passed the depth test
    uint64_t vertices;    // vertices submitted to the pipeline
    uint64_t draws;       // batches of primitives drawn: each glBegin, also those replayed from a list
};

// Finds the queries in the current context. False, with the missing piece in *why, when the renderer
// offers no pipeline statistics (GL_ARB_pipeline_statistics_query) or no occlusion queries.
bool openCounters(const char** why);

// Runs frame() once with every counter running and returns what it drew; waits for the renderer.
FrameCounts countFrame(void (*frame)());
