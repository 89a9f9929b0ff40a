// GNOME's animations switch (org.gnome.desktop.interface enable-animations), read through GSettings.
#pragma once

#include <memory>
#include <optional>

namespace tidora {

// The desktop's own switch for animations, where the desktop has one. GIO is loaded only when the
// switch is first asked for, so a game that never shows an effect never loads it; a machine without
// GIO or without the schema has no answer (nothing is ever created from a schema that is missing,
// which GLib would answer by ending the program).
class GnomeAnimations {
  public:
    GnomeAnimations();
    ~GnomeAnimations();
    GnomeAnimations(const GnomeAnimations&) = delete;
    GnomeAnimations& operator=(const GnomeAnimations&) = delete;

    // Whether the desktop lets programs animate; nothing where it has no such switch. The value is
    // the settings backend's current one: GLib follows changes while Qt's event loop runs.
    [[nodiscard]] std::optional<bool> enabled();

  private:
    struct Calls;
    std::unique_ptr<Calls> calls_; // the GIO entry points, once loaded
    void* settings_ = nullptr;     // a GSettings object for the schema, once made
    bool tried_ = false;
};

} // namespace tidora
