#pragma once

#include <gio/gio.h>

#include <memory>

// Owners of what GLib and GIO hand out, each released the way its kind is.
namespace velkin::Gio {

template<auto release>
struct Release {
    template<typename T>
    void operator()(T* pointer) const
    {
        release(pointer);
    }
};

inline void releaseAppList(GList* list)
{
    g_list_free_full(list, g_object_unref);
}

template<typename T>
using Object = std::unique_ptr<T, Release<g_object_unref>>;
using KeyFile = std::unique_ptr<GKeyFile, Release<g_key_file_unref>>;
using Error = std::unique_ptr<GError, Release<g_error_free>>;
using String = std::unique_ptr<gchar, Release<g_free>>;
using Strings = std::unique_ptr<gchar*, Release<g_strfreev>>;
// A list of GAppInfo objects, as g_app_info_get_all() gives it.
using AppList = std::unique_ptr<GList, Release<releaseAppList>>;

} // namespace velkin::Gio
