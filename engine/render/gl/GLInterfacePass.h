#pragma once
// ---------------------------------------------------------------------------
// GLInterfacePass: draws the interface's draw list.
//
// The list is copied when it is submitted and its textures are made ready
// then (uploaded if new or changed), since the interface only promises them
// until Submit returns. Screen layers are drawn over everything, in pixels
// from the bottom-left corner: one draw call per command with its texture (a
// white texel for untextured ones). World layers (a name label over every
// kart) are drawn inside the scene, tested against its depth without writing
// it, with their plane turned to the camera when they ask for it; their
// vertices are placed in the world on the CPU, so all of them draw together
// in one call per run of commands sharing a texture instead of one per
// label. Layers and commands keep the list's order. The caller sets the
// premultiplied blend state.
// ---------------------------------------------------------------------------
#include <memory>
#include <vector>

#include "engine/render/gl/GLTarget.h"
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GLIndexedArray.h"
#include "engine/render/gl/GLTextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class GLProgram;

class GLInterfacePass {
public:
    GLInterfacePass();
    ~GLInterfacePass();
    GLInterfacePass(const GLInterfacePass&) = delete;
    GLInterfacePass& operator=(const GLInterfacePass&) = delete;

    void Clear();
    void Add(const UiDrawList& list);
    bool HasWorldLayers() const;
    bool HasScreenLayers() const;

    void DrawWorldLayers(const RenderView& view, RenderStats& stats);
    void DrawScreenLayers(int width, int height, RenderStats& stats);
    // Ends the frame for the texture copies (see GLTextureCache).
    void EndFrame();
    GLTextureCache& Textures() { return _textures; }

    // The plane of a world layer as drawn: its own, or turned to face a camera with that view matrix.
    static glm::mat4 LayerToWorld(const glm::mat4& canvasToWorld, bool faceCamera, const glm::mat4& view);

private:
    struct Command {
        GLuint texture;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };
    struct Layer {
        UiLayerSpace space;
        glm::mat4 canvasToWorld;
        bool faceCamera;
        std::size_t firstCommand;
        std::size_t commandCount;
    };
    struct WorldVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void EnsureUploaded();
    void BuildWorldGeometry(const glm::mat4& view);
    void DrawRuns(const std::vector<Command>& runs, RenderStats& stats);
    // Appends a command, joining the last run when that has the same texture and ends where this begins.
    static void AddRun(std::vector<Command>& runs, GLuint texture, std::uint32_t first, std::uint32_t count);

    std::unique_ptr<GLProgram> _program;
    GLIndexedArray _screenArrays;
    GLIndexedArray _worldArrays; // world layers: the same attributes with positions already in the world
    GLuint _white = 0;
    GLTextureCache _textures;
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Command> _commands;
    std::vector<Layer> _layers;
    std::vector<WorldVertex> _worldVertices;
    std::vector<std::uint32_t> _worldIndices;
    std::vector<Command> _worldRuns;
    std::vector<Command> _screenRuns;
    bool _uploaded = false;
};

} // namespace Engine
