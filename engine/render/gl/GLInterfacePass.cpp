/*
 * Gathers draw lists into one shared store of vertices, indices, commands and layers, then turns
 * that store into GL draws. Clear empties it, Add appends a list with its indices and texture
 * names resolved, and each draw method picks out the layers of its own space. Screen layers draw
 * from the stored vertices, uploaded once until the store changes, while world layers are rebuilt
 * into separate arrays for the view at hand. Both paths merge neighbouring commands with AddRun
 * and issue them through DrawRuns, which expects the program and vertex array to be bound already.
 */
#include "engine/render/gl/GLInterfacePass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GLIndexedArray.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

GLInterfacePass::GLInterfacePass() {
    // Built before any raw GL object: if it throws, the destructor will not run, and there is
    // nothing yet that it would have had to free.
    _program = std::make_unique<GLProgram>("interface", GLShaderSources::kInterfaceVertex,
                                           GLShaderSources::kInterfaceFragment);
    _screenArrays = GLIndexedArray::Make(
        sizeof(UiVertex), {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}});
    _worldArrays = GLIndexedArray::Make(
        sizeof(WorldVertex),
        {{3, offsetof(WorldVertex, position)}, {2, offsetof(WorldVertex, uv)}, {4, offsetof(WorldVertex, color)}});

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    // The default minifying filter reads mipmaps, and a texture with only level 0 would then be
    // incomplete; a filter without mipmaps makes this single texel usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GLInterfacePass::~GLInterfacePass() {
    _screenArrays.Release();
    _worldArrays.Release();
    glDeleteTextures(1, &_white);
}

void GLInterfacePass::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _layers.clear();
    // The buffer on the GPU no longer matches the emptied store, so the next screen draw has to
    // upload again.
    _uploaded = false;
}

// Appends one list to the store. Its indices count from its own first vertex, so they are shifted
// by what is already stored: with 100 vertices and 150 indices present, index 3 becomes 103 and a
// command starting at index 6 starts at 156. Commands keep their order, and textures are resolved
// to GL names here, while the list is still at hand.
void GLInterfacePass::Add(const UiDrawList& list) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const auto indexBase = static_cast<std::uint32_t>(_indices.size());
    _vertices.insert(_vertices.end(), list.Vertices().begin(), list.Vertices().end());
    for (std::uint32_t index : list.Indices()) _indices.push_back(base + index);
    const auto& commands = list.Commands();
    for (const UiDrawLayer& layer : list.Layers()) {
        const std::size_t first = _commands.size();
        // Cuts the layer off at the end of the command list; a layer that starts past the end runs
        // no iterations and is dropped below.
        const std::size_t end = std::min<std::size_t>(layer.firstCommand + layer.commandCount, commands.size());
        for (std::size_t i = layer.firstCommand; i < end; ++i) {
            const UiDrawCommand& c = commands[i];
            // Skips a command that is empty or reaches past the list's indices, so the loops over
            // _indices later can read its range without checking again.
            if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.Indices().size()) continue;
            const GLuint texture = c.texture ? _textures.Get(*c.texture) : _white;
            _commands.push_back({texture, indexBase + c.firstIndex, c.indexCount});
        }
        // A layer is stored only when at least one of its commands was kept, so the Has...Layers
        // methods answer true only when there is something to draw. Its range counts kept
        // commands, not the list's own numbering.
        if (_commands.size() > first) {
            _layers.push_back({layer.space, layer.canvasToWorld, layer.faceCamera, first, _commands.size() - first});
        }
    }
    _uploaded = false;
}

bool GLInterfacePass::HasWorldLayers() const {
    return std::any_of(_layers.begin(), _layers.end(), [](const Layer& l) { return l.space == UiLayerSpace::World; });
}

bool GLInterfacePass::HasScreenLayers() const {
    return std::any_of(_layers.begin(), _layers.end(), [](const Layer& l) { return l.space == UiLayerSpace::Screen; });
}

// The transpose of a pure rotation is its inverse, so the columns of `eye` are the camera's axes
// in world space; this holds only while the view matrix carries no scale. Each axis is stretched
// by the length of the matching canvas column: a column of length 0.01 gives a camera axis of
// length 0.01. Lengths have no sign, so a mirrored canvas loses its mirroring when it faces the
// camera.
glm::mat4 GLInterfacePass::LayerToWorld(const glm::mat4& canvasToWorld, bool faceCamera, const glm::mat4& view) {
    if (!faceCamera) return canvasToWorld;
    // Keep the plane's origin and scale, take the camera's orientation: x to the screen's right, y up,
    // and the plane's front away from the eye, as a plane the camera looks straight at.
    const glm::mat3 eye = glm::transpose(glm::mat3(view));
    glm::mat4 faced(1.f);
    for (int axis = 0; axis < 3; ++axis) faced[axis] = glm::vec4(eye[axis] * glm::length(glm::vec3(canvasToWorld[axis])), 0.f);
    faced[3] = canvasToWorld[3];
    return faced;
}

void GLInterfacePass::EnsureUploaded() {
    // Bound even when nothing needs uploading, because the caller draws from this array next. It
    // must also come before the index upload, since the GL_ELEMENT_ARRAY_BUFFER binding belongs to
    // the vertex array.
    glBindVertexArray(_screenArrays.array);
    if (_uploaded) return;
    _uploaded = true;
    glBindBuffer(GL_ARRAY_BUFFER, _screenArrays.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STREAM_DRAW);
}

// Draws each run of commands (consecutive ones sharing a texture make one run) from the bound arrays.
void GLInterfacePass::DrawRuns(const std::vector<Command>& runs, RenderStats& stats) {
    // Starts afresh on each call, as other passes may have bound something else in between; the
    // first run with a real texture therefore binds it.
    GLuint bound = 0;
    for (const Command& run : runs) {
        if (run.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = run.texture;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       BufferOffset(run.firstIndex * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += run.indexCount / 3;
    }
}

// A run of 6 indices from 0 followed by a command of 12 from 6 with the same texture becomes one
// run of 18. A gap in the indices starts a new run even when the texture matches, so drawing order
// is kept.
void GLInterfacePass::AddRun(std::vector<Command>& runs, GLuint texture, std::uint32_t first, std::uint32_t count) {
    if (!runs.empty() && runs.back().texture == texture && runs.back().firstIndex + runs.back().indexCount == first) {
        runs.back().indexCount += count;
        return;
    }
    runs.push_back({texture, first, count});
}

void GLInterfacePass::BuildWorldGeometry(const glm::mat4& view) {
    _worldVertices.clear();
    _worldIndices.clear();
    _worldRuns.clear();
    for (const Layer& layer : _layers) {
        if (layer.space != UiLayerSpace::World) continue;
        const glm::mat4 toWorld = LayerToWorld(layer.canvasToWorld, layer.faceCamera, view);
        // The layer's commands use one block of the list's vertices: place that block once.
        std::uint32_t lo = UINT32_MAX, hi = 0;
        for (std::size_t i = layer.firstCommand; i < layer.firstCommand + layer.commandCount; ++i) {
            const Command& c = _commands[i];
            for (std::uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
                lo = std::min(lo, _indices[k]);
                hi = std::max(hi, _indices[k]);
            }
        }
        if (lo > hi) continue;
        const auto base = static_cast<std::uint32_t>(_worldVertices.size());
        for (std::uint32_t v = lo; v <= hi; ++v) {
            const UiVertex& source = _vertices[v];
            // Takes x, y and z without dividing by w, so the canvas matrix is expected to be
            // affine.
            _worldVertices.push_back({glm::vec3(toWorld * glm::vec4(source.position, 0.f, 1.f)), source.uv, source.color});
        }
        for (std::size_t i = layer.firstCommand; i < layer.firstCommand + layer.commandCount; ++i) {
            const Command& c = _commands[i];
            const auto first = static_cast<std::uint32_t>(_worldIndices.size());
            for (std::uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
                // Moves the index from the shared store to the placed block: with lo at 40 and 12
                // world vertices already there, index 47 becomes 12 + 7 = 19. World indices are
                // written back to back, so only a change of texture splits the runs, even between
                // layers.
                _worldIndices.push_back(base + (_indices[k] - lo));
            }
            AddRun(_worldRuns, c.texture, first, c.indexCount);
        }
    }
}

void GLInterfacePass::DrawWorldLayers(const RenderView& view, RenderStats& stats) {
    if (!HasWorldLayers()) return;
    // Rebuilt on each call rather than kept like the screen upload, since camera-facing layers
    // depend on the view.
    BuildWorldGeometry(view.view);
    if (_worldRuns.empty()) return;
    _program->Use();
    glUniform1i(_program->Location("uTexture"), 0);
    // The vertices are already in world space, so one matrix serves all layers and runs can span
    // several of them.
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(_program->Location("uTransform"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_worldArrays.array);
    glBindBuffer(GL_ARRAY_BUFFER, _worldArrays.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_worldVertices.size() * sizeof(WorldVertex)),
                 _worldVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_worldIndices.size() * sizeof(std::uint32_t)),
                 _worldIndices.data(), GL_STREAM_DRAW);
    DrawRuns(_worldRuns, stats);
}

void GLInterfacePass::DrawScreenLayers(int width, int height, RenderStats& stats) {
    if (!HasScreenLayers()) return;
    EnsureUploaded();
    _screenRuns.clear();
    for (const Layer& layer : _layers) {
        if (layer.space != UiLayerSpace::Screen) continue;
        for (std::size_t i = layer.firstCommand; i < layer.firstCommand + layer.commandCount; ++i) {
            // These runs point into the shared index store, so a world layer lying between two
            // screen layers leaves a gap and splits the run.
            AddRun(_screenRuns, _commands[i].texture, _commands[i].firstIndex, _commands[i].indexCount);
        }
    }
    _program->Use();
    glUniform1i(_program->Location("uTexture"), 0);
    // Maps 0..width and 0..height to -1..1 with y upwards: at a width of 1920, x = 960 lands in
    // the middle at 0.
    const glm::mat4 pixels = glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f);
    glUniformMatrix4fv(_program->Location("uTransform"), 1, GL_FALSE, glm::value_ptr(pixels));
    glActiveTexture(GL_TEXTURE0);
    DrawRuns(_screenRuns, stats);
}

void GLInterfacePass::EndFrame() { _textures.EndFrame(); }

} // namespace Engine
