#pragma once

#include <string>

namespace pf {

class Storage;

// A small file in the data folder that remembers which renderer the machine's OpenGL turned
// out to call for ("software" or "opengl"), for the GPU devices it was found with. It is
// written as the game's other files are (whole, atomically, mode 0600, never through a link
// under its name), and read only when it is a regular file, without blocking.
class RendererNote {
  public:
    static constexpr const char* kFile = "renderer";

    // Without a store the note is never read or written.
    explicit RendererNote(const Storage* storage) : storage_(storage) {}

    // The choice noted for `devices`, or "" when there is none for them.
    std::string read(const std::string& devices) const;
    // False when it could not be written.
    bool write(const std::string& devices, const std::string& choice) const;

  private:
    const Storage* storage_;
};

}  // namespace pf
