#pragma once
// ---------------------------------------------------------------------------
// GLIndexedArray: the vertex set-up the streamed passes share (the interface
// on screen and in the world, effect ribbons): one vertex array over one
// vertex buffer and one index buffer, whose attributes are all floats read
// at fixed offsets of one vertex record. The buffers are filled each frame by
// the pass that owns them, which frees them with Release.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <initializer_list>

#include "engine/render/gl/GLTarget.h"

namespace Engine {

// A byte offset into the bound buffer, in the pointer form GL's attribute and draw calls take it.
inline const void* BufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct GLIndexedArray {
    // Attribute i of the list is location i: `components` floats at `offset` in the record.
    struct FloatAttribute {
        GLint components;
        std::size_t offset;
    };

    GLuint array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;

    // Makes the array and its two buffers; leaves no array bound.
    static GLIndexedArray Make(GLsizei stride, std::initializer_list<FloatAttribute> attributes) {
        GLIndexedArray made;
        glGenVertexArrays(1, &made.array);
        glGenBuffers(1, &made.vertices);
        glGenBuffers(1, &made.indices);
        glBindVertexArray(made.array);
        glBindBuffer(GL_ARRAY_BUFFER, made.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.indices);
        GLuint location = 0;
        for (const FloatAttribute& attribute : attributes) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                                  BufferOffset(attribute.offset));
            ++location;
        }
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return made;
    }

    // Frees the array and its buffers (nothing when never made).
    void Release() {
        if (array) glDeleteVertexArrays(1, &array);
        const GLuint buffers[] = {vertices, indices};
        glDeleteBuffers(2, buffers);
        *this = {};
    }
};

} // namespace Engine
