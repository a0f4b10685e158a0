/*
 * Scope-bound owners release C library objects and file descriptors on destruction.
 */
#pragma once

#include <unistd.h>

#include <memory>
#include <utility>

namespace lark::backend {

template <auto Free>
struct Freer {
  void operator()(auto* pointer) const { Free(pointer); }
};

// Owns an object of a C library.
template <typename T, auto Free>
using Handle = std::unique_ptr<T, Freer<Free>>;

// Owns a file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
  // The source is left with -1, so the descriptor is closed once. Declaring this move also rules
  // out copying and assignment.
  Descriptor(Descriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
  ~Descriptor() {
    if (IsOpen()) close(_descriptor);
  }

  bool IsOpen() const { return _descriptor >= 0; }
  int Get() const { return _descriptor; }

 private:
  int _descriptor;
};

}  // namespace lark::backend
