/*
 * Each object makes its own token, even when copied, and nulls it on destruction.
 */
#include "engine/Object.h"

namespace Engine {

Object::Object() : _token(std::make_shared<ObjectToken>()) { _token->object = this; }

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) { return *this; }

Object::~Object() { _token->object = nullptr; }

} // namespace Engine
