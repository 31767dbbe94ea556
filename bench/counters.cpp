// Frame counts: the pipeline-statistics and occlusion queries around a frame, and the GL calls that draw
// interposed in front of the GL library. The interposed calls are this executable's own definitions of
// glBegin, glNewList, glEndList, glCallList and glCallLists: the game's code linked in here calls them
// directly, and GLU (whose spheres begin their strips with glBegin) finds them first as well. Each passes
// the call on to the GL library's own function.
#include "bench/counters.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace drawCounter {

// What one display list draws when it is called: the batches compiled into it, those of the lists it
// calls included. List names past the table are counted as one batch.
constexpr GLuint ListNames = 8192;
uint32_t listBatches[ListNames] = {};
GLuint compiling = 0;   // the list being compiled, 0 outside glNewList ... glEndList
bool counting = false;
uint64_t draws = 0;

template <typename F>
F realFunction(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void add(uint32_t batches)
{
    if (compiling) {
        if (compiling < ListNames)
            listBatches[compiling] += batches;
    } else if (counting) {
        draws += batches;
    }
}

uint32_t batchesOf(GLuint list)
{
    return list < ListNames ? listBatches[list] : 1;
}

}  // namespace drawCounter

extern "C" {

GLAPI void GLAPIENTRY glBegin(GLenum mode)
{
    static const auto real = drawCounter::realFunction<void (*)(GLenum)>("glBegin");
    drawCounter::add(1);
    real(mode);
}

GLAPI void GLAPIENTRY glNewList(GLuint list, GLenum mode)
{
    static const auto real = drawCounter::realFunction<void (*)(GLuint, GLenum)>("glNewList");
    if (list < drawCounter::ListNames)
        drawCounter::listBatches[list] = 0;
    drawCounter::compiling = list;
    real(list, mode);
}

GLAPI void GLAPIENTRY glEndList()
{
    static const auto real = drawCounter::realFunction<void (*)()>("glEndList");
    drawCounter::compiling = 0;
    real();
}

GLAPI void GLAPIENTRY glCallList(GLuint list)
{
    static const auto real = drawCounter::realFunction<void (*)(GLuint)>("glCallList");
    drawCounter::add(drawCounter::batchesOf(list));
    real(list);
}

GLAPI void GLAPIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists)
{
    static const auto real = drawCounter::realFunction<void (*)(GLsizei, GLenum, const GLvoid*)>("glCallLists");
    if (drawCounter::counting || drawCounter::compiling) {
        GLint base = 0;
        glGetIntegerv(GL_LIST_BASE, &base);
        for (GLsizei i = 0; i < n; ++i) {
            // The game calls lists by byte codes only.
            const int code = type == GL_UNSIGNED_BYTE ? static_cast<const GLubyte*>(lists)[i]
                                                      : static_cast<const GLbyte*>(lists)[i];
            drawCounter::add(drawCounter::batchesOf(static_cast<GLuint>(base + code)));
        }
    }
    real(n, type, lists);
}

}  // extern "C"

namespace {

PFNGLGENQUERIESPROC genQueries = nullptr;
PFNGLBEGINQUERYPROC beginQuery = nullptr;
PFNGLENDQUERYPROC endQuery = nullptr;
PFNGLGETQUERYOBJECTUI64VPROC queryResult = nullptr;

enum Query { Fragments, Passed, Vertices, QueryCount };
GLuint queries[QueryCount] = {};
const GLenum QueryTargets[QueryCount] = {
    GL_FRAGMENT_SHADER_INVOCATIONS_ARB,
    GL_SAMPLES_PASSED,
    GL_VERTICES_SUBMITTED_ARB,
};

bool offers(const char* extension)
{
    return SDL_GL_ExtensionSupported(extension) == SDL_TRUE;
}

}  // namespace

bool openCounters(const char** why)
{
    if (!offers("GL_ARB_pipeline_statistics_query")) {
        *why = "the renderer offers no GL_ARB_pipeline_statistics_query";
        return false;
    }
    genQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(SDL_GL_GetProcAddress("glGenQueries"));
    beginQuery = reinterpret_cast<PFNGLBEGINQUERYPROC>(SDL_GL_GetProcAddress("glBeginQuery"));
    endQuery = reinterpret_cast<PFNGLENDQUERYPROC>(SDL_GL_GetProcAddress("glEndQuery"));
    queryResult = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VPROC>(SDL_GL_GetProcAddress("glGetQueryObjectui64v"));
    if (!genQueries || !beginQuery || !endQuery || !queryResult) {
        *why = "the renderer offers no occlusion queries with 64-bit results";
        return false;
    }
    genQueries(QueryCount, queries);
    return true;
}

FrameCounts countFrame(void (*frame)())
{
    for (int q = 0; q < QueryCount; ++q)
        beginQuery(QueryTargets[q], queries[q]);
    drawCounter::draws = 0;
    drawCounter::counting = true;
    frame();
    drawCounter::counting = false;
    for (int q = QueryCount - 1; q >= 0; --q)
        endQuery(QueryTargets[q]);
    GLuint64 results[QueryCount] = {};
    for (int q = 0; q < QueryCount; ++q)
        queryResult(queries[q], GL_QUERY_RESULT, &results[q]);
    return {results[Fragments], results[Passed], results[Vertices], drawCounter::draws};
}
