// GSettings through the GIO library the desktop already has, looked up at the first question.
#include "qt/gnome_animations.h"

#include <dlfcn.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace tidora {

namespace {

constexpr const char* schemaId = "org.gnome.desktop.interface";
constexpr const char* key = "enable-animations";

} // namespace

// The few GIO calls needed, by their C signatures (gboolean is int; every object a pointer), found
// by name below.
struct GnomeAnimations::Calls {
    void* library = nullptr;
    void* (*defaultSource)() = nullptr;
    void* (*lookup)(void* source, const char* id, int recursive) = nullptr;
    int (*hasKey)(void* schema, const char* name) = nullptr;
    void (*unrefSchema)(void* schema) = nullptr;
    void* (*newFull)(void* schema, void* backend, const char* path) = nullptr;
    int (*getBoolean)(void* settings, const char* name) = nullptr;
    void (*unref)(void* object) = nullptr;
};

GnomeAnimations::GnomeAnimations() = default;

// The library stays loaded: GLib's types cannot be unloaded.
GnomeAnimations::~GnomeAnimations()
{
    if (calls_ && settings_)
        calls_->unref(settings_);
}

std::optional<bool> GnomeAnimations::enabled()
{
    if (!tried_) {
        tried_ = true;
        auto calls = std::make_unique<Calls>();
        calls->library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!calls->library)
            return std::nullopt;
        const auto find = [&calls](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(calls->library, name));
            return entry != nullptr;
        };
        if (!(find(calls->defaultSource, "g_settings_schema_source_get_default") &&
              find(calls->lookup, "g_settings_schema_source_lookup") &&
              find(calls->hasKey, "g_settings_schema_has_key") &&
              find(calls->unrefSchema, "g_settings_schema_unref") &&
              find(calls->newFull, "g_settings_new_full") &&
              find(calls->getBoolean, "g_settings_get_boolean") && find(calls->unref, "g_object_unref")))
            return std::nullopt;
        void* source = calls->defaultSource();
        void* schema = source ? calls->lookup(source, schemaId, 1) : nullptr;
        if (!schema)
            return std::nullopt;
        if (calls->hasKey(schema, key))
            settings_ = calls->newFull(schema, nullptr, nullptr);
        calls->unrefSchema(schema);
        calls_ = std::move(calls);
    }
    if (!settings_)
        return std::nullopt;
    return calls_->getBoolean(settings_, key) != 0;
}

} // namespace tidora
